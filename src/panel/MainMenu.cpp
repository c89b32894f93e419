/*
 * Builds the data panel's menu bar and tool bar and keeps their enabled and checked states in step
 * with hooks supplied from elsewhere. Most entries are bound to a MainMenuHooks member through
 * Hooked, which records the pair in hooked_, runs the hook on trigger and then calls Update.
 * Update enables each recorded action while its hook is set, then adds conditions from MenuState
 * and the undo flags. Panel-side commands such as group visibility, the tool bar, show-again and
 * connect mode go through PanelCommands instead. The menus are built before the tool bar, which
 * picks up menu actions by caption.
 */
#include "panel/MainMenu.h"

#include <QAction>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

#include "panel/PanelGroupsWidgets.h"

namespace vortan {

namespace {

struct CopyModeEntry {
    const char16_t* caption;
    int mode;
};

// The chosen mode is written to the window state's CopyMode before copyGraph runs.
constexpr CopyModeEntry kCopyModes[] = {{u"グラフ（高品位）", 10}, {u"グラフ（B/W）", 11}, {u"VORTAN全体", 3}};

struct ShowAgainEntry {
    const char16_t* caption;
    int kind;
};

constexpr ShowAgainEntry kShowAgain[] = {{u"すべて", 0},     {u"曲面", 1},     {u"曲線", 2},     {u"点", 3},
                                         {u"パラメータ", 4}, {u"関数定義", 5}, {u"連結図形", 7}};

QString Q(const char16_t* text) { return QString::fromUtf16(text); }

// This is a depth-first search through submenus that compares the full text, mnemonic "&"
// included, and returns the first match.
QAction* FindIn(const QList<QAction*>& actions, const QString& caption) {
    for (QAction* a : actions) {
        if (a->text() == caption) return a;
        if (a->menu())
            if (QAction* found = FindIn(a->menu()->actions(), caption)) return found;
    }
    return nullptr;
}

}  // namespace

MainMenu::MainMenu(QMainWindow& window, const MainMenuHooks& hooks, PanelCommands commands,
                   TWindowState& windowState)
    : QObject(&window), window_(window), hooks_(hooks), commands_(std::move(commands)), windowState_(windowState) {
    QMenuBar* bar = window.menuBar();
    BuildFileMenu(*bar->addMenu(Q(u"ファイル(&F)")));
    BuildEditMenu(*bar->addMenu(Q(u"編集(&E)")));
    BuildViewMenu(*bar->addMenu(Q(u"表示(&V)")));
    BuildHelpMenu(*bar->addMenu(Q(u"ヘルプ(&H)")));
    BuildToolBar(window);
    // Every top-level menu refreshes its states as it opens, so entries reflect hooks and
    // MenuState at that moment.
    for (QAction* top : bar->actions())
        if (top->menu()) connect(top->menu(), &QMenu::aboutToShow, this, [this] { Update(); });
    Update();
}

void MainMenu::BuildFileMenu(QMenu& menu) {
    Command(menu, Q(u"プロジェクトの初期化"), &MainMenuHooks::resetProject);
    Command(menu, Q(u"開く"), &MainMenuHooks::open)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    // This action and the others kept in members need extra conditions or check marks that Update
    // and UpdateChecks set.
    openSampleAction_ = Command(menu, Q(u"サンプルを開く"), &MainMenuHooks::openSample);
    Command(menu, Q(u"名前を付けて保存"), &MainMenuHooks::saveAs);
    Command(menu, Q(u"上書き保存"), &MainMenuHooks::save)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    Command(menu, Q(u"画像の保存"), &MainMenuHooks::saveImage);
    Command(menu, Q(u"3Dモデルの保存…"), &MainMenuHooks::saveModel);
    Command(menu, Q(u"Webページとして保存…"), &MainMenuHooks::saveWebPage);
    continuousAction_ = Toggle(menu, Q(u"画像の連続保存"), &MainMenuHooks::toggleContinuousSave);
    soundAction_ = Command(menu, Q(u"音の保存"), &MainMenuHooks::saveSound);
    menu.addSeparator();
    Command(menu, Q(u"プリンタ設定"), &MainMenuHooks::printerSetup);
    Command(menu, Q(u"印刷"), &MainMenuHooks::print)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    menu.addSeparator();
    Command(menu, Q(u"閉じる"), &MainMenuHooks::closeProgram);
}

void MainMenu::BuildEditMenu(QMenu& menu) {
    // Indexes 0 and 1 hold the menu entries, and the tool bar fills indexes 2 and 3.
    undoActions_[0] = Command(menu, Q(u"元に戻す"), &MainMenuHooks::undo);
    undoActions_[0]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    undoActions_[1] = Command(menu, Q(u"やり直し"), &MainMenuHooks::redo);
    undoActions_[1]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y));
    menu.addSeparator();
    Command(menu, Q(u"ノートの編集"), &MainMenuHooks::editNote);
    connectAction_ = menu.addAction(Q(u"点を結ぶ"));
    connectAction_->setCheckable(true);
    // The new mode is the inverse of what connectMode reports, not of the action's check mark. If
    // connectMode is null, the action always turns the mode on. Turning it on also shows the
    // segment group.
    connect(connectAction_, &QAction::triggered, this, [this] {
        const bool on = !(commands_.connectMode && commands_.connectMode());
        if (hooks_.setConnectMode) hooks_.setConnectMode(on);
        if (on && commands_.setGroupShown) commands_.setGroupShown(GroupSegments, true);
        Update();
    });
    Command(menu, Q(u"オプション"), &MainMenuHooks::openOptions);
    QMenu* settings = menu.addMenu(Q(u"環境設定"));
    Command(*settings, Q(u"今の状態を既定値に"), &MainMenuHooks::saveDefaults);
    Command(*settings, Q(u"既定値の初期化"), &MainMenuHooks::resetDefaults);
    Command(*settings, Q(u"ファイルの関連付け"), &MainMenuHooks::associateFiles);
    Command(*settings, Q(u"関連付けの解除"), &MainMenuHooks::dissociateFiles);
    menu.addSeparator();
    Command(menu, Q(u"残像消去"), &MainMenuHooks::clearAfterimages);
    Command(menu, Q(u"パラメータの初期化"), &MainMenuHooks::initParameters);
}

