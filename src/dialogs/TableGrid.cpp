/*
 * Hosts an editable cell grid over a copy of a TCellTable: Open loads the table into grid_, the Qt
 * view edits it through the model and delegate, and Accept writes it back. Cell text goes through
 * input_, which accepts or refuses it, and every accepted change records a snapshot in undo_. Keys
 * reach GridKey from the view and EditorKey from an open editor. Operations that change cells
 * first commit any open editor and back off if its text is refused. A formula strip applies the
 * table formula to the selection, and hooks let the owner supply a calculator, a formula editor
 * and a graph wizard.
 */
#include "dialogs/TableGrid.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelection>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "dialogs/FigurePropertyWidgets.h"
#include "dialogs/TableGridView.h"
#include "notes/TableClipboard.h"
#include "notes/TableTransfer.h"

namespace vortan {

namespace {

// Copies the UTF-16 code units as they are; the size is in code units, not characters.
std::u16string ToU16(const QString& text) {
    return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size()));
}

// Keypad is masked out, so Ctrl alone counts as a command but Ctrl+Shift or Ctrl+Alt does not.
bool IsCommand(Qt::KeyboardModifiers modifiers) {
    return (modifiers & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

}  // namespace

TableGrid::TableGrid(FormulaEnvironment& env, MessageSink& messages, QWidget* parent)
    : QWidget(parent), env_(env), input_(env, messages), grid_(TCellTable::kDefaultRows, TCellTable::kDefaultColumns) {
    BuildPage();
    ConnectDelegate();
    ConnectHeaders();
    // The initial grid is the undo baseline.
    undo_.Record(grid_);
}

TableGrid::~TableGrid() = default;

void TableGrid::BuildPage() {
    strip_ = new FormulaPictureBox(this);
    strip_->setToolTip(QStringLiteral("Table"));
    calculate_ = new QPushButton(QStringLiteral("計算"), this);
    wizard_ = new QPushButton(QStringLiteral("グラフウィザード"), this);
    wizard_->setEnabled(false);
    auto* strip = new QHBoxLayout;
    strip->addWidget(strip_, 1);
    strip->addWidget(calculate_);
    strip->addWidget(wizard_);

    model_ = new TableGridModel(grid_, this);
    view_ = new TableGridTableView(this);
    view_->setModel(model_);
    delegate_ = new TableCellDelegate(view_);
    view_->setItemDelegate(delegate_);
    view_->setContextMenuPolicy(Qt::CustomContextMenu);
    view_->keyHandler = [this](int key, Qt::KeyboardModifiers modifiers) { return GridKey(key, modifiers); };

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(strip);
    layout->addWidget(view_, 1);

    connect(strip_, &FormulaPictureBox::clicked, this, [this] { EditTableFormula(); });
    connect(calculate_, &QPushButton::clicked, this, [this] { ApplyFormula(); });
    connect(wizard_, &QPushButton::clicked, this, [this] {
        if (hooks_.graphWizard) hooks_.graphWizard();
    });
    connect(view_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu* menu = BuildContextMenu(this);
        menu->exec(view_->viewport()->mapToGlobal(at));
        // A fresh menu is built for each request and freed after exec returns.
        menu->deleteLater();
    });
}

void TableGrid::ConnectDelegate() {
    delegate_->editingStarted = [this](const QModelIndex& index) {
        editRow_ = index.row() + 1;
        editColumn_ = index.column() + 1;
        // When a refused cell is reopened, the text from before the first attempt is kept, so
        // Escape still restores it.
        if (!reopening_) editStartText_ = grid_.Text(editRow_, editColumn_);
        reopening_ = false;
    };
    delegate_->keyHandler = [this](QWidget* editor, int key, Qt::KeyboardModifiers modifiers) {
        return EditorKey(editor, key, modifiers);
    };
    delegate_->commit = [this](QWidget* editor, const QModelIndex& index) { EditorCommittedByFocus(editor, index); };
    delegate_->doubleClick = [this](QWidget* editor) { EditInCalculator(editor); };
}

void TableGrid::ConnectHeaders() {
    // A dragged row or column moves its data; the headers keep their order, so they read 1, 2, ... again.
    QHeaderView* columns = view_->horizontalHeader();
    QHeaderView* rows = view_->verticalHeader();
    columns->setSectionsMovable(true);
    rows->setSectionsMovable(true);
    connect(columns, &QHeaderView::sectionMoved, this, [this, columns](int, int from, int to) {
        // The blocker stops moveSection from firing sectionMoved again; the 0-based visual indices
        // become 1-based grid positions.
        const QSignalBlocker block(columns);
        columns->moveSection(to, from);
        MoveColumn(from + 1, to + 1);
    });
    connect(rows, &QHeaderView::sectionMoved, this, [this, rows](int, int from, int to) {
        const QSignalBlocker block(rows);
        rows->moveSection(to, from);
        MoveRow(from + 1, to + 1);
    });
}

