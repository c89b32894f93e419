/*
 * Builds the note editor dialog with four tabs: the sticker text with its style, colour and size
 * controls, the script, a table page supplied through hooks, and the memo. Load copies the
 * document's note lines, memo and sticker settings into the widgets. Apply joins the sticker and
 * script lines into one note and has SplitScript translate it. Only if the translation succeeds
 * does Apply write the note and settings back and call the sticker and table hooks. settings_ is a
 * working copy that the palette choosers edit until Apply, and static members keep the last window
 * geometry and tab across editor instances.
 */
#include "dialogs/NoteEditor.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QToolButton>
#include <QVBoxLayout>
#include <array>

#include "dialogs/ColourPalette.h"
#include "notes/NotePages.h"

namespace vortan {

// These are shared by every instance, so a newly opened editor reappears where the last one
// closed. lastGeometry_ stays empty until the first close.
std::optional<QRect> NoteEditor::lastGeometry_;
int NoteEditor::lastPage_ = NoteEditor::StickerPage;

namespace {

QString Q(std::u16string_view text) { return QString::fromStdU16String(std::u16string(text)); }

// Load looks up the stored text size in this list to choose the combo box's index.
constexpr std::array<int, 14> kTextSizes{8, 9, 10, 11, 12, 13, 14, 16, 18, 21, 24, 28, 32, 36};
// Apply keeps the old text size unless the chosen size is larger than this value.
constexpr int kSmallestTextSize = 4;

std::vector<std::u16string> LinesOf(const QPlainTextEdit* edit) {
    return PageLines(edit->toPlainText().toStdU16String());
}

// Text that is only whitespace counts as empty, so the tab of such a page is not marked.
bool HasText(const QPlainTextEdit* edit) { return !edit->toPlainText().trimmed().isEmpty(); }

// A button that opens its palette chooser when the mouse rests on it or it is clicked.
QToolButton* ChooserButton(QWidget* parent, const QString& caption, std::function<void()> open) {
    auto* button = new QToolButton(parent);
    button->setToolTip(caption);
    button->setMinimumSize(40, 24);
    button->setAttribute(Qt::WA_Hover);
    QObject::connect(button, &QToolButton::clicked, button, open);
    // eventFilter recognises chooser buttons by this dynamic property; an Enter event on one of
    // them clicks it, so hovering opens the chooser.
    button->setProperty("opensChooser", true);
    return button;
}

}  // namespace

NoteEditor::NoteEditor(Session& session, TFmSetColor* palette, Hooks hooks, QWidget* parent)
    : QDialog(parent), session_(session), palette_(palette), hooks_(std::move(hooks)), settings_(session.doc.note) {
    setWindowTitle(Q(u"ノート"));
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // With WA_DeleteOnClose, Qt deletes the dialog once it is closed.
    setAttribute(Qt::WA_DeleteOnClose);

    pages_ = new QTabWidget(this);
    pages_->addTab(BuildStickerPage(), Q(u"ステッカー"));
    scriptText_ = BuildTextPage(true);
    pages_->addTab(scriptText_, Q(u"スクリプト"));
    // Without a makeTablePage hook the table tab is an empty placeholder widget.
    tablePage_ = hooks_.makeTablePage ? hooks_.makeTablePage(pages_) : new QWidget(pages_);
    pages_->addTab(tablePage_, Q(u"テーブル"));
    memoText_ = BuildTextPage(true);
    pages_->addTab(memoText_, Q(u"メモ"));

    scriptText_->setContextMenuPolicy(Qt::CustomContextMenu);
    // The script menu is built fresh for each request and freed when exec returns.
    connect(scriptText_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu;
        FillScriptMenu(menu, *scriptText_, hooks_.scriptCalculator);
        menu.exec(scriptText_->mapToGlobal(at));
    });

