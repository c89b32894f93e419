/*
 * Tests the context menu that MarkupMenu attaches to a line or text edit: mark-up groups, formula
 * insertion from a document and an optional calculator callback, and the usual edit actions. Each
 * test builds a menu with Build, walks it by caption through FindAction, ActionAt and Trigger,
 * fires an entry and reads the field back. DocumentWithFigures supplies a point in slot 1, a
 * surface in slot 8 and one user function, so the insertion submenus have entries. The third
 * constructor argument pairs a calculator-line flag with the calculator callback.
 */
#include "dialogs/MarkupMenu.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <memory>
#include <string>

#include "dialogs/MarkupEntries.h"
#include "document/Document.h"

namespace vortan {
namespace {

// Converts UTF-16 text to QString for comparison with action texts.
QString Q(std::u16string_view text) { return QString::fromStdU16String(std::u16string(text)); }

// Looks only at the menu's own actions, not into submenus, and returns nullptr when no text
// matches.
QAction* FindAction(const QMenu& menu, const QString& text) {
    for (QAction* action : menu.actions())
        if (action->text() == text) return action;
    return nullptr;
}

// The action at the end of a path of captions through submenus.
QAction* ActionAt(const QMenu& menu, std::initializer_list<QString> path) {
    // Every caption must match in the current menu, and each caption but the last must lead to a
    // submenu; otherwise nullptr comes back. For {kInsert, kFigures} the result is the figures
    // action, whose menu() holds the figure entries.
    const QMenu* current = &menu;
    QAction* action = nullptr;
    for (const QString& caption : path) {
        if (!current) return nullptr;
        action = FindAction(*current, caption);
        if (!action) return nullptr;
        current = action->menu();
    }
    return action;
}

QAction* Trigger(const QMenu& menu, std::initializer_list<QString> path) {
    // A missing path counts as a test failure, and the trigger is skipped so the test carries on.
    QAction* action = ActionAt(menu, path);
    EXPECT_NE(action, nullptr);
    if (action) action->trigger();
    return action;
}

std::unique_ptr<TDocument> DocumentWithFigures() {
    // The origin slot is left as the default document has it, so later tests expect three figure
    // entries: P, A and the origin.
    auto document = std::make_unique<TDocument>();
    TPointFunction point;
    point.kind = KindPoint;
    point.pV.TextType = u"(1,2,3)";
    document->PointFunctions[1] = point;
    TPointFunction surface;
    surface.kind = KindSurface;
    surface.pV.TextType = u"(s,t,s+t)";
    document->PointFunctions[8] = surface;
    document->UserFunctions[1].TextType = u"x^2";
    return document;
}

const QString kFigures = Q(markup_caption::kFigures);
const QString kUserFunctions = Q(markup_caption::kUserFunctions);
const QString kInsert = Q(markup_caption::kInsertFormula);

TEST(MarkupMenuTest, TopLevelEntriesInOrder) {
    QLineEdit field;
    MarkupMenu markup(&field, nullptr);
    // Constructing MarkupMenu already switches the field to a custom context-menu policy, before
    // Build is called.
    EXPECT_EQ(field.contextMenuPolicy(), Qt::CustomContextMenu);
    const std::unique_ptr<QMenu> menu = markup.Build();
    QStringList captions;
    // Separators are skipped, so only captioned entries are compared, in order.
    for (const QAction* action : menu->actions())
        if (!action->isSeparator()) captions << action->text();
    const QStringList expected = {u"文字色"_qs,      u"文字サイズ"_qs,   u"文字書式"_qs,   u"式と値"_qs,
                                  u"関数式の挿入"_qs, u"元に戻す(&U)"_qs, u"切り取り(&C)"_qs, u"コピー(&C)"_qs,
                                  u"貼り付け(&T)"_qs};
    EXPECT_EQ(captions, expected);
    const QMenu* insert = FindAction(*menu, kInsert)->menu();
    ASSERT_NE(insert, nullptr);
    QStringList insertCaptions;
    for (const QAction* action : insert->actions()) insertCaptions << action->text();
    EXPECT_EQ(insertCaptions, (QStringList{u"曲面/曲線/点"_qs, u"定義関数"_qs, u"[関数電卓]"_qs}));
}

struct FieldRow {
    const char* name;
    QString group;
    QString item;
    QString text;
    int selectionStart;
    int selectionLength;
    QString expectedText;
    QString expectedSelection;
    int expectedCursor;
};

TEST(MarkupMenuTest, EntriesEditTheLineAsOneUndoStep) {
    // Cursor values count characters. AnyColor on the selected P selects rrggbb and leaves the
    // cursor at its end, 8+6=14. Fraction on the 1 of a1b gives a<frac>1/ </frac>b, with the
    // cursor after </frac> at 1+16=17.
    const FieldRow rows[] = {
        {"ColourAtCaret", u"文字色"_qs, u"Blue"_qs, u"ab"_qs, 1, 0, u"a<Blue> </Blue>b"_qs, {}, 7},
        {"AnyColourPlaceholder", u"文字色"_qs, u"AnyColor"_qs, u"P"_qs, 0, 1, u"<color=#rrggbb>P</color>"_qs,
         u"rrggbb"_qs, 14},
        {"FractionOfSelection", u"文字書式"_qs, u"分数"_qs, u"a1b"_qs, 1, 1, u"a<frac>1/ </frac>b"_qs, {}, 17},
        {"ResetAtCaret", u"文字書式"_qs, u"初期化"_qs, u"ab"_qs, 2, 0, u"ab <normal>"_qs, {}, 2},
        {"ValueAroundSelection", u"式と値"_qs, u"式の値"_qs, u"a"_qs, 0, 1, u"!{a}"_qs, {}, 4},
    };
    for (const FieldRow& row : rows) {
        QLineEdit field(row.text);
        MarkupMenu markup(&field, nullptr);
        if (row.selectionLength > 0)
            field.setSelection(row.selectionStart, row.selectionLength);
        else
            field.setCursorPosition(row.selectionStart);
        const std::unique_ptr<QMenu> menu = markup.Build();
        Trigger(*menu, {row.group, row.item});
        EXPECT_EQ(field.text(), row.expectedText) << row.name;
        EXPECT_EQ(field.selectedText(), row.expectedSelection) << row.name;
        EXPECT_EQ(field.cursorPosition(), row.expectedCursor) << row.name;
        // A single undo must restore the original text, so each entry's edit is one undo step.
        field.undo();
        EXPECT_EQ(field.text(), row.text) << row.name;
    }
}

TEST(MarkupMenuTest, TextEditsTakeMultiLineSelections) {
    QPlainTextEdit plain(u"a\nb"_qs);
    MarkupMenu plainMarkup(&plain, nullptr);
    // Selecting both lines wraps the newline too, and the cursor ends after the closing tag at the
    // end of the text.
    plain.selectAll();
    Trigger(*plainMarkup.Build(), {u"文字書式"_qs, u"太字"_qs});
    EXPECT_EQ(plain.toPlainText(), u"<B>a\nb</B>"_qs);
    EXPECT_EQ(plain.textCursor().position(), plain.toPlainText().size());

    QTextEdit rich;
    rich.setPlainText(u"xy"_qs);
    MarkupMenu richMarkup(&rich, nullptr);
    QTextCursor cursor = rich.textCursor();
    // With the caret at 1 in a rich text edit, AnyColor inserts its placeholder and selects
    // rrggbb, as in a line edit.
    cursor.setPosition(1);
    rich.setTextCursor(cursor);
    Trigger(*richMarkup.Build(), {u"文字色"_qs, u"AnyColor"_qs});
    EXPECT_EQ(rich.toPlainText(), u"x<color=#rrggbb> </color>y"_qs);
    EXPECT_EQ(rich.textCursor().selectedText(), u"rrggbb"_qs);
}

TEST(MarkupMenuTest, FormulaEntriesFollowTheDocumentAndTheForm) {
    const std::unique_ptr<TDocument> document = DocumentWithFigures();
    struct Row {
        const char* name;
        bool calculatorLine;
        QString figureCaption;
        QString expectedFigure;
        QString expectedFunction;
    };
    // In caption mode, figure entries insert their lettered form. In calculator-line mode the
    // mark-up groups are hidden, and the same captions insert the bare formulas.
    const Row rows[] = {
        {"Caption", false, u"A{(s,t,s+t)}"_qs, u"A{(s,t,s+t)}"_qs, u"f(x)={x^2}"_qs},
        {"CalculatorLine", true, u"A{(s,t,s+t)}"_qs, u"(s,t,s+t)"_qs, u"x^2"_qs},
    };
    for (const Row& row : rows) {
        QLineEdit field;
        MarkupMenu markup(&field, document.get(), {row.calculatorLine, {}});
        const std::unique_ptr<QMenu> menu = markup.Build();
        for (const MarkupGroup& group : MarkupGroups())
            EXPECT_EQ(FindAction(*menu, Q(group.caption))->isVisible(), !row.calculatorLine) << row.name;
        EXPECT_TRUE(FindAction(*menu, kInsert)->isVisible()) << row.name;
        // Three figure entries are listed: P, A and the origin.
        EXPECT_EQ(ActionAt(*menu, {kInsert, kFigures})->menu()->actions().size(), 3) << row.name;
        Trigger(*menu, {kInsert, kFigures, row.figureCaption});
        EXPECT_EQ(field.text(), row.expectedFigure) << row.name;
        field.clear();
        Trigger(*menu, {kInsert, kUserFunctions, u"f(x)={x^2}"_qs});
        EXPECT_EQ(field.text(), row.expectedFunction) << row.name;
    }
}

TEST(MarkupMenuTest, FormulaSubmenusDisabledWithoutItems) {
    TDocument empty;
    for (TPointFunction& figure : empty.PointFunctions) figure.kind = KindEmpty;
    const std::unique_ptr<TDocument> full = DocumentWithFigures();
    struct Row {
        const char* name;
        const TDocument* document;
        bool expected;
    };
    // With no document, or with one where every figure is empty, both insertion submenus are
    // disabled; with items present they are enabled.
    for (const Row& row : {Row{"NoDocument", nullptr, false}, Row{"NoFigures", &empty, false},
                           Row{"Figures", full.get(), true}}) {
        QLineEdit field;
        MarkupMenu markup(&field, row.document);
        const std::unique_ptr<QMenu> menu = markup.Build();
        EXPECT_EQ(ActionAt(*menu, {kInsert, kFigures})->isEnabled(), row.expected) << row.name;
        EXPECT_EQ(ActionAt(*menu, {kInsert, kUserFunctions})->isEnabled(), row.expected) << row.name;
    }
}

TEST(MarkupMenuTest, LongFormulaCaptionIsShortenedButInsertedWhole) {
    TDocument document;
    // A 10000-digit formula containing an &: the action caption is cut to at most 80 characters,
    // yet the inserted text is the whole lettered formula, & included.
    const std::u16string formula = u"(" + std::u16string(10000, u'1') + u"&,0,0)";
    document.PointFunctions[1].kind = KindPoint;
    document.PointFunctions[1].pV.TextType = formula;
    QLineEdit field;
    field.setMaxLength(20000);
    MarkupMenu markup(&field, &document);
    const std::unique_ptr<QMenu> menu = markup.Build();
    const QMenu* figures = ActionAt(*menu, {kInsert, kFigures})->menu();
    ASSERT_FALSE(figures->actions().isEmpty());
    QAction* entry = figures->actions().first();
    EXPECT_LE(entry->text().size(), 80);
    entry->trigger();
    EXPECT_EQ(field.text(), Q(u"P{" + formula + u"}"));
}

TEST(MarkupMenuTest, CalculatorEntryInsertsItsFormula) {
    struct Row {
        const char* name;
        std::function<std::u16string()> calculator;
        bool enabled;
        QString expected;
    };
    // Without a callback the calculator entry is disabled and triggering it changes nothing. A
    // non-empty result replaces the selected b, giving asin(x); an empty result leaves ab
    // unchanged.
    const Row rows[] = {
        {"NoCalculator", {}, false, u"ab"_qs},
        {"Formula", [] { return std::u16string(u"sin(x)"); }, true, u"asin(x)"_qs},
        {"Cancelled", [] { return std::u16string(); }, true, u"ab"_qs},
    };
    for (const Row& row : rows) {
        QLineEdit field(u"ab"_qs);
        field.setSelection(1, 1);
        MarkupMenu markup(&field, nullptr, {false, row.calculator});
        const std::unique_ptr<QMenu> menu = markup.Build();
        QAction* calculator = ActionAt(*menu, {kInsert, Q(markup_caption::kCalculator)});
        ASSERT_NE(calculator, nullptr);
        EXPECT_EQ(calculator->isEnabled(), row.enabled) << row.name;
        calculator->trigger();
        EXPECT_EQ(field.text(), row.expected) << row.name;
    }
}

struct EnablingRow {
    const char* name;
    bool readOnly;
    bool edited;
    bool selection;
    QString clipboard;
    bool undo, cut, copy, paste, markup;
};

TEST(MarkupMenuTest, EditEntriesEnabledAsForAnyEditField) {
    // Undo follows the field's history, cut and copy need a selection, and paste needs clipboard
    // text. Read-only keeps only copy, which still needs the selection, and disables mark-up and
    // the calculator.
    const EnablingRow rows[] = {
        {"Fresh", false, false, false, {}, false, false, false, false, true},
        {"Edited", false, true, false, {}, true, false, false, false, true},
        {"Selection", false, false, true, {}, false, true, true, false, true},
        {"ClipboardText", false, false, false, u"z"_qs, false, false, false, true, true},
        {"ReadOnly", true, true, true, u"z"_qs, false, false, true, false, false},
    };
    for (const EnablingRow& row : rows) {
        // The clipboard is reset for every row, so no earlier row's text can enable paste.
        QApplication::clipboard()->clear();
        if (!row.clipboard.isEmpty()) QApplication::clipboard()->setText(row.clipboard);
        QLineEdit field(u"abc"_qs);
        if (row.edited) field.insert(u"d"_qs);
        if (row.selection) field.setSelection(0, 2);
        field.setReadOnly(row.readOnly);
        // A calculator callback is supplied, so the calculator entry's enabling depends only on
        // the field's state.
        MarkupMenu markup(&field, nullptr, {false, [] { return std::u16string(u"x"); }});
        const std::unique_ptr<QMenu> menu = markup.Build();
        EXPECT_EQ(FindAction(*menu, Q(markup_caption::kUndo))->isEnabled(), row.undo) << row.name;
        EXPECT_EQ(FindAction(*menu, Q(markup_caption::kCut))->isEnabled(), row.cut) << row.name;
        EXPECT_EQ(FindAction(*menu, Q(markup_caption::kCopy))->isEnabled(), row.copy) << row.name;
        EXPECT_EQ(FindAction(*menu, Q(markup_caption::kPaste))->isEnabled(), row.paste) << row.name;
        EXPECT_EQ(ActionAt(*menu, {u"文字書式"_qs, u"太字"_qs})->isEnabled(), row.markup) << row.name;
        EXPECT_EQ(ActionAt(*menu, {kInsert, Q(markup_caption::kCalculator)})->isEnabled(), row.markup) << row.name;
        const QString before = field.text();
        // Firing the <B> entry must change the text exactly when mark-up is enabled, so a disabled
        // entry does nothing even when triggered directly.
        ActionAt(*menu, {u"文字書式"_qs, u"太字"_qs})->trigger();
        EXPECT_EQ(field.text() != before, row.markup) << row.name;
    }
    QApplication::clipboard()->clear();
}

TEST(MarkupMenuTest, EditEntriesActOnTheField) {
    QApplication::clipboard()->clear();
    QLineEdit field(u"abc"_qs);
    MarkupMenu markup(&field, nullptr);
    field.setSelection(0, 1);
    // Cutting a, pasting at the end and undoing all go through the menu's edit entries, with a
    // fresh menu built for each step.
    Trigger(*markup.Build(), {Q(markup_caption::kCut)});
    EXPECT_EQ(field.text(), u"bc"_qs);
    EXPECT_EQ(QApplication::clipboard()->text(), u"a"_qs);
    field.setCursorPosition(2);
    Trigger(*markup.Build(), {Q(markup_caption::kPaste)});
    EXPECT_EQ(field.text(), u"bca"_qs);
    Trigger(*markup.Build(), {Q(markup_caption::kUndo)});
    EXPECT_EQ(field.text(), u"bc"_qs);
    // Clears the clipboard again so its content cannot affect later tests.
    QApplication::clipboard()->clear();
}

TEST(MarkupMenuTest, MenuOutlivingItsFieldDoesNothing) {
    auto field = std::make_unique<QLineEdit>(u"ab"_qs);
    auto* markup = new MarkupMenu(field.get(), nullptr);
    const std::unique_ptr<QMenu> menu = markup->Build();
    // The field is destroyed while the menu still exists; firing a colour entry and paste
    // afterwards must not touch the deleted field, and the test passes by not crashing.
    field.reset();
    Trigger(*menu, {u"文字色"_qs, u"Red"_qs});
    Trigger(*menu, {Q(markup_caption::kPaste)});
}

}  // namespace
}  // namespace vortan
