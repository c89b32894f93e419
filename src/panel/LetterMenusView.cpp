/*
 * Turns LetterChoice lists into Qt popup menus. Short lists become ordinary actions. When
 * SecondColumnStart splits the list, the choices become tool buttons in a two-column grid embedded
 * in the menu through a QWidgetAction. Either way, picking an entry calls chosen with that entry's
 * slot, and the caller owns the returned menu.
 */
#include "panel/LetterMenusView.h"

#include <QGridLayout>
#include <QMenu>
#include <QToolButton>
#include <QWidgetAction>

namespace vortan {

namespace {

QString Caption(const LetterChoice& choice) { return QString::fromStdU16String(choice.caption); }

void AddColumns(QMenu& menu, const std::vector<LetterChoice>& choices, const std::function<void(int)>& chosen) {
    // The grid and its buttons are parented to the menu, so they are destroyed with it.
    auto* grid = new QWidget(&menu);
    auto* layout = new QGridLayout(grid);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(0);
    const int second = SecondColumnStart(static_cast<int>(choices.size()));
    QMenu* owner = &menu;
    for (int i = 0; i < static_cast<int>(choices.size()); ++i) {
        const LetterChoice& choice = choices[static_cast<std::size_t>(i)];
        auto* button = new QToolButton(grid);
        button->setText(Caption(choice));
        button->setEnabled(choice.enabled);
        button->setAutoRaise(true);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        const int slot = choice.slot;
        // A click on a widget embedded in a QMenu does not close the menu by itself, so the lambda
        // closes it before chosen runs.
        QObject::connect(button, &QToolButton::clicked, owner, [owner, chosen, slot] {
            owner->close();
            chosen(slot);
        });
        // For example, with 9 choices the split is at 5: entries 0 to 4 fill rows 0 to 4 of column
        // 0, and entries 5 to 8 fill rows 0 to 3 of column 1.
        layout->addWidget(button, i < second ? i : i - second, i < second ? 0 : 1);
    }
    auto* action = new QWidgetAction(&menu);
    action->setDefaultWidget(grid);
    menu.addAction(action);
}

}  // namespace

std::unique_ptr<QMenu> BuildLetterMenu(const std::vector<LetterChoice>& choices, const QString& title,
                                       std::function<void(int)> chosen) {
    auto menu = std::make_unique<QMenu>();
    // The title sits above the choices in both layouts.
    if (!title.isEmpty()) menu->addAction(title)->setEnabled(false);
    // The grid is used exactly when the split index is below the count, which means 7 or more
    // choices.
    if (SecondColumnStart(static_cast<int>(choices.size())) < static_cast<int>(choices.size())) {
        AddColumns(*menu, choices, chosen);
        return menu;
    }
    for (const LetterChoice& choice : choices) {
        QAction* a = menu->addAction(Caption(choice));
        a->setEnabled(choice.enabled);
        const int slot = choice.slot;
        QObject::connect(a, &QAction::triggered, menu.get(), [chosen, slot] { chosen(slot); });
    }
    return menu;
}

std::unique_ptr<QMenu> BuildParameterNameMenu(const TDocument& doc, int slot, std::function<void(int)> chosen) {
    // The parameter's own slot is passed through so its letter comes out disabled.
    return BuildLetterMenu(ParameterNameChoices(doc, slot), QString::fromUtf16(u"変更"), std::move(chosen));
}

}  // namespace vortan