    okButton_ = new QPushButton(Q(u" O K "), this);
    applyButton_ = new QPushButton(Q(u"適用"), this);
    cancelButton_ = new QPushButton(Q(u"ｷｬﾝｾﾙ"), this);
    // Turning off auto-default means none of these buttons becomes the default button that Enter
    // presses.
    for (QPushButton* b : {okButton_, applyButton_, cancelButton_}) b->setAutoDefault(false);
    connect(okButton_, &QPushButton::clicked, this, &NoteEditor::Accept);
    connect(applyButton_, &QPushButton::clicked, this, [this] {
        // The flag is set before Apply so the document counts as modified even when the script
        // fails, because Apply still stores the memo in that case.
        session_.doc.DocumentModified = true;
        Apply();
    });
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton_);
    buttons->addWidget(applyButton_);
    buttons->addWidget(cancelButton_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_, 1);
    layout->addLayout(buttons);

    Load();
    // textChanged is connected only after Load, so filling the pages does not set off
    // MarkFilledPages for each page; Load calls it once itself.
    for (QPlainTextEdit* edit : {stickerText_, scriptText_, memoText_})
        connect(edit, &QPlainTextEdit::textChanged, this, &NoteEditor::MarkFilledPages);
    resize(520, 420);
    // The first editor opens at the default size; later ones take the geometry of the last one
    // closed.
    if (lastGeometry_) setGeometry(*lastGeometry_);
    // The clamp keeps a stored page index within the tab count.
    pages_->setCurrentIndex(std::clamp(lastPage_, 0, pages_->count() - 1));
}

NoteEditor::~NoteEditor() = default;

QWidget* NoteEditor::BuildStickerPage() {
    auto* page = new QWidget(this);
    stickerText_ = BuildTextPage(false);
    // This edit gets no event filter, so the Tab key keeps its normal behaviour on the sticker
    // page.
    stickerText_->setParent(page);
    MarkupMenuOptions options;
    options.calculatorFormula = hooks_.markupCalculator;
    markupMenu_ = std::make_unique<MarkupMenu>(stickerText_, &session_.doc, std::move(options));

    // open wraps a palette call so that a button does nothing once the palette is gone; palette_
    // is a QPointer, which reads as null after the palette has been deleted.
    auto open = [this](auto opener) {
        return [this, opener] {
            if (palette_) opener(*palette_);
        };
    };
    styleButton_ = ChooserButton(page, Q(u"表示"), open([this](TFmSetColor& p) {
        // The chooser reports its pick through this callback, which updates the working settings
        // and repaints all three buttons.
        p.GetMemoPosition([this](std::uint8_t style) { settings_.style = style; ShowStyleButtons(); }, styleButton_);
    }));
    backgroundButton_ = ChooserButton(page, Q(u"背景色"), open([this](TFmSetColor& p) {
        p.GetBGColor([this](std::uint8_t n) { settings_.background = n; ShowStyleButtons(); }, backgroundButton_);
    }));
    colourButton_ = ChooserButton(page, Q(u"文字色"), open([this](TFmSetColor& p) {
        p.GetPenColor([this](Colour c) { settings_.textColour = static_cast<std::int32_t>(c); ShowStyleButtons(); },
                      colourButton_);
    }));
    // The dialog filters these buttons so that it sees their Enter events.
    for (QToolButton* b : {styleButton_, backgroundButton_, colourButton_}) b->installEventFilter(this);
    sizeBox_ = new QComboBox(page);
    for (int size : kTextSizes) sizeBox_->addItem(QString::number(size));
    sizeBox_->setEditable(false);

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(Q(u"表示"), page));
    row->addWidget(styleButton_);
    row->addWidget(new QLabel(Q(u"背景色"), page));
    row->addWidget(backgroundButton_);
    row->addWidget(new QLabel(Q(u"文字色"), page));
    row->addWidget(colourButton_);
    row->addSpacing(12);
    row->addWidget(new QLabel(Q(u"字サイズ"), page));
    row->addWidget(sizeBox_);
    row->addStretch();
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(stickerText_, 1);
    layout->addLayout(row);
    return page;
}

QPlainTextEdit* NoteEditor::BuildTextPage(bool tabInsertsSpaces) {
    auto* edit = new QPlainTextEdit(this);
    edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    if (tabInsertsSpaces) edit->installEventFilter(this);
    return edit;
}

void NoteEditor::Load() {
    const TDocument& doc = session_.doc;
    stickerText_->setPlainText(QString::fromStdU16String(PageText(StickerPageLines(doc.note.lines))));
    scriptText_->setPlainText(QString::fromStdU16String(PageText(ScriptPageLines(doc.note.lines))));
    memoText_->setPlainText(QString::fromStdU16String(PageText(doc.simpleMemo)));
    // A size found in kTextSizes selects its index; for example, 12 selects index 4.
    const auto size = std::find(kTextSizes.begin(), kTextSizes.end(), settings_.textSize);
    if (size != kTextSizes.end())
        sizeBox_->setCurrentIndex(static_cast<int>(size - kTextSizes.begin()));
    else
        sizeBox_->setCurrentText(QString::number(settings_.textSize));
    ShowStyleButtons();
    MarkFilledPages();
}

