/*
 * Fills the script page's context menu. Edit actions come first, enabled according to the page's
 * read-only state, the selection and the clipboard at the moment the menu is built. One submenu
 * follows for each script menu group. Template entries insert their text at the caret, the
 * calculator entry inserts the formula it returns, and reference entries are shown disabled. Each
 * action is connected with the page as context object, so Qt drops the connection once the page is
 * destroyed.
 */
#include "dialogs/ScriptMenu.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCursor>
#include <QTextDocument>

#include "script/ScriptTemplates.h"

namespace vortan {

namespace {

const std::u16string kUndo = u"元に戻す(&U)";
const std::u16string kCut = u"切り取り(&T)";
const std::u16string kCopy = u"コピー(&C)";
const std::u16string kPaste = u"貼り付け(&P)";

bool ClipboardHoldsText() {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    return data && data->hasText();
}

QAction* AddAction(QMenu& menu, const std::u16string& caption, QPlainTextEdit& page, std::function<void()> run) {
    QAction* action = menu.addAction(QString::fromStdU16String(caption));
    // With the page as context object, the raw page pointer captured in run is never called
    // through after the page is deleted.
    QObject::connect(action, &QAction::triggered, &page, std::move(run));
    return action;
}

// A paragraph break of the page is one "\n"; a CR would start a further paragraph.
void InsertAtCaret(QPlainTextEdit& page, const std::u16string& text) {
    QString inserted = QString::fromStdU16String(text);
    // CRLF is replaced first so that it yields one break rather than two, and a lone CR then
    // becomes LF: "a\r\nb\rc" becomes "a\nb\nc".
    inserted.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    inserted.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QTextCursor cursor = page.textCursor();
    // insertText replaces any selection, and setting the cursor back moves the visible caret after
    // the inserted text.
    cursor.insertText(inserted);
    page.setTextCursor(cursor);
}

void AddEditActions(QMenu& menu, QPlainTextEdit& page) {
    const bool editable = !page.isReadOnly();
    // These states are read once here and do not change while the menu is open.
    const bool selection = page.textCursor().hasSelection();
    QPlainTextEdit* p = &page;
    AddAction(menu, kUndo, page, [p] { p->undo(); })->setEnabled(editable && page.document()->isUndoAvailable());
    AddAction(menu, kCut, page, [p] { p->cut(); })->setEnabled(editable && selection);
    AddAction(menu, kCopy, page, [p] { p->copy(); })->setEnabled(selection);
    AddAction(menu, kPaste, page, [p] { p->paste(); })->setEnabled(editable && ClipboardHoldsText());
}

// The calculator is a window of its own: the page may be gone when it returns.
void InsertFromCalculator(QPlainTextEdit& page, const ScriptCalculatorRequest& calculator) {
    // The QPointer turns null if the page is deleted while the calculator runs. An absent or empty
    // formula, or a page made read-only in the meantime, inserts nothing.
    const QPointer<QPlainTextEdit> guard(&page);
    const std::optional<std::u16string> formula = calculator();
    if (guard && formula && !formula->empty() && !guard->isReadOnly()) InsertAtCaret(*guard, *formula);
}

void AddEntry(QMenu& submenu, const ScriptMenuEntry& entry, QPlainTextEdit& page,
              const ScriptCalculatorRequest& calculator, bool editable) {
    QPlainTextEdit* p = &page;
    switch (entry.action) {
    case ScriptMenuEntry::Action::InsertTemplate: {
        // The template text is looked up once, while the menu is built, and captured by value in
        // the lambda.
        const std::u16string text = ScriptTemplate(entry.caption);
        AddAction(submenu, entry.caption, page, [p, text] { InsertAtCaret(*p, text); })->setEnabled(editable);
        break;
    }
    case ScriptMenuEntry::Action::Calculator:
        AddAction(submenu, entry.caption, page, [p, calculator] { InsertFromCalculator(*p, calculator); })
            ->setEnabled(editable && calculator != nullptr);
        break;
    case ScriptMenuEntry::Action::Reference:
        // Reference entries get no handler and are always disabled.
        submenu.addAction(QString::fromStdU16String(entry.caption))->setEnabled(false);
        break;
    }
}

}  // namespace

void FillScriptMenu(QMenu& menu, QPlainTextEdit& page, ScriptCalculatorRequest calculator) {
    AddEditActions(menu, page);
    menu.addSeparator();
    const bool editable = !page.isReadOnly();
    for (const ScriptMenuGroup& group : ScriptMenuGroups()) {
        QMenu* submenu = menu.addMenu(QString::fromStdU16String(group.title));
        for (const ScriptMenuEntry& entry : group.entries) AddEntry(*submenu, entry, page, calculator, editable);
        // On a read-only page the whole submenu is disabled, not only its entries.
        submenu->menuAction()->setEnabled(editable);
    }
}

}  // namespace vortan
