/*
 * Tests the colour and style palette, from the pure choice helpers through to the live TFmSetColor
 * popup. The helper tests cover how buttons map to colour-table entries, how stored pen widths map
 * to shown buttons, and how the popup is placed within the desktop. The widget tests open the
 * popup for a caller button, click a named child, and check three things: the callback received
 * the value, the popup hid, and the caller's icon now matches the chosen button's. Pictures are
 * normalised to ARGB32 before comparison so that differing source formats cannot cause false
 * mismatches.
 */
#include "dialogs/ColourPalette.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QToolButton>
#include <memory>
#include <optional>

#include "dialogs/PaletteChoices.h"
#include "dialogs/PalettePictures.h"
#include "document/ColourTable.h"
#include "view/Pens.h"

namespace vortan {
namespace {

// Renders the icon at the button's own icon size, so two buttons compare by what they actually
// show.
QImage PictureOf(const QAbstractButton* button) {
    return button->icon().pixmap(button->iconSize()).toImage().convertToFormat(QImage::Format_ARGB32);
}

QImage Normalised(const QImage& image) { return image.convertToFormat(QImage::Format_ARGB32); }

TEST(PaletteChoices, ColourButtonsShowTheirTableEntries) {
    struct Row {
        int button;
        int entry;
    };
    // Most buttons show the entry of the same number, but button 8 shows entry 15 and button 13
    // shows entry 20.
    for (const Row row : {Row{1, 1}, Row{7, 7}, Row{8, 15}, Row{13, 20}, Row{14, 14}, Row{22, 22}, Row{28, 28}}) {
        EXPECT_EQ(ColourButtonEntry(row.button), row.entry) << "button " << row.button;
        EXPECT_EQ(ColourButtonColour(row.button), kColourTable[row.entry]) << "button " << row.button;
    }
    EXPECT_EQ(ColourButtonColour(8), RGBColour(192, 192, 255));
}

TEST(PaletteChoices, StoredWidthShowsItsButton) {
    struct Row {
        int stored;
        int shown;
    };
    // Widths 5 and 7 are shown on the 6 and 8 buttons. Anything outside 0 to 8 (9, −1, 255) falls
    // back to button 0.
    for (const Row row : {Row{0, 0}, Row{1, 1}, Row{3, 3}, Row{4, 4}, Row{5, 6}, Row{6, 6}, Row{7, 8}, Row{8, 8},
                          Row{9, 0}, Row{-1, 0}, Row{255, 0}}) {
        EXPECT_EQ(ShownPenWidth(row.stored), row.shown) << "width " << row.stored;
    }
}

TEST(PaletteChoices, PlacementStaysOnTheDesktop) {
    const QRect desktop(0, 0, 800, 600);
    const QSize window(172, 84);
    struct Row {
        const char* name;
        QRect button;
        QPoint expected;
    };
    // The popup's left edge is 16 to the left of the button, and its top is the button's bottom
    // (50 + 20 = 70). It is clamped to 800 − 172 = 628 at the right, to 0 at the left, and lifted
    // to 600 − 84 = 516 at the bottom.
    const Row rows[] = {
        {"under the button, 16 left", QRect(100, 50, 40, 20), QPoint(84, 70)},
        {"flush with the right edge", QRect(780, 50, 20, 20), QPoint(628, 70)},
        {"not past the left edge", QRect(5, 50, 20, 20), QPoint(0, 70)},
        {"lifted above the bottom edge", QRect(100, 560, 20, 20), QPoint(84, 516)},
    };
    for (const Row& row : rows) EXPECT_EQ(PalettePosition(row.button, window, desktop), row.expected) << row.name;
    // The clamp uses the desktop's own left edge: on a desktop starting at 800, 900 − 16 = 884 is
    // kept.
    EXPECT_EQ(PalettePosition(QRect(900, 50, 20, 20), window, QRect(800, 0, 800, 600)), QPoint(884, 70));
}

class ColourPaletteTest : public ::testing::Test {
protected:
    // The host is shown before the palette is created, so the caller has real global coordinates
    // when the popup is placed under it.
    void SetUp() override {
        host.setGeometry(100, 100, 300, 200);
        caller = new QToolButton(&host);
        caller->setGeometry(10, 10, 40, 20);
        field = new QLineEdit(&host);
        field->setGeometry(10, 40, 60, 20);
        host.show();
        palette = std::make_unique<TFmSetColor>();
    }

    QToolButton* Choice(const char* name) const {
        auto* button = palette->findChild<QToolButton*>(QString::fromLatin1(name));
        // EXPECT rather than ASSERT, because gtest's ASSERT macros need a function returning void.
        // A missing child is reported and nullptr is returned.
        EXPECT_NE(button, nullptr) << name;
        return button;
    }

