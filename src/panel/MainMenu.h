#pragma once

#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <utility>
#include <vector>

#include "document/Document.h"
#include "document/Settings.h"

class QAction;
class QMainWindow;
class QMenu;
class QToolBar;
class QToolButton;

namespace vortan {

// What other windows know and the menus show when they open.
struct MenuState {
    bool continuousSaving = false;
    bool soundAvailable = false;
    bool sampleFolderExists = false;
    bool manualExists = false;
    bool hints = true;
    bool semiTransparent = false;
    bool twoDimensional = false;
};

// The commands of the main menu and tool bar that other parts of the program carry
// out. A null hook leaves its menu entry and tool button disabled.
struct MainMenuHooks {
    std::function<void()> resetProject;           // "プロジェクトの初期化"
    std::function<void()> open;                   // "開く"
    std::function<void()> openSample;             // "サンプルを開く" (also needs the sample folder)
    std::function<void()> saveAs;                 // "名前を付けて保存"
    std::function<void()> save;                   // "上書き保存"
    std::function<void()> saveImage;              // "画像の保存"
    std::function<void()> saveModel;              // "3Dモデルの保存…"
    std::function<void()> saveWebPage;            // "Webページとして保存…"
    std::function<void()> toggleContinuousSave;   // "画像の連続保存"
    std::function<void()> saveSound;              // "音の保存" (also needs a sound)
    std::function<void()> printerSetup;           // "プリンタ設定"
    std::function<void()> print;                  // "印刷", "画面印刷"
    std::function<void()> closeProgram;           // "閉じる" and the panel's close box
    std::function<void()> undo;                   // "元に戻す", "UNDO"
    std::function<void()> redo;                   // "やり直し", "REDO"
    std::function<void()> editNote;               // "ノートの編集"
    std::function<void(bool)> setConnectMode;     // "点を結ぶ"
    std::function<void()> openOptions;            // "オプション"
    std::function<void()> saveDefaults;           // "今の状態を既定値に"
    std::function<void()> resetDefaults;          // "既定値の初期化"
    std::function<void()> associateFiles;         // "ファイルの関連付け"
    std::function<void()> dissociateFiles;        // "関連付けの解除"
    std::function<void()> clearAfterimages;       // "残像消去"
    std::function<void()> initParameters;         // "パラメータの初期化"
    std::function<void()> toggleHints;            // "ヒントの表示"
    std::function<void()> togglePresentation;     // "プレゼンテーションモード"
    std::function<void()> toggleSemiTransparent;  // "データパネルの半透明化"
    std::function<void()> toggleTwoDimensional;   // "2次元モード"
    std::function<void()> openManual;             // "PDFマニュアル" (also needs the manual file)
    std::function<void()> showVersion;            // "バージョン"
    std::function<void()> copyGraph;              // "画面コピー" in the window state's CopyMode
    std::function<void()> stopContinuousSave;     // "連続保存の停止"
    std::function<void()> toggleCalculator;       // the calculator button
    std::function<MenuState()> menuState;
};

// What the data panel does itself for the menus.
struct PanelCommands {
    std::function<void(int group, bool shown)> setGroupShown;
    std::function<bool(int group)> groupShown;
    std::function<void(bool shown)> setToolBarShown;
    std::function<void(int kind)> showAll;
    std::function<bool()> connectMode;
};

// The main menu bar and tool bar of the data panel. Hooks are read when a command
// runs, so they may be replaced later; Update puts enabled and checked states right.
class MainMenu : public QObject {
public:
    MainMenu(QMainWindow& window, const MainMenuHooks& hooks, PanelCommands commands, TWindowState& windowState);

    void Update();
    void SetUndoState(bool canUndo, bool canRedo);
    QToolBar* ToolBar() const { return toolBar_; }
    // The entry of the menu bar or of one of its submenus with this caption (mnemonics included).
    QAction* FindAction(const QString& caption) const;

private:
    using Hook = std::function<void()> MainMenuHooks::*;

    void BuildFileMenu(QMenu& menu);
    void BuildEditMenu(QMenu& menu);
    void BuildViewMenu(QMenu& menu);
    void BuildHelpMenu(QMenu& menu);
    void BuildAreaMenu(QMenu& menu);
    void BuildShowAgainMenu(QMenu& menu);
    void BuildToolBar(QMainWindow& window);
    QToolButton* BuildCopyButton();
    QAction* Command(QMenu& menu, const QString& caption, Hook hook);
    QAction* Toggle(QMenu& menu, const QString& caption, Hook hook);
    QAction* ToolCommand(const QString& caption, Hook hook);
    // The action runs the hook and is enabled only while the hook is set.
    QAction* Hooked(QAction* action, Hook hook);
    void Run(Hook hook) const;
    MenuState State() const;
    void UpdateChecks(const MenuState& state);

    QMainWindow& window_;
    const MainMenuHooks& hooks_;
    PanelCommands commands_;
    TWindowState& windowState_;
    QToolBar* toolBar_ = nullptr;
    QToolButton* copyButton_ = nullptr;
    std::vector<std::pair<QAction*, Hook>> hooked_;
    std::array<QAction*, kPanelGroupCount + 1> groupActions_{};
    QAction* toolBarAction_ = nullptr;
    QAction* connectAction_ = nullptr;
    QAction* openSampleAction_ = nullptr;
    QAction* continuousAction_ = nullptr;
    QAction* soundAction_ = nullptr;
    QAction* hintsAction_ = nullptr;
    QAction* presentationAction_ = nullptr;
    QAction* semiTransparentAction_ = nullptr;
    QAction* twoDimensionalAction_ = nullptr;
    QAction* manualAction_ = nullptr;
    QAction* stopAction_ = nullptr;
    std::array<QAction*, 4> undoActions_{};  // menu undo, menu redo, tool undo, tool redo
    bool canUndo_ = false;
    bool canRedo_ = false;
};

}  // namespace vortan
