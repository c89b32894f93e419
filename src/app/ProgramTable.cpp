/*
 * Connects the note editor's table page to the document. AddTo installs four editor hooks: one
 * creates a TableGrid opened on the document's table and current cell, and the others apply the
 * grid, report whether it holds content and store its layout on close. Accept copies the grid into
 * the document's table, reports Cells and CellsP as changed, marks the document modified and
 * redraws. RunWizard checks for a free figure slot and commits pending edits, runs the graph
 * wizard on the selection, then accepts the grid before opening the new figure.
 */
#include "app/ProgramTable.h"

#include <QLineEdit>

#include "dialogs/CalcForm.h"
#include "dialogs/GraphWizard.h"
#include "dialogs/TableGrid.h"
#include "formula/TokenTable.h"
#include "notes/GraphWizardFigure.h"
#include "session/Session.h"

namespace vortan {

namespace {

// Null when the page is not a TableGrid, so each hook below does nothing for other pages.
TableGrid* GridOf(QWidget* page) { return qobject_cast<TableGrid*>(page); }

}  // namespace

ProgramTable::ProgramTable(Session& session, TCalcForm* calculator, Hooks hooks)
    : session_(session), calculator_(calculator), hooks_(std::move(hooks)) {}

void ProgramTable::AddTo(NoteEditor::Hooks& editor) {
    editor.makeTablePage = [this](QWidget* parent) -> QWidget* {
        auto* grid = new TableGrid(session_.env, session_.messages, parent);
        TableGrid::Hooks hooks;
        hooks.editTableFormula = [this](TVortanfunction& formula, QWidget* picture) {
            // The calculator is held through a QPointer, so once it is destroyed both editing
            // hooks report false.
            if (!calculator_) return false;
            // The caret starts after the existing formula text, e.g. a formula of 5 characters
            // gives caret 5.
            const int caret = static_cast<int>(formula.TextType.size());
            return calculator_->SetFunction(QStringLiteral("Table"), 16, caret, QColor(Qt::lightGray), kModeCalculator,
                                            formula, QFont(), picture);
        };
        hooks.editCellText = [this](QLineEdit* field, int row, int column, const TValue& w, const TValue& z,
                                    const TValue& y, const TValue& x) {
            if (!calculator_) return false;
            // The caption names the edited cell, e.g. row 2, column 3 gives Cells(2,3).
            const QString caption = QStringLiteral("Cells(%1,%2)").arg(row).arg(column);
            return calculator_->SetTextFunction(caption, field->font(), QColor(Qt::lightGray), field, w, z, y, x);
        };
        // The grid is captured by pointer; the hook lives inside the grid, so it cannot outlive
        // it.
        hooks.graphWizard = [this, grid] { RunWizard(*grid); };
        grid->SetHooks(std::move(hooks));
        const TCellTable& table = session_.doc.table;
        grid->Open(table, table.currentRow, table.currentColumn, hooks_.largeDisplay);
        return grid;
    };
    editor.applyTablePage = [this](QWidget* page) {
        if (TableGrid* grid = GridOf(page)) Accept(*grid);
    };
    editor.tableHasContent = [](QWidget* page) {
        const TableGrid* grid = GridOf(page);
        return grid != nullptr && grid->HasContent();
    };
    editor.closeTablePage = [this](QWidget* page) {
        const TableGrid* grid = GridOf(page);
        TCellTable& table = session_.doc.table;
        // The current row and column are written back into the document's table, which the next
        // opening of the page reads.
        if (grid) grid->StoreLayout(table, table.currentRow, table.currentColumn);
    };
}

bool ProgramTable::Accept(TableGrid& grid) {
    if (!grid.Accept(session_.doc.table)) return false;
    // Both cell names are reported so anything watching either name sees the new contents.
    session_.doc.Observer().NameChanged(tok::Cells);
    session_.doc.Observer().NameChanged(tok::CellsP);
    session_.doc.DocumentModified = true;
    if (hooks_.redraw) hooks_.redraw();
    return true;
}

void ProgramTable::RunWizard(TableGrid& grid) {
    if (!HasFreeFigureSlot(session_.doc)) {
        session_.messages.ShowMessage(kNoFreeFigureSlot, MessageKind::Error);
        return;
    }
    // A cell still being edited must reach the grid before the wizard reads its texts; if
    // committing fails the wizard does not open.
    if (!grid.CommitEditing()) return;
    QWidget* editor = grid.window();
    TGwizard1 wizard(session_.doc, session_.env, session_.messages, grid.Selection(), grid.Texts().Rows(), editor);
    wizard.move(editor->geometry().topLeft() + QPoint(-50, 20));
    const int slot = wizard.Run();
    // Slot 0 means the wizard made no figure.
    if (slot == 0) return;
    // The figure reads the table, so the table must hold what the grid shows; a table that
    // did not change still needs a redraw for the new figure.
    if (!Accept(grid) && hooks_.redraw) hooks_.redraw();
    if (hooks_.openFigure) hooks_.openFigure(slot);
}

}  // namespace vortan
