/*
 * Adapts QLineEdit, QPlainTextEdit and QTextEdit to the MarkupField interface. Each adapter holds
 * its widget through a QPointer and checks it first in every method. A destroyed widget gives
 * false, an empty string or an unchanged point, and edits then do nothing. Replace inserts the
 * text over the selection or at the caret. It then places the caret and an optional selection at
 * offsets counted from where the insertion began. The MakeMarkupField overloads choose the adapter
 * by widget type.
 */
#include "dialogs/MarkupField.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>
#include <climits>

namespace vortan {

namespace {

// Clamps the size_t offset to INT_MAX / 2 so adding it to a cursor position of ordinary size stays
// within int.
int Position(std::size_t offset) { return static_cast<int>(std::min<std::size_t>(offset, INT_MAX / 2)); }

class LineEditField final : public MarkupField {
public:
    explicit LineEditField(QLineEdit* field) : field_(field) {}

    QWidget* Widget() const override { return field_; }
    QPoint ToGlobal(const QPoint& local) const override { return field_ ? field_->mapToGlobal(local) : local; }
    bool IsEditable() const override { return field_ && !field_->isReadOnly(); }
    bool HasSelection() const override { return field_ && field_->hasSelectedText(); }
    // IsEditable already checks field_, so the dereference after it only happens on a live widget.
    bool CanUndo() const override { return IsEditable() && field_->isUndoAvailable(); }
    std::u16string SelectedText() const override { return field_ ? field_->selectedText().toStdU16String() : u""; }

    void Replace(const MarkupReplacement& replacement) override {
        if (!IsEditable()) return;
        // The start is captured before insert, which replaces the selection and moves the cursor.
        const int start = field_->hasSelectedText() ? field_->selectionStart() : field_->cursorPosition();
        field_->insert(QString::fromStdU16String(replacement.text));
        // Offsets are within the inserted text: inserting "<B></B>" at 5 with caret 3 puts the
        // cursor at 8, between the tags.
        const int caret = start + Position(replacement.caret);
        if (replacement.selectionLength > 0)
            field_->setSelection(caret, Position(replacement.selectionLength));
        else
            field_->setCursorPosition(caret);
    }

    void Undo() override {
        if (field_) field_->undo();
    }
    void Cut() override {
        if (field_) field_->cut();
    }
    void Copy() override {
        if (field_) field_->copy();
    }
    void Paste() override {
        if (field_) field_->paste();
    }

private:
    QPointer<QLineEdit> field_;
};

// QPlainTextEdit and QTextEdit share the cursor interface but no base class that has it.
template <class Edit>
class TextEditField final : public MarkupField {
public:
    explicit TextEditField(Edit* field) : field_(field) {}

    QWidget* Widget() const override { return field_; }
    QPoint ToGlobal(const QPoint& local) const override {
        // Local points are taken relative to the viewport, the coordinates these scroll-area
        // editors report positions in.
        return field_ ? field_->viewport()->mapToGlobal(local) : local;
    }
    bool IsEditable() const override { return field_ && !field_->isReadOnly(); }
    bool HasSelection() const override { return field_ && field_->textCursor().hasSelection(); }
    bool CanUndo() const override { return IsEditable() && field_->document()->isUndoAvailable(); }

    std::u16string SelectedText() const override {
        if (!field_) return {};
        QString text = field_->textCursor().selectedText();
        // The cursor's selected text marks breaks with paragraph and line separators, which are
        // turned into plain newlines here.
        text.replace(QChar::ParagraphSeparator, u'\n');
        text.replace(QChar::LineSeparator, u'\n');
        return text.toStdU16String();
    }

    void Replace(const MarkupReplacement& replacement) override {
        if (!IsEditable()) return;
        QTextCursor cursor = field_->textCursor();
        // With no selection, selectionStart equals the cursor position, so one path covers both
        // cases.
        const int start = cursor.selectionStart();
        cursor.insertText(QString::fromStdU16String(replacement.text));
        const int end = cursor.position();
        // The caret and selection end are clamped to the end of the inserted text, e.g. caret 10
        // after 7 characters inserted at 5 lands at 12.
        const int caret = std::min(start + Position(replacement.caret), end);
        // Moving without KeepAnchor collapses the cursor before the optional selection is extended
        // from it.
        cursor.setPosition(caret);
        if (replacement.selectionLength > 0)
            cursor.setPosition(std::min(caret + Position(replacement.selectionLength), end), QTextCursor::KeepAnchor);
        // textCursor() returns a copy, so the new caret and selection show only once it is set
        // back on the widget.
        field_->setTextCursor(cursor);
    }

    void Undo() override {
        if (field_) field_->undo();
    }
    void Cut() override {
        if (field_) field_->cut();
    }
    void Copy() override {
        if (field_) field_->copy();
    }
    void Paste() override {
        if (field_) field_->paste();
    }

private:
    QPointer<Edit> field_;
};

}  // namespace

// The adapter only tracks the widget through QPointer and does not own it.
std::unique_ptr<MarkupField> MakeMarkupField(QLineEdit* field) { return std::make_unique<LineEditField>(field); }

std::unique_ptr<MarkupField> MakeMarkupField(QPlainTextEdit* field) {
    return std::make_unique<TextEditField<QPlainTextEdit>>(field);
}

std::unique_ptr<MarkupField> MakeMarkupField(QTextEdit* field) {
    return std::make_unique<TextEditField<QTextEdit>>(field);
}

}  // namespace vortan