void TableGrid::SetHooks(Hooks hooks) {
    hooks_ = std::move(hooks);
    // The wizard button works only while a graphWizard hook is set.
    wizard_->setEnabled(static_cast<bool>(hooks_.graphWizard));
}

void TableGrid::Open(const TCellTable& table, int currentRow, int currentColumn, bool largeDisplay) {
    scale_ = largeDisplay ? 2.0 : 1.0;
    // Loading resets the model, the formula, the column widths and the undo history; the current
    // cell is clamped into the grid, so row 0 becomes 1.
    grid_ = GridFromTable(table);
    model_->Reset();
    formula_ = table.formula;
    strip_->SetFormula(formula_.DispType);
    ApplyLayout(table);
    const int row = std::clamp(currentRow, 1, grid_.Rows());
    const int column = std::clamp(currentColumn, 1, grid_.Columns());
    view_->setCurrentIndex(model_->index(row - 1, column - 1));
    undo_.Clear();
    undo_.Record(grid_);
    // Marks the table as changed, so the next Accept reports a change even if WriteGridToTable
    // does not.
    tableChanged_ = true;
}

void TableGrid::ApplyLayout(const TCellTable& table) {
    for (int column = 1; column <= grid_.Columns(); ++column) {
        const auto stored = static_cast<std::size_t>(column);
        // columnWidths is indexed from 1; a missing entry uses the default width, and scale_
        // doubles the widths for the large display.
        const int width = stored < table.columnWidths.size() ? table.columnWidths[stored] : TCellTable::kDefaultColumnWidth;
        view_->setColumnWidth(column - 1, static_cast<int>(width * scale_));
    }
    // Rows fit the font height plus 8 pixels.
    view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() + 8);
    view_->verticalHeader()->setMinimumSectionSize(view_->fontMetrics().height() + 8);
}

bool TableGrid::Accept(TCellTable& table) {
    // An open editor's text is committed without error messages before the grid is written.
    CommitEditing();
    const bool written = WriteGridToTable(grid_, table);
    table.formula = formula_;
    const bool changed = written || tableChanged_;
    // The flag is reset, so a second Accept reports only what WriteGridToTable finds.
    tableChanged_ = false;
    return changed;
}

void TableGrid::StoreLayout(TCellTable& table, int& currentRow, int& currentColumn) const {
    // Only columns that already have a slot are stored, and unscaled: 160 pixels on the large
    // display store 80.
    for (int column = 1; column <= grid_.Columns() && column < static_cast<int>(table.columnWidths.size()); ++column)
        table.columnWidths[static_cast<std::size_t>(column)] = static_cast<int>(view_->columnWidth(column - 1) / scale_);
    const QModelIndex current = view_->currentIndex();
    currentRow = current.isValid() ? current.row() + 1 : 1;
    currentColumn = current.isValid() ? current.column() + 1 : 1;
}

bool TableGrid::CommitText(int row, int column, const QString& text, bool showErrors) {
    // The view is refreshed whether or not the entry was accepted; only an accepted entry adds an
    // undo snapshot.
    const bool accepted = Accepted(input_.Commit(grid_, row, column, ToU16(text), showErrors));
    model_->Refresh();
    if (accepted) Changed();
    return accepted;
}

void TableGrid::Changed() {
    undo_.Record(grid_);
}

bool TableGrid::CommitEditing() {
    auto* editor = qobject_cast<QLineEdit*>(view_->Editor());
    // No open editor counts as success; on refusal the editor stays open and false is returned.
    if (!editor) return true;
    if (!CommitText(editRow_, editColumn_, editor->text(), false)) return false;
    delegate_->Close(editor);
    return true;
}

