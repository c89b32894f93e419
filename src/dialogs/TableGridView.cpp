/*
 * The Qt side of the table grid: a model that shows the grid's texts, headers that add role
 * letters, a cell delegate that hands keys, double clicks and commits to callbacks, and a view
 * with its own key hook and corner drawing. The view asks the model for text, but finished edits
 * never pass through the model: the delegate gives them to `commit`, and whoever changed the texts
 * then calls Refresh, or Reset when the size changed. Every callback is optional; while one is
 * null, Qt's default behaviour applies.
 */
#include "dialogs/TableGridView.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyleOptionHeader>

#include "formula/TextCodec.h"

namespace vortan {

namespace {

// Passes the explicit length, so the text need not end in a null unit.
QString ToQString(const std::u16string& text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// One point larger than the header font, and italic; when the base font is sized in pixels,
// pointSizeF is not positive and 10 points is used instead.
QFont RoleFont(const QFont& base) {
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSizeF(base.pointSizeF() > 0 ? base.pointSizeF() + 1 : 10);
    font.setItalic(true);
    return font;
}

// The role letter of a header section: "x", "y", "z" above the first three columns, "w" beside the first row.
QString RoleLetter(Qt::Orientation orientation, int logicalIndex) {
    // Sections count from 0, so section 0 is data row 1 or data column 1; every other section gets
    // an empty string, and paintSection then draws only the number.
    if (orientation == Qt::Vertical) return logicalIndex == 0 ? QStringLiteral("w") : QString();
    static const char* const letters[] = {"x", "y", "z"};
    return logicalIndex >= 0 && logicalIndex < 3 ? QString::fromLatin1(letters[logicalIndex]) : QString();
}

}  // namespace

// Model row r and column c read data cell (r + 1, c + 1), e.g. index (0, 2) reads cell (1, 3); the
// edit role is trimmed, so an editor opens without surrounding white space while the display shows
// the text as stored.
QVariant TableGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    const std::u16string& text = grid_.Text(index.row() + 1, index.column() + 1);
    return ToQString(role == Qt::EditRole ? TrimWhiteSpace(text) : text);
}

QVariant TableGridModel::headerData(int section, Qt::Orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    return QString::number(section + 1);
}

// There is no setData, so edits reach the texts only through the delegate's commit callback.
Qt::ItemFlags TableGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

// Keeps the model's shape; the guard skips dataChanged for a grid without cells, where index(-1,
// -1) would be invalid.
void TableGridModel::Refresh() {
    if (grid_.Rows() > 0 && grid_.Columns() > 0)
        emit dataChanged(index(0, 0), index(grid_.Rows() - 1, grid_.Columns() - 1));
    emit headerDataChanged(Qt::Horizontal, 0, grid_.Columns() - 1);
    emit headerDataChanged(Qt::Vertical, 0, grid_.Rows() - 1);
}

// The grid is held by reference and already has its new size, so an empty reset pair is enough for
// views to requery the counts and drop their indexes.
void TableGridModel::Reset() {
    beginResetModel();
    endResetModel();
}

// Clicking a section selects its row or column, and sections of the selection are drawn
// highlighted.
TableHeaderView::TableHeaderView(Qt::Orientation orientation, QWidget* parent) : QHeaderView(orientation, parent) {
    setSectionsClickable(true);
    setHighlightSections(true);
}

void TableHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    // The style's header drawing leaves the painter clipped to nothing.
    painter->save();
    QHeaderView::paintSection(painter, rect, logicalIndex);
    painter->restore();
    // Drawn after the restore so the letter gets an unclipped painter, right-aligned inside the
    // section.
    const QString letter = RoleLetter(orientation(), logicalIndex);
    if (letter.isEmpty()) return;
    painter->save();
    painter->setFont(RoleFont(font()));
    painter->setPen(palette().color(QPalette::ButtonText));
    painter->drawText(rect.adjusted(3, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter, letter);
    painter->restore();
}

QWidget* TableCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const {
    // The callback runs after the base class has created the editor, so it learns which cell an
    // editor opened on before any key reaches it.
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (editingStarted) editingStarted(index);
    return editor;
}

void TableCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line) return QStyledItemDelegate::setEditorData(editor, index);
    // An open editor keeps what was typed when the grid is refreshed around it.
    if (line->text().isEmpty()) line->setText(index.data(Qt::EditRole).toString());
}

void TableCellDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const {
    // Replaces the write into the model; with no callback set, the edited text is dropped.
    if (commit) commit(editor, index);
}

bool TableCellDelegate::eventFilter(QObject* object, QEvent* event) {
    auto* editor = qobject_cast<QWidget*>(object);
    if (editor && event->type() == QEvent::KeyPress && keyHandler) {
        auto* key = static_cast<QKeyEvent*>(event);
        // A key the handler reports as handled is swallowed; otherwise the base filter still does
        // Tab, Enter, Escape and commit on focus loss.
        if (keyHandler(editor, key->key(), key->modifiers())) return true;
    }
    if (editor && event->type() == QEvent::MouseButtonDblClick && doubleClick) {
        doubleClick(editor);
        // A double click inside the editor never reaches the editor while the callback is set.
        return true;
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

TableGridTableView::TableGridTableView(QWidget* parent) : QTableView(parent) {
    setHorizontalHeader(new TableHeaderView(Qt::Horizontal, this));
    setVerticalHeader(new TableHeaderView(Qt::Vertical, this));
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Editing starts on a double click, on the edit key or on any typed key.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setCornerButtonEnabled(true);
    // The first button child is taken to be the corner button; only its paint events are filtered.
    if (auto* corner = findChild<QAbstractButton*>()) corner->installEventFilter(this);
}

QWidget* TableGridTableView::Editor() const {
    // indexWidget yields the editor of the current cell; outside the editing state this returns
    // null.
    return Editing() ? indexWidget(currentIndex()) : nullptr;
}

void TableGridTableView::keyPressEvent(QKeyEvent* event) {
    // Handled keys are accepted and do not reach QTableView's navigation or its edit triggers.
    if (keyHandler && keyHandler(event->key(), event->modifiers())) {
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

bool TableGridTableView::eventFilter(QObject* object, QEvent* event) {
    auto* corner = qobject_cast<QAbstractButton*>(object);
    if (corner && event->type() == QEvent::Paint) {
        PaintCorner(corner);
        // Returning true keeps the button from drawing itself over PaintCorner's drawing.
        return true;
    }
    return QTableView::eventFilter(object, event);
}

void TableGridTableView::PaintCorner(QWidget* corner) const {
    QPainter painter(corner);
    QStyleOptionHeader option;
    option.initFrom(corner);
    option.rect = corner->rect();
    option.position = QStyleOptionHeader::OnlyOneSection;
    painter.save();  // the style leaves the painter clipped to nothing
    corner->style()->drawControl(QStyle::CE_Header, &option, &painter, corner);
    painter.restore();
    // Inset by one pixel at the top and left and two at the bottom and right, so the diagonal
    // stays inside the header frame; "j" sits above it at the right and "l" below it at the left.
    const QRect r = corner->rect().adjusted(1, 1, -2, -2);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(r.topLeft(), r.bottomRight());
    painter.setFont(RoleFont(font()));
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.drawText(r.adjusted(2, 0, -2, 0), Qt::AlignRight | Qt::AlignTop, QStringLiteral("j"));
    painter.drawText(r.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("l"));
}

}  // namespace vortan
