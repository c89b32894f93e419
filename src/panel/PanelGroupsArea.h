#pragma once

#include <QWidget>
#include <functional>

class QMimeData;

namespace vortan {

// The content of the data panel's scroll box: the groups stacked from the top. Rows
// and groups dragged within the panel, and files, are dropped here.
class GroupsArea : public QWidget {
public:
    explicit GroupsArea(QWidget* parent) : QWidget(parent) { setAcceptDrops(true); }

    std::function<bool(const QMimeData*)> accepts;
    std::function<void(const QMimeData*, const QPoint&)> dropped;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};

// The mime types of rows ("kind slot") and groups ("group") dragged within the panel.
inline constexpr char kRowMimeType[] = "application/x-vortan-panel-row";
inline constexpr char kGroupMimeType[] = "application/x-vortan-panel-group";

}  // namespace vortan
