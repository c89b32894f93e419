#pragma once

#include <QWidget>
#include <functional>

#include "document/CellTable.h"
#include "formula/Environment.h"
#include "formula/Formula.h"
#include "formula/Messages.h"
#include "notes/TableEditing.h"
#include "notes/TableGridTexts.h"
#include "notes/TableGridUndo.h"

class QLineEdit;
class QMenu;
class QModelIndex;
class QPushButton;

namespace vortan {

class FormulaPictureBox;
class TableCellDelegate;
class TableGridModel;
class TableGridTableView;

// The table page of the note editor: the grid of cells with its own undo and clipboard
// exchange, and the strip with the table formula, which fills the selected cells.
class TableGrid final : public QWidget {
    Q_OBJECT
public:
    struct Hooks {
        // Edits the table formula (the calculator under the caption "Table"); true when it was sent.
        std::function<bool(TVortanfunction& formula, QWidget* picture)> editTableFormula;
        // Edits the text of the cell (row, column) in `field` with the calculator, which evaluates with
        // the cell's w, z, y, x; true when a result was sent into the field.
        std::function<bool(QLineEdit* field, int row, int column, const TValue& w, const TValue& z, const TValue& y,
                           const TValue& x)>
            editCellText;
        // The graph wizard; its button is disabled while this is null.
        std::function<void()> graphWizard;
    };

    TableGrid(FormulaEnvironment& env, MessageSink& messages, QWidget* parent = nullptr);
    ~TableGrid() override;

    void SetHooks(Hooks hooks);

    // Copies the table into the grid; the current cell is limited to the table. Large display doubles widths.
    void Open(const TCellTable& table, int currentRow, int currentColumn, bool largeDisplay);
    // Interprets the text being edited, then writes the grid and the table formula into the table.
    // True when the table counts as changed (always after opening, until the first accept).
    bool Accept(TCellTable& table);
    // What closing keeps: the column widths in units before display scaling and the current cell.
    void StoreLayout(TCellTable& table, int& currentRow, int& currentColumn) const;

    // Commits the open editor; false when the entry was refused (the editor then stays open).
    bool CommitEditing();
    void ApplyFormula();
    void Undo();
    void Copy();
    void Cut();
    void Paste();
    void DeleteSelection();
    void SelectAllCells();
    // The pop-up menu of the grid, built for the present clipboard.
    QMenu* BuildContextMenu(QWidget* parent);

    const TableGridTexts& Texts() const { return grid_; }
    bool HasContent() const { return grid_.HasText(); }
    const TVortanfunction& Formula() const { return formula_; }
    TableGridTableView* View() const { return view_; }
    FormulaPictureBox* FormulaStrip() const { return strip_; }
    QPushButton* CalculateButton() const { return calculate_; }
    QPushButton* WizardButton() const { return wizard_; }
    std::size_t UndoSteps() const { return undo_.Count(); }
    // The selection as data cells (rows and columns from 1); the current cell when nothing is selected.
    GridSelection Selection() const;
    void Select(const GridSelection& area);

private:
    void BuildPage();
    void ConnectDelegate();
    void ConnectHeaders();
    bool CommitText(int row, int column, const QString& text, bool showErrors);
    void Changed();
    bool EditorKey(QWidget* editor, int key, Qt::KeyboardModifiers modifiers);
    bool GridKey(int key, Qt::KeyboardModifiers modifiers);
    void MoveCurrent(int rowStep, int columnStep);
    void EditorCommittedByFocus(QWidget* editor, const QModelIndex& index);
    void EditInCalculator(QWidget* editor);
    void EditTableFormula();
    void MoveColumn(int from, int to);
    void MoveRow(int from, int to);
    void ApplyLayout(const TCellTable& table);

    FormulaEnvironment& env_;
    TableCellInput input_;
    TableGridTexts grid_;
    TableGridUndo undo_;
    TVortanfunction formula_;
    Hooks hooks_;
    double scale_ = 1.0;
    bool tableChanged_ = false;
    int editRow_ = 0;
    int editColumn_ = 0;
    std::u16string editStartText_;
    bool reopening_ = false;

    TableGridModel* model_ = nullptr;
    TableGridTableView* view_ = nullptr;
    TableCellDelegate* delegate_ = nullptr;
    FormulaPictureBox* strip_ = nullptr;
    QPushButton* calculate_ = nullptr;
    QPushButton* wizard_ = nullptr;
};

}  // namespace vortan
