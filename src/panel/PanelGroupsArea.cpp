/*
 * Lets the owner judge drags through accepts and take drops through dropped; without accepts no
 * drag is accepted, and without dropped a drop is ignored.
 */
#include "panel/PanelGroupsArea.h"

#include <QDragEnterEvent>
#include <QDropEvent>

namespace vortan {

void GroupsArea::dragEnterEvent(QDragEnterEvent* event) {
    if (accepts && accepts(event->mimeData())) event->acceptProposedAction();
}

void GroupsArea::dragMoveEvent(QDragMoveEvent* event) {
    if (accepts && accepts(event->mimeData())) event->acceptProposedAction();
}

void GroupsArea::dropEvent(QDropEvent* event) {
    if (!dropped) return;
    event->acceptProposedAction();
    dropped(event->mimeData(), event->position().toPoint());
}

}  // namespace vortan