    void OpenColour() {
        palette->GetPenColor([this](Colour c) { colour = c; }, caller);
    }

    QDialog host;
    QToolButton* caller = nullptr;
    QLineEdit* field = nullptr;
    std::unique_ptr<TFmSetColor> palette;
    // optional values tell "callback never ran" apart from a legitimate zero value.
    std::optional<Colour> colour;
    std::optional<int> byte;
};

TEST_F(ColourPaletteTest, ColourButtonWritesItsColourAndHides) {
    struct Row {
        const char* button;
        Colour expected;
    };
    const Row rows[] = {{"colour1", kColourTable[1]},   {"colour8", RGBColour(192, 192, 255)},
                        {"colour13", kColourTable[20]}, {"colour22", kColourTable[22]},
                        {"colour28", kColourTable[28]}, {"transparent", 16777215}};
    for (const Row& row : rows) {
        colour.reset();
        OpenColour();
        EXPECT_TRUE(palette->isVisible()) << row.button;
        QToolButton* chosen = Choice(row.button);
        chosen->click();
        EXPECT_EQ(colour, row.expected) << row.button;
        EXPECT_FALSE(palette->isVisible()) << row.button;
        EXPECT_EQ(PictureOf(caller), PictureOf(chosen)) << row.button;
        // The transparent choice has no solid centre to check, so only real colours are sampled at
        // the icon's middle.
        if (row.expected != 16777215) {
            const QImage picture = PictureOf(chosen);
            EXPECT_EQ(picture.pixelColor(picture.width() / 2, picture.height() / 2),
                      QColor(RedOf(row.expected), GreenOf(row.expected), BlueOf(row.expected)))
                << row.button;
        }
    }
}

// Each row opens a different panel through a pointer to member. The visible palette must take that
// panel's size before the button is clicked.
TEST_F(ColourPaletteTest, EachPanelWritesItsValueAndHides) {
    using Opener = void (TFmSetColor::*)(std::function<void(std::uint8_t)>, QAbstractButton*);
    struct Row {
        Opener open;
        const char* panel;
        const char* button;
        int expected;
    };
    const Row rows[] = {
        {&TFmSetColor::GetBGColor, "PanelBcolor", "PanelBcolor_2", 2},
        {&TFmSetColor::GetMemoPosition, "PanelMemo", "PanelMemo_4", 4},
        {&TFmSetColor::GetPointStyle, "panelPstyle", "panelPstyle_1", 1},
        {&TFmSetColor::GetLineStyle, "PanelLStyle", "PanelLStyle_3", 3},
        {&TFmSetColor::GetAreaPtn2, "panelptn2", "panelptn2_7", 7},
    };
    for (const Row& row : rows) {
        byte.reset();
        (palette.get()->*row.open)([this](std::uint8_t v) { byte = v; }, caller);
        auto* panel = palette->findChild<QWidget*>(QString::fromLatin1(row.panel));
        ASSERT_NE(panel, nullptr) << row.panel;
        EXPECT_TRUE(panel->isVisible()) << row.panel;
        EXPECT_EQ(palette->size(), panel->size()) << row.panel;
        Choice(row.button)->click();
        EXPECT_EQ(byte, row.expected) << row.button;
        EXPECT_FALSE(palette->isVisible()) << row.button;
        EXPECT_EQ(PictureOf(caller), PictureOf(Choice(row.button))) << row.button;
    }
}

TEST_F(ColourPaletteTest, WidthPanelOffersNoneOnlyWhenAllowed) {
    for (const bool allowNone : {false, true}) {
        palette->GetPenWidth([this](std::uint8_t v) { byte = v; }, caller, allowNone);
        // Offering "none" widens the popup from 165 to 191 and shows PanelWidth_0.
        EXPECT_EQ(palette->width(), allowNone ? 191 : 165);
        EXPECT_EQ(Choice("PanelWidth_0")->isVisible(), allowNone);
        byte.reset();
        Choice("PanelWidth_6")->click();
        EXPECT_EQ(byte, 6);
        EXPECT_FALSE(palette->isVisible());
    }
}

TEST_F(ColourPaletteTest, OpensUnderTheButtonAndStaysOnTheDesktop) {
    OpenColour();
    const QPoint button = caller->mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(palette->pos(), QPoint(button.x() - 16, button.y() + caller->height()));

    const QRect desktop = caller->screen()->availableVirtualGeometry();
    // Moves the host so the caller sits near the desktop's right edge. The next popup must then be
    // pulled back so its right edge meets the desktop's.
    host.move(desktop.right() - caller->x() - 20, host.y());
    OpenColour();
    EXPECT_EQ(palette->geometry().right(), desktop.right());
}

TEST_F(ColourPaletteTest, LetterGoesIntoTheFieldWithItsFont) {
    palette->GetPrmLetter(field);
    Choice("letter_k")->click();
    EXPECT_EQ(field->text(), QStringLiteral("k"));
    EXPECT_TRUE(field->font().bold());
    EXPECT_TRUE(field->font().italic());
    EXPECT_FALSE(palette->isVisible());
}

// A right press on a colour button closes the popup, and so does hiding the caller's window.
// Neither may run the callback or alter the caller's picture.
TEST_F(ColourPaletteTest, ClosingWithoutAChoiceWritesNothing) {
    TFmSetColor::SetPenColor(kColourTable[2], caller);
    const QImage before = PictureOf(caller);

    OpenColour();
    QMouseEvent rightPress(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::RightButton, Qt::RightButton,
                           Qt::NoModifier);
    QApplication::sendEvent(Choice("colour1"), &rightPress);
    EXPECT_FALSE(palette->isVisible());

    OpenColour();
    host.hide();
    EXPECT_FALSE(palette->isVisible());

    EXPECT_FALSE(colour.has_value());
    EXPECT_EQ(PictureOf(caller), before);
}

TEST_F(ColourPaletteTest, CancelledOtherColourKeepsTheCurrentColour) {
    TFmSetColor::SetPenColor(kColourTable[3], caller);
    std::optional<QColor> offered;
    // Returning the offered colour unchanged makes the colour dialog act as a cancel. The current
    // colour, set from table entry 3, must then be reported back as the choice.
    palette->askColour = [&offered](const QColor& current, QWidget*) {
        offered = current;
        return current;
    };
    OpenColour();
    Choice("otherColour")->click();
    EXPECT_EQ(offered, QColor(0, 207, 0));
    EXPECT_EQ(colour, kColourTable[3]);
    EXPECT_EQ(PictureOf(caller), Normalised(ColourSwatch(kColourTable[3])));
    EXPECT_FALSE(palette->isVisible());
}

// The QPointer turns null if the palette is destroyed together with the caller's dialog. The test
// needs it to survive, hidden and reusable.
TEST_F(ColourPaletteTest, PaletteOutlivesTheCallersWindow) {
    QPointer<TFmSetColor> alive(palette.get());
    auto* dialog = new QDialog;
    auto* button = new QToolButton(dialog);
    dialog->show();
    palette->GetPenColor([](Colour) {}, button);
    delete dialog;
    ASSERT_FALSE(alive.isNull());
    EXPECT_FALSE(palette->isVisible());
    OpenColour();
    Choice("colour2")->click();
    EXPECT_EQ(colour, kColourTable[2]);
}

TEST(ColourPaletteShowers, PutTheChoicesPictures) {
    QToolButton button;
    struct Row {
        const char* name;
        void (*show)(int, QAbstractButton*);
        int stored;
        QImage expected;
    };
    const Row rows[] = {
        {"width 5 shows 6", &TFmSetColor::SetPenWidth, 5, PenWidthPicture(6)},
        {"width 7 shows 8", &TFmSetColor::SetPenWidth, 7, PenWidthPicture(8)},
        {"width 0 shows none", &TFmSetColor::SetPenWidth, 0, PenWidthPicture(0)},
        {"background 3", &TFmSetColor::SetBGColor, 3, NoteBackgroundPicture(3)},
        {"memo style 2", &TFmSetColor::SetMemoPosition, 2, MemoStylePicture(2)},
        {"point style 1", &TFmSetColor::SetPOintStyle, 1, PointStylePicture(1)},
        {"line style 4", &TFmSetColor::SetLineStyle, 4, LineStylePicture(4)},
        {"pattern 5", &TFmSetColor::SetAreaPtn2, 5, FillPatternPicture(5)},
    };
    for (const Row& row : rows) {
        row.show(row.stored, &button);
        EXPECT_EQ(PictureOf(&button), Normalised(row.expected)) << row.name;
    }
    // Stored widths 5 and 7 must produce distinct pictures, or the rows above could not tell them
    // apart.
    EXPECT_NE(PenWidthPicture(6), PenWidthPicture(8));
    // A null button must be tolerated; the test would crash otherwise.
    TFmSetColor::SetPenWidth(3, nullptr);
}

// The swatch keeps the base's corner pixel, paints only its middle in the colour, and leaves pixel
// (1,1) white.
TEST(PalettePictures, SwatchPaintsOnlyTheBody) {
    const QImage base = SwatchBase();
    const QImage red = ColourSwatch(RGBColour(255, 0, 0));
    EXPECT_EQ(red.pixelColor(0, 0), base.pixelColor(0, 0));
    EXPECT_EQ(red.pixelColor(red.width() / 2, red.height() / 2), QColor(255, 0, 0));
    EXPECT_EQ(red.pixelColor(1, 1), QColor(Qt::white));
}

}  // namespace
}  // namespace vortan
