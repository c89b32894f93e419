#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <string>

#include "dialogs/MarkupField.h"

class QAction;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QTextEdit;

namespace vortan {

class TDocument;
struct MarkupGroup;

struct MarkupMenuOptions {
    // The calculator's input line: the figure and user-function entries insert the bare formula, and the
    // colour, size, style and formula submenus are hidden.
    bool calculatorLine = false;
    // Asks the function calculator for a formula; "" inserts nothing. Without it the entry is disabled.
    std::function<std::u16string()> calculatorFormula;
};

// The pop-up menu that inserts label mark-up, formulas and values around the selection of a text field.
// It becomes the field's context menu and is rebuilt from the document each time it opens. The document
// may be null (no figure or user-function entries) and must outlive the field otherwise.
class MarkupMenu : public QObject {
public:
    MarkupMenu(QLineEdit* field, const TDocument* document, MarkupMenuOptions options = {});
    MarkupMenu(QPlainTextEdit* field, const TDocument* document, MarkupMenuOptions options = {});
    MarkupMenu(QTextEdit* field, const TDocument* document, MarkupMenuOptions options = {});
    ~MarkupMenu() override;

    // A menu showing the field's present state; its entries edit the field while this object lives.
    std::unique_ptr<QMenu> Build() const;

private:
    MarkupMenu(std::unique_ptr<MarkupField> field, const TDocument* document, MarkupMenuOptions options);

    void ShowAt(const QPoint& local);
    void AddMarkupGroup(QMenu& menu, const MarkupGroup& group, bool editable) const;
    void AddFormulaMenu(QMenu& menu, bool editable) const;
    void AddFormulaItems(QMenu& menu, const std::u16string& caption, bool editable, bool figures) const;
    void AddEditActions(QMenu& menu, bool editable) const;
    QAction* AddAction(QMenu& menu, const std::u16string& caption, std::function<void()> run) const;
    void Insert(const MarkupEntry& entry) const;
    void InsertFromCalculator() const;

    std::unique_ptr<MarkupField> field_;
    const TDocument* document_;
    MarkupMenuOptions options_;
};

}  // namespace vortan
