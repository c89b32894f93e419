/*
 * Builds the graph window's pop-up menu from a content description and a set of callbacks.
 * Property entries come first, only those the content asks for, followed by the new-point submenu
 * of letter buttons, the checkable connect entry and the fixed entries. Any entry whose callback
 * is empty is shown disabled. Each call makes a new menu with WA_DeleteOnClose, so it frees itself
 * once closed.
 */
#include "graphwindow/GraphContextMenu.h"

#include <QGridLayout>
#include <QPointer>
#include <QToolButton>
#include <QWidgetAction>

#include "graphwindow/GraphTexts.h"

namespace vortan {

namespace {

QString Text(const char16_t* text) { return QString::fromUtf16(text); }

QAction* AddEntry(QMenu* menu, const char16_t* caption, const std::function<void()>& action) {
    QAction* entry = menu->addAction(Text(caption));
    entry->setEnabled(static_cast<bool>(action));
    // The callback is copied into the lambda, so it does not depend on the caller's
    // TGraphMenuActions staying alive; with the menu as context, the connection ends with the
    // menu.
    if (action) QObject::connect(entry, &QAction::triggered, menu, [action] { action(); });
    return entry;
}

QToolButton* LetterButton(int slot, QMenu* root, const std::function<void(int)>& newPoint, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setText(QString(QChar(TDocument::LetterOfFigure(slot))));
    button->setAutoRaise(true);
    button->setEnabled(static_cast<bool>(newPoint));
    // A QPointer becomes null once the root menu has been deleted, so a late click never reaches a
    // deleted menu.
    QPointer<QMenu> menu(root);
    QObject::connect(button, &QToolButton::clicked, button, [menu, newPoint, slot] {
        // Closing the root menu first hides the whole menu tree before newPoint runs.
        if (menu) menu->close();
        if (newPoint) newPoint(slot);
    });
    return button;
}

void AddNewPointMenu(QMenu* root, const TGraphMenuContent& content, const std::function<void(int)>& newPoint) {
    QMenu* sub = root->addMenu(Text(kMenuNewPoint));
    // With no letter columns, or when the content says no point can be placed, the submenu stays
    // visible but disabled and no grid is built.
    const bool possible = !content.newPointColumns.empty() && content.newPointPossible;
    sub->menuAction()->setEnabled(possible);
    if (!possible) return;
    auto* grid = new QWidget(sub);
    auto* layout = new QGridLayout(grid);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(0);
    // Each inner vector is one column of slots listed top to bottom, so entry r of column c goes
    // to grid cell (r, c).
    for (std::size_t column = 0; column < content.newPointColumns.size(); ++column) {
        const std::vector<int>& letters = content.newPointColumns[column];
        for (std::size_t row = 0; row < letters.size(); ++row)
            layout->addWidget(LetterButton(letters[row], root, newPoint, grid), static_cast<int>(row),
                              static_cast<int>(column));
    }
    // A QWidgetAction lets the grid widget sit inside the submenu.
    auto* holder = new QWidgetAction(sub);
    holder->setDefaultWidget(grid);
    sub->addAction(holder);
}

void AddPropertyEntries(QMenu* menu, const TGraphMenuContent& content, const TGraphMenuActions& actions) {
    if (content.pointProperty) AddEntry(menu, kMenuPointProperty, actions.pointProperty);
    if (content.segmentProperty) AddEntry(menu, kMenuSegmentProperty, actions.segmentProperty);
    if (content.curveProperty) AddEntry(menu, kMenuCurveProperty, actions.curveProperty);
    if (content.surfaceProperty) AddEntry(menu, kMenuSurfaceProperty, actions.surfaceProperty);
    // The separator is added only when at least one property entry was added.
    if (!menu->isEmpty()) menu->addSeparator();
}

}  // namespace

QMenu* CreateGraphMenu(const TGraphMenuContent& content, const TGraphMenuActions& actions, QWidget* parent) {
    auto* menu = new QMenu(parent);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    AddPropertyEntries(menu, content, actions);
    AddNewPointMenu(menu, content, actions.newPoint);
    QAction* connect = AddEntry(menu, kMenuConnect, actions.toggleConnect);
    // The check mark mirrors content.connectChecked; the toggle itself is left to the callback.
    connect->setCheckable(true);
    connect->setChecked(content.connectChecked);
    menu->addSeparator();
    AddEntry(menu, kMenuClearAfterimages, actions.clearAfterimages);
    AddEntry(menu, kMenuOptions, actions.options);
    menu->addSeparator();
    AddEntry(menu, kMenuCopy, actions.copy);
    AddEntry(menu, kMenuPrint, actions.print);
    return menu;
}

}  // namespace vortan