void NoteEditor::ShowStyleButtons() {
    // These static calls paint each button to show the current working setting.
    TFmSetColor::SetMemoPosition(settings_.style, styleButton_);
    TFmSetColor::SetBGColor(settings_.background, backgroundButton_);
    TFmSetColor::SetPenColor(static_cast<Colour>(settings_.textColour), colourButton_);
}

// A page's tab is marked while the page holds something.
void NoteEditor::MarkFilledPages() {
    QTabBar* bar = pages_->tabBar();
    const QColor filled(0, 0, 192);
    const QColor empty = bar->palette().color(QPalette::WindowText);
    const bool table = hooks_.tableHasContent && hooks_.tableHasContent(tablePage_);
    // The order of this array matches the order in which the constructor adds the tabs.
    const std::array<bool, 4> has{HasText(stickerText_), HasText(scriptText_), table, HasText(memoText_)};
    for (int i = 0; i < 4; ++i) bar->setTabTextColor(i, has[static_cast<std::size_t>(i)] ? filled : empty);
}

bool NoteEditor::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && (watched == scriptText_ || watched == memoText_)) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Only a plain Tab is replaced by four spaces; a Tab with any modifier, such as Shift,
        // goes on to the edit unchanged.
        if (key->key() == Qt::Key_Tab && key->modifiers() == Qt::NoModifier) {
            static_cast<QPlainTextEdit*>(watched)->insertPlainText(QStringLiteral("    "));
            // Returning true consumes the key, so the edit does not also insert a tab or move
            // focus.
            return true;
        }
    }
    if (event->type() == QEvent::Enter && watched->property("opensChooser").toBool())
        static_cast<QToolButton*>(watched)->click();
    return QDialog::eventFilter(watched, event);
}

bool NoteEditor::Apply() {
    TDocument& doc = session_.doc;
    const int size = sizeBox_->currentText().toInt();
    // A size of 4 or less, including text that reads as 0, leaves the old size. Larger sizes are
    // capped at 255 so they fit in std::uint8_t.
    if (size > kSmallestTextSize) settings_.textSize = static_cast<std::uint8_t>(std::min(size, 255));
    const std::vector<std::u16string> note = NoteFromPages(LinesOf(stickerText_), LinesOf(scriptText_));
    if (!SplitScript(session_.script, note, session_.messages, hooks_.script)) {
        // The old script stays in force; the editor stays open for correcting it.
        SplitScript(session_.script, doc.note.lines, session_.messages, hooks_.script);
        doc.simpleMemo = LinesOf(memoText_);
        return false;
    }
    // An undo snapshot is taken here only when the note lines change.
    if (note != doc.note.lines) doc.TakeSnapshot();
    // Assigning settings_ replaces the whole note, including its lines, so the lines are set again
    // below.
    doc.note = settings_;
    if (note.empty()) {
        // An empty note goes through ClearNote instead of storing an empty list of lines.
        ClearNote(doc);
    } else {
        doc.note.lines = note;
    }
    doc.simpleMemo = LinesOf(memoText_);
    doc.DocumentModified = true;
    if (hooks_.stickersChanged) hooks_.stickersChanged();
    if (hooks_.applyTablePage) hooks_.applyTablePage(tablePage_);
    MarkFilledPages();
    return true;
}

void NoteEditor::Accept() {
    // The snapshot comes before Apply, so OK records an undo step even when the note lines are
    // unchanged.
    session_.doc.TakeSnapshot();
    session_.doc.DocumentModified = true;
    if (Apply()) accept();
}

void NoteEditor::Remember() {
    // Remember is called from both closeEvent and done, so closing by the title bar, OK or Cancel
    // all save the geometry and tab and give the table page its close hook.
    lastGeometry_ = geometry();
    lastPage_ = pages_->currentIndex();
    if (hooks_.closeTablePage) hooks_.closeTablePage(tablePage_);
}

void NoteEditor::closeEvent(QCloseEvent* event) {
    Remember();
    QDialog::closeEvent(event);
}

void NoteEditor::done(int result) {
    Remember();
    QDialog::done(result);
}

}  // namespace vortan