void MainMenu::BuildViewMenu(QMenu& menu) {
    BuildAreaMenu(*menu.addMenu(Q(u"エリアの表示")));
    BuildShowAgainMenu(*menu.addMenu(Q(u"データの再表示")));
    menu.addSeparator();
    hintsAction_ = Toggle(menu, Q(u"ヒントの表示"), &MainMenuHooks::toggleHints);
    presentationAction_ = Toggle(menu, Q(u"プレゼンテーションモード"), &MainMenuHooks::togglePresentation);
    semiTransparentAction_ = Toggle(menu, Q(u"データパネルの半透明化"), &MainMenuHooks::toggleSemiTransparent);
    twoDimensionalAction_ = Toggle(menu, Q(u"2次元モード"), &MainMenuHooks::toggleTwoDimensional);
    // The two-dimensional entry appears only when Shift is held as the menu opens.
    connect(&menu, &QMenu::aboutToShow, this, [this] {
        twoDimensionalAction_->setVisible(QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier);
    });
    // The entry stays hidden until the menu is first opened with Shift held.
    twoDimensionalAction_->setVisible(false);
}

void MainMenu::BuildAreaMenu(QMenu& menu) {
    toolBarAction_ = menu.addAction(Q(u"ツールバー"));
    toolBarAction_->setCheckable(true);
    connect(toolBarAction_, &QAction::triggered, this, [this](bool on) {
        if (commands_.setToolBarShown) commands_.setToolBarShown(on);
    });
    // Group numbers start at 1, so element 0 of groupActions_ stays null.
    for (int g = 1; g <= kPanelGroupCount; ++g) {
        QAction* a = menu.addAction(QStringLiteral("[") + GroupTitle(g) + QStringLiteral("]"));
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, g](bool on) {
            if (commands_.setGroupShown) commands_.setGroupShown(g, on);
        });
        groupActions_[static_cast<std::size_t>(g)] = a;
    }
}

void MainMenu::BuildShowAgainMenu(QMenu& menu) {
    for (const ShowAgainEntry& entry : kShowAgain) {
        const int kind = entry.kind;
        connect(menu.addAction(Q(entry.caption)), &QAction::triggered, this, [this, kind] {
            if (commands_.showAll) commands_.showAll(kind);
        });
    }
}

void MainMenu::BuildHelpMenu(QMenu& menu) {
    manualAction_ = Command(menu, Q(u"PDFマニュアル"), &MainMenuHooks::openManual);
    Command(menu, Q(u"バージョン"), &MainMenuHooks::showVersion);
}

void MainMenu::BuildToolBar(QMainWindow& window) {
    toolBar_ = window.addToolBar(Q(u"ツールバー"));
    toolBar_->setMovable(false);
    // These captions must match the menu texts exactly, and the menus must already exist, because
    // FindAction searches them.
    for (const char16_t* caption : {u"上書き保存", u"開く", u"プロジェクトの初期化"})
        toolBar_->addAction(FindAction(Q(caption)));
    // The tool bar gets its own undo and redo actions, separate from the menu ones, and Update
    // enables both pairs alike.
    undoActions_[2] = ToolCommand(QStringLiteral("UNDO"), &MainMenuHooks::undo);
    undoActions_[3] = ToolCommand(QStringLiteral("REDO"), &MainMenuHooks::redo);
    copyButton_ = BuildCopyButton();
    toolBar_->addWidget(copyButton_);
    ToolCommand(Q(u"画面印刷"), &MainMenuHooks::print);
    stopAction_ = ToolCommand(Q(u"連続保存の停止"), &MainMenuHooks::stopContinuousSave);
    // The stop button is checkable so that UpdateChecks can show it pressed while continuous
    // saving runs.
    stopAction_->setCheckable(true);
    ToolCommand(Q(u"関数電卓"), &MainMenuHooks::toggleCalculator);
}

