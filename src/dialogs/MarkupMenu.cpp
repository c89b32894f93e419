/*
 * Attaches a context menu to a line edit, plain-text edit or rich-text edit, wrapped as a
 * MarkupField, and builds a fresh QMenu each time the field asks for one. The menu holds the
 * mark-up groups, figure and user-function formulas read from the document, a calculator entry,
 * and undo, cut, copy and paste. Each insertion action calls back into this object, which reads
 * the field's selection, has ReplaceSelection work out the new text and hands the result to the
 * field. Which entries are enabled is decided from the field's state at build time.
 */
#include "dialogs/MarkupMenu.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <utility>
#include <vector>

#include "dialogs/MarkupEntries.h"

namespace vortan {

namespace {

// Formula entries can be as long as any formula; their captions stay readable and show "&" literally.
constexpr qsizetype kMaxCaptionLength = 80;

// Long captions keep their first 79 characters plus an ellipsis. If the last kept character is a
// high surrogate it is dropped too, so a surrogate pair is never split. Control characters become
// spaces so multi-line formulas stay on one caption line. "&" is doubled so Qt does not take it as
// a mnemonic marker.
QString ItemCaption(const std::u16string& text) {
    QString caption = QString::fromStdU16String(text);
    if (caption.size() > kMaxCaptionLength) {
        qsizetype cut = kMaxCaptionLength - 1;
        if (caption.at(cut - 1).isHighSurrogate()) --cut;
        caption = caption.left(cut) + QChar(0x2026);
    }
    for (QChar& c : caption)
        if (c.unicode() < 0x20) c = u' ';
    return caption.replace(QChar(u'&'), QStringLiteral("&&"));
}

// A missing clipboard or missing mime data counts as no text, which disables Paste.
bool ClipboardHoldsText() {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    return data && data->hasText();
}

}  // namespace

MarkupMenu::MarkupMenu(QLineEdit* field, const TDocument* document, MarkupMenuOptions options)
    : MarkupMenu(MakeMarkupField(field), document, std::move(options)) {}

MarkupMenu::MarkupMenu(QPlainTextEdit* field, const TDocument* document, MarkupMenuOptions options)
    : MarkupMenu(MakeMarkupField(field), document, std::move(options)) {}

MarkupMenu::MarkupMenu(QTextEdit* field, const TDocument* document, MarkupMenuOptions options)
    : MarkupMenu(MakeMarkupField(field), document, std::move(options)) {}

MarkupMenu::MarkupMenu(std::unique_ptr<MarkupField> field, const TDocument* document, MarkupMenuOptions options)
    : QObject(field->Widget()), field_(std::move(field)), document_(document), options_(std::move(options)) {
    QWidget* widget = field_->Widget();
    if (!widget) return;
    // The custom policy replaces the widget's built-in context menu with the one ShowAt builds.
    widget->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(widget, &QWidget::customContextMenuRequested, this, [this](const QPoint& local) { ShowAt(local); });
}

MarkupMenu::~MarkupMenu() = default;

std::unique_ptr<QMenu> MarkupMenu::Build() const {
    // No parent: the menu must not be deleted by the field while its owner still holds it.
    auto menu = std::make_unique<QMenu>();
    const bool editable = field_->IsEditable();
    // The groups come first, then the formula submenu, then the edit actions, which fixes the
    // order of the menu.
    for (const MarkupGroup& group : MarkupGroups()) AddMarkupGroup(*menu, group, editable);
    AddFormulaMenu(*menu, editable);
    AddEditActions(*menu, editable);
    return menu;
}

void MarkupMenu::ShowAt(const QPoint& local) {
    // exec blocks until the menu closes; the unique_ptr then deletes the menu and every action in
    // it.
    const std::unique_ptr<QMenu> menu = Build();
    menu->exec(field_->ToGlobal(local));
}

void MarkupMenu::AddMarkupGroup(QMenu& menu, const MarkupGroup& group, bool editable) const {
    QMenu* submenu = menu.addMenu(QString::fromStdU16String(group.caption));
    for (const MarkupItem& item : group.items) {
        const MarkupEntry entry = item.entry;
        // The entry is copied into the lambda, so each action keeps its own entry, independent of
        // the item the loop is reading.
        AddAction(*submenu, item.caption, [this, entry] { Insert(entry); })->setEnabled(editable);
    }
    submenu->menuAction()->setEnabled(editable);
    // In calculator-line mode the groups are still built but hidden, so the menu keeps the same
    // structure.
    submenu->menuAction()->setVisible(!options_.calculatorLine);
}

void MarkupMenu::AddFormulaMenu(QMenu& menu, bool editable) const {
    QMenu* submenu = menu.addMenu(QString::fromStdU16String(std::u16string(markup_caption::kInsertFormula)));
    AddFormulaItems(*submenu, std::u16string(markup_caption::kFigures), editable, true);
    AddFormulaItems(*submenu, std::u16string(markup_caption::kUserFunctions), editable, false);
    QAction* calculator =
        AddAction(*submenu, std::u16string(markup_caption::kCalculator), [this] { InsertFromCalculator(); });
    // Without a calculatorFormula callback the calculator entry stays disabled, because
    // InsertFromCalculator would return without doing anything.
    calculator->setEnabled(editable && options_.calculatorFormula);
    submenu->menuAction()->setEnabled(editable);
}

void MarkupMenu::AddFormulaItems(QMenu& menu, const std::u16string& caption, bool editable, bool figures) const {
    std::vector<FormulaItem> items;
    // Without a document both formula submenus are left empty and disabled. In calculator-line
    // mode, "bare" asks for the formula text alone.
    if (document_) {
        const bool bare = options_.calculatorLine;
        items = figures ? FigureFormulaItems(*document_, bare) : UserFunctionFormulaItems(*document_, bare);
    }
    QMenu* submenu = menu.addMenu(QString::fromStdU16String(caption));
    for (const FormulaItem& item : items) {
        // Each formula becomes a Text entry, so choosing it replaces the selection with the
        // formula and leaves the caret after it.
        const MarkupEntry entry = TextEntry(item.text);
        QAction* action = submenu->addAction(ItemCaption(item.caption));
        connect(action, &QAction::triggered, this, [this, entry] { Insert(entry); });
        action->setEnabled(editable);
    }
    submenu->menuAction()->setEnabled(editable && !items.empty());
}

void MarkupMenu::AddEditActions(QMenu& menu, bool editable) const {
    const bool selection = field_->HasSelection();
    // The lambdas capture the raw pointer because they cannot hold the unique_ptr; the pointer
    // stays valid while this object owns field_.
    MarkupField* field = field_.get();
    menu.addSeparator();
    // Undo depends only on the field's undo history. Copy, which does not change the field, needs
    // a selection but not editability.
    AddAction(menu, std::u16string(markup_caption::kUndo), [field] { field->Undo(); })->setEnabled(field->CanUndo());
    menu.addSeparator();
    AddAction(menu, std::u16string(markup_caption::kCut), [field] { field->Cut(); })->setEnabled(editable && selection);
    AddAction(menu, std::u16string(markup_caption::kCopy), [field] { field->Copy(); })->setEnabled(selection);
    AddAction(menu, std::u16string(markup_caption::kPaste), [field] { field->Paste(); })
        ->setEnabled(editable && ClipboardHoldsText());
}

QAction* MarkupMenu::AddAction(QMenu& menu, const std::u16string& caption, std::function<void()> run) const {
    QAction* action = menu.addAction(QString::fromStdU16String(caption));
    // Using this object as the connection context means Qt drops the connection when this object
    // is deleted.
    connect(action, &QAction::triggered, this, std::move(run));
    return action;
}

void MarkupMenu::Insert(const MarkupEntry& entry) const {
    // Editability is checked again when the action fires, not only when the menu was built.
    if (!field_->IsEditable()) return;
    field_->Replace(ReplaceSelection(entry, field_->SelectedText()));
}

// The calculator is a window of its own: the field (and this object with it) may be gone when it returns.
void MarkupMenu::InsertFromCalculator() const {
    if (!options_.calculatorFormula) return;
    // The QPointer must be taken before the calculator runs: it turns null if this object is
    // destroyed meanwhile, which the check on the next line catches.
    const QPointer<const MarkupMenu> self(this);
    const std::u16string formula = options_.calculatorFormula();
    if (!self || formula.empty()) return;
    Insert(TextEntry(formula));
}

}  // namespace vortan
