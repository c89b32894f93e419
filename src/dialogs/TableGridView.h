#pragma once

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTableView>
#include <functional>

#include "notes/TableGridTexts.h"

namespace vortan {

// The grid's data cells as a Qt model: model row r and column c show data cell (r + 1, c + 1).
// Editing goes through `commit`, which interprets the text and may change other cells.
class TableGridModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TableGridModel(TableGridTexts& grid, QObject* parent = nullptr) : QAbstractTableModel(parent), grid_(grid) {}

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : grid_.Rows(); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : grid_.Columns(); }
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The grid's texts changed from outside the model.
    void Refresh();
    // The grid itself was replaced (another size).
    void Reset();

private:
    TableGridTexts& grid_;
};

// The header of the grid: numbers, with the role letters in italic Times New Roman beside
// them — "x", "y", "z" above columns 1-3, "w" beside row 1.
class TableHeaderView final : public QHeaderView {
    Q_OBJECT
public:
    explicit TableHeaderView(Qt::Orientation orientation, QWidget* parent = nullptr);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
};

// The line editor of a cell. Keys that end or move the editing, and a double click, go
// to the grid page first through `keyHandler` / `doubleClick`.
class TableCellDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // True when the key was handled (the editor then gets nothing).
    std::function<bool(QWidget* editor, int key, Qt::KeyboardModifiers modifiers)> keyHandler;
    std::function<void(QWidget* editor)> doubleClick;
    // The editor's text reached the model (focus moved away): commit it.
    std::function<void(QWidget* editor, const QModelIndex& index)> commit;
    // An editor opened on the cell.
    std::function<void(const QModelIndex& index)> editingStarted;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

    // Ends the editing without writing the editor's text to the model.
    void Close(QWidget* editor) { emit closeEditor(editor, NoHint); }

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
};

// The table view: keys outside editing go to `keyHandler` first; the corner shows "j" and
// "l" split by a diagonal line.
class TableGridTableView final : public QTableView {
    Q_OBJECT
public:
    explicit TableGridTableView(QWidget* parent = nullptr);

    std::function<bool(int key, Qt::KeyboardModifiers modifiers)> keyHandler;
    // The editor that is open, or null.
    QWidget* Editor() const;
    bool Editing() const { return state() == EditingState; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    void PaintCorner(QWidget* corner) const;
};

}  // namespace vortan
