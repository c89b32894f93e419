#include "dialogs/PaletteChoices.h"

#include <algorithm>

#include "document/ColourTable.h"

namespace vortan {

namespace {

constexpr int kLeftOffset = 16;

}  // namespace

int ColourButtonEntry(int button) { return button >= 8 && button <= 13 ? button + 7 : button; }

Colour ColourButtonColour(int button) { return ColourFromNumber(ColourButtonEntry(button)); }

int ShownPenWidth(int n) {
    if (n <= 0 || n > 8) return 0;
    if (n == 5) return 6;
    if (n == 7) return 8;
    return n;
}

int WidthPanelWidth(bool allowNone) { return allowNone ? 191 : 165; }

// A button near the bottom of the desktop would push the window off-screen; it is then
// lifted so that the whole panel stays reachable.
QPoint PalettePosition(const QRect& buttonOnScreen, const QSize& window, const QRect& desktop) {
    const int desktopRight = desktop.left() + desktop.width();
    const int desktopBottom = desktop.top() + desktop.height();
    int left = buttonOnScreen.left() - kLeftOffset;
    if (left + window.width() > desktopRight) left = desktopRight - window.width();
    left = std::max(left, desktop.left());
    int top = buttonOnScreen.top() + buttonOnScreen.height();
    if (top + window.height() > desktopBottom) top = desktopBottom - window.height();
    top = std::max(top, desktop.top());
    return {left, top};
}

}  // namespace vortan