QToolButton* MainMenu::BuildCopyButton() {
    auto* button = new QToolButton(toolBar_);
    QAction* copy = new QAction(Q(u"画面コピー"), button);
    // The button's actions go into hooked_ so their enabled state follows the copyGraph hook.
    // Unlike Hooked actions, their triggers do not call Update.
    hooked_.emplace_back(copy, &MainMenuHooks::copyGraph);
    connect(copy, &QAction::triggered, this, [this] { Run(&MainMenuHooks::copyGraph); });
    button->setDefaultAction(copy);
    button->setPopupMode(QToolButton::MenuButtonPopup);
    auto* modes = new QMenu(button);
    for (const CopyModeEntry& entry : kCopyModes) {
        const int mode = entry.mode;
        QAction* a = modes->addAction(Q(entry.caption));
        hooked_.emplace_back(a, &MainMenuHooks::copyGraph);
        connect(a, &QAction::triggered, this, [this, mode] {
            // The mode is stored first so that copyGraph sees it.
            windowState_.CopyMode = mode;
            Run(&MainMenuHooks::copyGraph);
        });
    }
    button->setMenu(modes);
    return button;
}

QAction* MainMenu::Command(QMenu& menu, const QString& caption, Hook hook) {
    return Hooked(menu.addAction(caption), hook);
}

QAction* MainMenu::ToolCommand(const QString& caption, Hook hook) { return Hooked(toolBar_->addAction(caption), hook); }

QAction* MainMenu::Hooked(QAction* action, Hook hook) {
    hooked_.emplace_back(action, hook);
    // Update follows the hook, because running a command can change what MenuState reports.
    connect(action, &QAction::triggered, this, [this, hook] {
        Run(hook);
        Update();
    });
    return action;
}

// Qt flips the check mark on trigger, but the Update after the hook resets it from MenuState, so
// the mark always shows the reported state.
QAction* MainMenu::Toggle(QMenu& menu, const QString& caption, Hook hook) {
    QAction* a = Command(menu, caption, hook);
    a->setCheckable(true);
    return a;
}

void MainMenu::Run(Hook hook) const {
    // An unset hook does nothing.
    if (const auto& run = hooks_.*hook) run();
}

// Without a menuState hook, the defaults apply: hints on and everything else off.
MenuState MainMenu::State() const { return hooks_.menuState ? hooks_.menuState() : MenuState{}; }

void MainMenu::Update() {
    const MenuState state = State();
    // Every recorded action is first enabled by its hook alone. The lines below then tighten the
    // ones that need more.
    for (auto& [action, hook] : hooked_) action->setEnabled(static_cast<bool>(hooks_.*hook));
    // Undo and redo also need the flags passed to SetUndoState.
    undoActions_[0]->setEnabled(hooks_.undo && canUndo_);
    undoActions_[2]->setEnabled(hooks_.undo && canUndo_);
    undoActions_[1]->setEnabled(hooks_.redo && canRedo_);
    undoActions_[3]->setEnabled(hooks_.redo && canRedo_);
    openSampleAction_->setEnabled(hooks_.openSample && state.sampleFolderExists);
    soundAction_->setEnabled(hooks_.saveSound && state.soundAvailable);
    manualAction_->setEnabled(hooks_.openManual && state.manualExists);
    stopAction_->setEnabled(hooks_.stopContinuousSave && state.continuousSaving);
    // The connect entry is not in hooked_, so it is enabled here from its own hook.
    connectAction_->setEnabled(static_cast<bool>(hooks_.setConnectMode));
    UpdateChecks(state);
}

void MainMenu::UpdateChecks(const MenuState& state) {
    continuousAction_->setChecked(state.continuousSaving);
    stopAction_->setChecked(state.continuousSaving);
    hintsAction_->setChecked(state.hints);
    semiTransparentAction_->setChecked(state.semiTransparent);
    twoDimensionalAction_->setChecked(state.twoDimensional);
    presentationAction_->setChecked(windowState_.presentationMode);
    connectAction_->setChecked(commands_.connectMode && commands_.connectMode());
    // The check mark shows whether the tool bar is currently shown.
    toolBarAction_->setChecked(toolBar_ && !toolBar_->isHidden());
    for (int g = 1; g <= kPanelGroupCount; ++g)
        groupActions_[static_cast<std::size_t>(g)]->setChecked(commands_.groupShown && commands_.groupShown(g));
}

// The flags are kept so that later Update calls, such as those on menu open, keep applying them.
void MainMenu::SetUndoState(bool canUndo, bool canRedo) {
    canUndo_ = canUndo;
    canRedo_ = canRedo;
    Update();
}

QAction* MainMenu::FindAction(const QString& caption) const {
    // The search order is the menu bar, then the tool bar, then the copy button's own action, then
    // its mode menu.
    if (QAction* found = FindIn(window_.menuBar()->actions(), caption)) return found;
    if (QAction* found = toolBar_ ? FindIn(toolBar_->actions(), caption) : nullptr) return found;
    if (!copyButton_) return nullptr;
    if (QAction* found = FindIn(copyButton_->actions(), caption)) return found;
    return FindIn(copyButton_->menu()->actions(), caption);
}

}  // namespace vortan
