#pragma once

#include <QPoint>
#include <memory>
#include <string>

#include "dialogs/MarkupInsertion.h"

class QLineEdit;
class QPlainTextEdit;
class QTextEdit;
class QWidget;

namespace vortan {

// The edit operations the mark-up menu needs, over the kinds of text field that carry it. A field that has
// been destroyed behaves as an empty read-only one.
class MarkupField {
public:
    virtual ~MarkupField() = default;

    virtual QWidget* Widget() const = 0;
    virtual QPoint ToGlobal(const QPoint& local) const = 0;
    virtual bool IsEditable() const = 0;
    virtual bool HasSelection() const = 0;
    virtual bool CanUndo() const = 0;
    virtual std::u16string SelectedText() const = 0;
    // Replaces the selection as one undoable step and places the caret or selection.
    virtual void Replace(const MarkupReplacement& replacement) = 0;
    virtual void Undo() = 0;
    virtual void Cut() = 0;
    virtual void Copy() = 0;
    virtual void Paste() = 0;
};

std::unique_ptr<MarkupField> MakeMarkupField(QLineEdit* field);
std::unique_ptr<MarkupField> MakeMarkupField(QPlainTextEdit* field);
std::unique_ptr<MarkupField> MakeMarkupField(QTextEdit* field);

}  // namespace vortan