bool TableGrid::EditorKey(QWidget* editor, int key, Qt::KeyboardModifiers modifiers) {
    if (key == Qt::Key_Escape) {
        // Escape restores the text from when editing began and closes without committing.
        grid_.SetText(editRow_, editColumn_, editStartText_);
        model_->Refresh();
        delegate_->Close(editor);
        return true;
    }
    int rowStep = 0;
    int columnStep = 0;
    switch (key) {
    case Qt::Key_Tab: columnStep = 1; break;
    case Qt::Key_Backtab: columnStep = -1; break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down: rowStep = 1; break;
    case Qt::Key_Up: rowStep = -1; break;
    default: return false;
    }
    // Ctrl or Alt with these keys returns false without committing; Shift is let through, so
    // Backtab still commits and moves.
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier)) return false;
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line) return true;
    // Enter and Tab commit with messages shown; only accepted text closes the editor and moves the
    // current cell.
    if (!CommitText(editRow_, editColumn_, line->text(), true)) {
        // A message about the refusal took the focus; the text is waiting for correction.
        line->window()->activateWindow();
        line->setFocus();
        return true;
    }
    delegate_->Close(editor);
    MoveCurrent(rowStep, columnStep);
    return true;
}

void TableGrid::EditorCommittedByFocus(QWidget* editor, const QModelIndex& index) {
    auto* line = qobject_cast<QLineEdit*>(editor);
    // Focus loss commits silently; a refused entry reopens the cell.
    if (!line || CommitText(index.row() + 1, index.column() + 1, line->text(), false)) return;
    // A refused entry takes the cursor back to its cell for correction.
    QTimer::singleShot(0, this, [this, row = index.row(), column = index.column()] {
        const QModelIndex cell = model_->index(row, column);
        view_->setCurrentIndex(cell);
        reopening_ = true;
        view_->edit(cell);
        reopening_ = false;
    });
}

void TableGrid::MoveCurrent(int rowStep, int columnStep) {
    const QModelIndex current = view_->currentIndex();
    if (!current.isValid()) return;
    // Steps are clamped at the grid edges, so Enter in the last row leaves the row unchanged.
    const int row = std::clamp(current.row() + rowStep, 0, grid_.Rows() - 1);
    const int column = std::clamp(current.column() + columnStep, 0, grid_.Columns() - 1);
    view_->setCurrentIndex(model_->index(row, column));
}

bool TableGrid::GridKey(int key, Qt::KeyboardModifiers modifiers) {
    if (IsCommand(modifiers)) {
        switch (key) {
        case Qt::Key_C: Copy(); return true;
        case Qt::Key_X: Cut(); return true;
        case Qt::Key_V: Paste(); return true;
        case Qt::Key_A: SelectAllCells(); return true;
        case Qt::Key_Z: Undo(); return true;
        default: return false;
        }
    }
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier)) return false;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F2:
        view_->edit(view_->currentIndex());
        return true;
    case Qt::Key_Delete:
        DeleteSelection();
        return true;
    default:
        return false;
    }
}

void TableGrid::EditInCalculator(QWidget* editor) {
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line || !hooks_.editCellText) return;
    const int row = editRow_;
    const int column = editColumn_;
    // The hook gets the editor, the cell and four operands: row 1 of this column, then columns 3,
    // 2 and 1 of this row; when it returns false nothing is committed.
    if (!hooks_.editCellText(line, row, column, grid_.Operand(1, column), grid_.Operand(row, 3),
                             grid_.Operand(row, 2), grid_.Operand(row, 1)))
        return;
    if (CommitText(row, column, line->text(), true)) delegate_->Close(editor);
}

void TableGrid::EditTableFormula() {
    // A formula change only refreshes the strip; grid cells change only when 計算 applies it.
    if (!hooks_.editTableFormula || !hooks_.editTableFormula(formula_, strip_)) return;
    strip_->SetFormula(formula_.DispType);
}

GridSelection TableGrid::Selection() const {
    const QItemSelection selection = view_->selectionModel()->selection();
    const QModelIndex current = view_->currentIndex();
    // With nothing selected, the area is the current cell, or cell 1,1 when there is no current
    // cell.
    if (selection.isEmpty()) {
        const int row = current.isValid() ? current.row() + 1 : 1;
        const int column = current.isValid() ? current.column() + 1 : 1;
        return {row, column, row, column};
    }
    // Starts inverted, with top and left at the grid's far edge and bottom and right at 1, so the
    // first range sets all four; the result is the bounding box of every range, e.g. rows 2–3 of
    // column 1 plus cell (5,4) give rows 2–5, columns 1–4.
    GridSelection area{grid_.Rows(), grid_.Columns(), 1, 1};
    for (const QItemSelectionRange& range : selection) {
        area.top = std::min(area.top, range.top() + 1);
        area.left = std::min(area.left, range.left() + 1);
        area.bottom = std::max(area.bottom, range.bottom() + 1);
        area.right = std::max(area.right, range.right() + 1);
    }
    return grid_.Limited(area);
}

void TableGrid::Select(const GridSelection& wanted) {
    const GridSelection area = grid_.Limited(wanted);
    const QModelIndex topLeft = model_->index(area.top - 1, area.left - 1);
    // The current index moves to the top-left cell without changing the selection, which is then
    // replaced.
    view_->selectionModel()->setCurrentIndex(topLeft, QItemSelectionModel::NoUpdate);
    view_->selectionModel()->select(QItemSelection(topLeft, model_->index(area.bottom - 1, area.right - 1)),
                                    QItemSelectionModel::ClearAndSelect);
}

void TableGrid::ApplyFormula() {
    if (!CommitEditing()) return;
    const GridSelection area = Selection();
    if (!vortan::ApplyTableFormula(grid_, formula_, area, env_)) return;
    model_->Refresh();
    // The selection moves down one row for the next apply unless it already reaches the last row:
    // rows 2–4 of 10 become rows 3–5.
    const int step = area.bottom < grid_.Rows() ? 1 : 0;
    Select({area.top + step, area.left, area.bottom + step, area.right});
    Changed();
}

void TableGrid::Undo() {
    // The pending editor text is committed, adding its own snapshot, before undoing; a refused
    // entry cancels the undo.
    if (!CommitEditing()) return;
    if (undo_.Undo(grid_, input_)) model_->Refresh();
}

void TableGrid::Copy() {
    const std::u16string text = SelectionText(grid_, Selection());
    QApplication::clipboard()->setText(QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())));
}

void TableGrid::Cut() {
    Copy();
    DeleteSelection();
}

void TableGrid::Paste() {
    // Pasting starts at the selection's top-left cell; PasteText decides how far it spreads.
    if (!CommitEditing()) return;
    const QString text = QApplication::clipboard()->text();
    if (text.isEmpty()) return;
    const GridSelection area = Selection();
    const std::u16string pasted = ToU16(text);
    PasteText(grid_, area.top, area.left, pasted, input_);
    model_->Refresh();
    Changed();
}

void TableGrid::DeleteSelection() {
    // Each range is cleared on its own, so cells lying between disjoint ranges are kept.
    for (const QItemSelectionRange& range : view_->selectionModel()->selection())
        grid_.Clear({range.top() + 1, range.left() + 1, range.bottom() + 1, range.right() + 1});
    // With no selection, the current cell is cleared. An undo snapshot is recorded even when
    // nothing changed.
    if (view_->selectionModel()->selection().isEmpty()) grid_.Clear(Selection());
    model_->Refresh();
    Changed();
}

void TableGrid::SelectAllCells() {
    Select({1, 1, grid_.Rows(), grid_.Columns()});
}

QMenu* TableGrid::BuildContextMenu(QWidget* parent) {
    auto* menu = new QMenu(parent);
    menu->addAction(QStringLiteral("元に戻す"), this, [this] { Undo(); });
    menu->addAction(QStringLiteral("切り取り"), this, [this] { Cut(); });
    menu->addAction(QStringLiteral("コピー"), this, [this] { Copy(); });
    QAction* paste = menu->addAction(QStringLiteral("貼り付け"), this, [this] { Paste(); });
    // Paste is enabled only while the clipboard holds text.
    paste->setEnabled(!QApplication::clipboard()->text().isEmpty());
    return menu;
}

void TableGrid::MoveColumn(int from, int to) {
    // Any open editor is committed first; a refused entry cancels the move, although the header
    // was already put back.
    if (!CommitEditing()) return;
    std::vector<int> widths;
    for (int column = 0; column < grid_.Columns(); ++column) widths.push_back(view_->columnWidth(column));
    // The widths follow the moved column: from 2 to 4 turns w1 w2 w3 w4 w5 into w1 w3 w4 w2 w5,
    // and from 4 to 2 gives w1 w4 w2 w3 w5.
    const auto first = widths.begin() + std::min(from, to) - 1;
    const auto last = widths.begin() + std::max(from, to);
    if (from < to) std::rotate(first, first + 1, last);
    else std::rotate(first, last - 1, last);
    for (int column = 0; column < grid_.Columns(); ++column) view_->setColumnWidth(column, widths[column]);
    grid_.MoveColumn(from, to);
    model_->Refresh();
    Changed();
}

void TableGrid::MoveRow(int from, int to) {
    if (!CommitEditing()) return;
    grid_.MoveRow(from, to);
    model_->Refresh();
    Changed();
}

}  // namespace vortan
