/*
 * Checks how document defaults and window state are saved to and loaded from a settings store,
 * using the in-memory MemorySettingsStore. The fixture installs a defaults hook so that
 * TDocument::ResetDocument reads defaults from the store. SaveDefaults writes five option keys and
 * LoadDefaults reads them back. Each value's type and range is checked on reading, and failing
 * values are kept, replaced or clamped. DeleteDefaults removes the whole settings tree, while
 * window state has its own load and save pair with its own fallbacks. The last tests cover the
 * store's key-path and type rules and the text form used for long double values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "document/Document.h"
#include "document/MemorySettingsStore.h"
#include "document/Settings.h"

namespace vortan {
namespace {

// kWhite is 0xFFFFFF and kBlue is 0xFF0000.
constexpr std::int32_t kWhite = 16777215;
constexpr std::int32_t kBlue = 16711680;

class SettingsTest : public ::testing::Test {
protected:
    // From here on, each ResetDocument on doc reads from store; an empty store leaves the built-in
    // values.
    void SetUp() override { InstallDefaultsHook(doc, store); }

    MemorySettingsStore store;
    TDocument doc;
};

// The built-in camera values expected after a reset from an empty store or after a failed load.
void ExpectBuiltinView(const TViewSettings& view) {
    EXPECT_EQ(view.ViewH, 30);
    EXPECT_EQ(view.ViewV, 20);
    EXPECT_EQ(view.ViewD, 25);
    EXPECT_EQ(view.ViewA, 30);
    EXPECT_EQ(view.ViewZoom, 1);
}

TEST_F(SettingsTest, EmptyStoreGivesTheBuiltInDefaults) {
    // The table is resized first, so the reset visibly restores the 200 by 10 default.
    doc.table.Rebuild(7, 3);
    doc.ResetDocument();

    ExpectBuiltinView(doc.view);
    const TViewSettings builtinView;
    EXPECT_EQ(doc.view.AxisMode, builtinView.AxisMode);
    EXPECT_EQ(doc.view.LabelFontSize, builtinView.LabelFontSize);
    EXPECT_EQ(doc.view.BasePointFormula.TextType, u"(0,0,0)");
    const TDocumentOptions builtinOptions;
    EXPECT_EQ(doc.options.AngleMode, builtinOptions.AngleMode);
    EXPECT_EQ(doc.options.ArcSize, builtinOptions.ArcSize);
    EXPECT_EQ(doc.options.SphereMFix, builtinOptions.SphereMFix);
    EXPECT_EQ(doc.table.Rows(), 200);
    EXPECT_EQ(doc.table.Columns(), 10);
    EXPECT_EQ(doc.DefaultFigure.PColorNo, doc.EmptyFigure.PColorNo);
    EXPECT_EQ(doc.DefaultFigure.PWidth, doc.EmptyFigure.PWidth);
    // Loading from an empty store must not write anything back into it.
    EXPECT_EQ(store.ValueCount(), 0u);  // reading creates nothing
}

TEST_F(SettingsTest, SavedDefaultsComeBackOnReset) {
    // The next value after -70 toward zero differs from -70 only in the last mantissa bit, so the
    // round trip must keep full long double precision; zoom 1/3 tests the same for a repeating
    // fraction.
    doc.view.ViewH = std::nextafter(Real(-70), Real(0));  // needs every mantissa bit
    doc.view.ViewV = 45;
    doc.view.ViewD = 10000;
    doc.view.ViewA = 12.5L;
    doc.view.ViewZoom = 1.0L / 3;
    doc.view.AxisMode = 2;
    doc.view.meshmode = 4;
    doc.view.LetterMode = 3;
    doc.view.AxisWidth = 3;
    doc.view.LabelFontSize = 24;
    doc.view.UpsideDownAllowed = true;
    doc.view.AxisColorOn = false;
    doc.options.AngleMode = 2;
    doc.options.LogMode = 1;
    doc.options.AngleArea = 2;
    doc.options.ShowSync = true;
    doc.options.AfterImageColorNo = 4;
    doc.options.Showproperty = false;
    doc.options.LabelPosFix = true;
    doc.options.SphereMFix = false;
    doc.options.ArcSize = 50;
    doc.options.ShowMeshOnDrag = false;
    doc.table.Rebuild(300, 12);
    doc.DefaultSegment.colorno = 255;
    doc.DefaultSegment.LWidth = 4;
    doc.DefaultSegment.Lstyle = 2;
    doc.DefaultFigure.PColorNo = 65280;
    doc.DefaultFigure.PWidth = 5;
    doc.DefaultFigure.RcolorNo = 128;
    doc.DefaultFigure.RWidth = 2;
    doc.DefaultFigure.Lstyle = 3;
    // Kept for comparison because these values cannot be retyped as literals.
    const Real savedViewH = doc.view.ViewH;
    const Real savedZoom = doc.view.ViewZoom;
    SaveDefaults(doc, store);

    // A second document with its own hook shows that the values travel through the store and not
    // through shared state.
    TDocument fresh;
    InstallDefaultsHook(fresh, store);
    fresh.ResetDocument();

    EXPECT_EQ(fresh.view.ViewH, savedViewH);
    EXPECT_EQ(fresh.view.ViewV, 45);
    EXPECT_EQ(fresh.view.ViewD, 10000);
    EXPECT_EQ(fresh.view.ViewA, 12.5L);
    EXPECT_EQ(fresh.view.ViewZoom, savedZoom);
    EXPECT_EQ(fresh.view.AxisMode, 2);
    EXPECT_EQ(fresh.view.meshmode, 4);
    EXPECT_EQ(fresh.view.LetterMode, 3);
    EXPECT_EQ(fresh.view.AxisWidth, 3);
    EXPECT_EQ(fresh.view.LabelFontSize, 24);
    EXPECT_TRUE(fresh.view.UpsideDownAllowed);
    EXPECT_FALSE(fresh.view.AxisColorOn);
    EXPECT_EQ(fresh.options.AngleMode, 2);
    EXPECT_EQ(fresh.options.LogMode, 1);
    EXPECT_EQ(fresh.options.AngleArea, 2);
    EXPECT_TRUE(fresh.options.ShowSync);
    EXPECT_EQ(fresh.options.AfterImageColorNo, 4);
    EXPECT_FALSE(fresh.options.Showproperty);
    EXPECT_TRUE(fresh.options.LabelPosFix);
    EXPECT_FALSE(fresh.options.SphereMFix);
    EXPECT_EQ(fresh.options.ArcSize, 50);
    EXPECT_FALSE(fresh.options.ShowMeshOnDrag);
    EXPECT_EQ(fresh.table.Rows(), 300);
    EXPECT_EQ(fresh.table.Columns(), 12);
    EXPECT_EQ(fresh.DefaultSegment.colorno, 255);
    EXPECT_EQ(fresh.DefaultSegment.LWidth, 4);
    EXPECT_EQ(fresh.DefaultSegment.Lstyle, 2);
    EXPECT_EQ(fresh.DefaultFigure.PColorNo, 65280);
    EXPECT_EQ(fresh.DefaultFigure.PWidth, 5);
    EXPECT_EQ(fresh.DefaultFigure.RcolorNo, 128);
    EXPECT_EQ(fresh.DefaultFigure.RWidth, 2);
    EXPECT_EQ(fresh.DefaultFigure.Lstyle, 3);
}

TEST_F(SettingsTest, SavedValuesUseTheirNamesAndTypes) {
    doc.view.LetterMode = 2;
    SaveDefaults(doc, store);

    std::int32_t integer = 0;
    bool flag = false;
    Real real = 0;
    // Value names are used exactly as written, including "LetterM0de" with a zero. ViewHAngle is
    // stored as an extended value, so reading it as an integer reports WrongType. Table_LineNo
    // holds the default 200 rows.
    EXPECT_EQ(store.ReadInteger(kScaleOptionsKey, "LetterM0de", integer), SettingStatus::Ok);
    EXPECT_EQ(integer, 2);
    EXPECT_EQ(store.ReadExtended(kScaleOptionsKey, "ViewHAngle", real), SettingStatus::Ok);
    EXPECT_EQ(store.ReadInteger(kScaleOptionsKey, "ViewHAngle", integer), SettingStatus::WrongType);
    EXPECT_EQ(store.ReadBool(kGraphOptionsKey, "DrawOnDrag", flag), SettingStatus::Ok);
    EXPECT_TRUE(flag);
    EXPECT_EQ(store.ReadInteger(kFunctionOptionsKey, "Table_LineNo", integer), SettingStatus::Ok);
    EXPECT_EQ(integer, 200);
    // The window-state key is written only by SaveWindowState, so SaveDefaults creates just these
    // five.
    EXPECT_FALSE(store.KeyExists(kStateKey));  // only the five option keys
    for (const auto key : {kScaleOptionsKey, kFunctionOptionsKey, kGraphOptionsKey, kDefaultSegmentKey,
                           kDefaultFigureKey})
        EXPECT_TRUE(store.KeyExists(key)) << key;
}

// Deleting removes the root key and every value, including the window state saved alongside, but
// leaves the current document as it is. The next reset then finds an empty store and gives the
// built-in view.
TEST_F(SettingsTest, DeletingTheDefaultsGivesTheBuiltInViewOnReset) {
    doc.view.ViewH = -70;
    doc.view.ViewD = 40;
    SaveDefaults(doc, store);
    SaveWindowState(TWindowState{}, store);
    doc.ResetDocument();
    EXPECT_EQ(doc.view.ViewH, -70);

    DeleteDefaults(store);
    EXPECT_EQ(doc.view.ViewH, -70);  // the present state stays
    EXPECT_FALSE(store.KeyExists(kSettingsRootKey));
    EXPECT_EQ(store.ValueCount(), 0u);

    doc.ResetDocument();
    ExpectBuiltinView(doc.view);
}

struct ColourRow {
    const char* label;
    std::string_view key;
    const char* name;
    std::function<std::int32_t(const TDocument&)> field;
};

// A stored 0xFFFFFF in any of these three colour defaults loads as kBlue, while any other value,
// such as 0x123456, loads unchanged. Each row uses its own store and document.
TEST_F(SettingsTest, NoColourDefaultsReadAsBlue) {
    const ColourRow rows[] = {
        {"segment", kDefaultSegmentKey, "ColorNo", [](const TDocument& d) { return d.DefaultSegment.colorno; }},
        {"figure point", kDefaultFigureKey, "ColorNo", [](const TDocument& d) { return d.DefaultFigure.PColorNo; }},
        {"figure line", kDefaultFigureKey, "RColorNo", [](const TDocument& d) { return d.DefaultFigure.RcolorNo; }},
    };
    for (const ColourRow& row : rows) {
        SCOPED_TRACE(row.label);
        MemorySettingsStore colours;
        colours.WriteInteger(row.key, row.name, kWhite);
        TDocument fresh;
        // Called directly, without installing a hook, so only the values in this store are read.
        LoadDefaults(fresh, colours);
        EXPECT_EQ(row.field(fresh), kBlue);
        colours.WriteInteger(row.key, row.name, 0x123456);
        LoadDefaults(fresh, colours);
        EXPECT_EQ(row.field(fresh), 0x123456);
    }
}

// Each value is stored with a type its reader does not expect, so every read fails and the field
// keeps its present value. The table is the exception: it goes back to its own defaults of 200 by
// 10 rather than staying at 50 by 20.
TEST_F(SettingsTest, WrongTypesKeepTheCurrentValues) {
    store.WriteString(kScaleOptionsKey, "ViewHAngle", u"45");
    store.WriteInteger(kScaleOptionsKey, "ViewVAngle", 45);
    store.WriteExtended(kScaleOptionsKey, "AxisMode", 2);
    store.WriteString(kGraphOptionsKey, "ShowSync", u"1");
    store.WriteString(kDefaultFigureKey, "ColorNo", u"255");
    store.WriteExtended(kFunctionOptionsKey, "Table_LineNo", 300);
    store.WriteString(kFunctionOptionsKey, "Table_ColumnNo", u"12");
    doc.table.Rebuild(50, 20);

    LoadDefaults(doc, store);

    ExpectBuiltinView(doc.view);
    EXPECT_EQ(doc.view.AxisMode, TViewSettings{}.AxisMode);
    EXPECT_FALSE(doc.options.ShowSync);
    EXPECT_EQ(doc.DefaultFigure.PColorNo, doc.EmptyFigure.PColorNo);
    EXPECT_EQ(doc.table.Rows(), 200);  // the table size has defaults of its own
    EXPECT_EQ(doc.table.Columns(), 10);
}

// One stored integer, the document field it feeds, and the value expected in that field after
// loading.
struct IntegerRow {
    const char* label;
    std::string_view key;
    const char* name;
    std::int32_t stored;
    std::function<long double(const TDocument&)> field;
    long double expected;
};

// The expected column shows each outcome. A bad value can fall back to a default (axis mode 9
// gives 1, font size 100000 gives 12). It can be cut to its low byte (258 is 0x102, leaving 2). Or
// it can be clamped (a billion rows gives 1000, and -5 columns gives 1).
TEST_F(SettingsTest, OutOfRangeOptionsAreIgnoredOrClamped) {
    const IntegerRow rows[] = {
        {"axis mode", kScaleOptionsKey, "AxisMode", 9, [](const TDocument& d) { return d.view.AxisMode; }, 1},
        {"mesh mode", kScaleOptionsKey, "MeshMode", -1, [](const TDocument& d) { return d.view.meshmode; }, 1},
        {"font size", kScaleOptionsKey, "FontSize", 100000, [](const TDocument& d) { return d.view.LabelFontSize; },
         12},
        {"axis width keeps its low byte", kScaleOptionsKey, "AxisWidth", 258,
         [](const TDocument& d) { return d.view.AxisWidth; }, 2},
        {"angle mode keeps its low byte", kFunctionOptionsKey, "AngleMode", 0x102,
         [](const TDocument& d) { return d.options.AngleMode; }, 2},
        {"afterimage density", kGraphOptionsKey, "AfterImageColorNo", 9,
         [](const TDocument& d) { return d.options.AfterImageColorNo; }, 2},
        {"arc size", kGraphOptionsKey, "ArcSize", 3, [](const TDocument& d) { return d.options.ArcSize; }, 30},
        {"huge table", kFunctionOptionsKey, "Table_LineNo", 1000000000,
         [](const TDocument& d) { return d.table.Rows(); }, 1000},
        {"negative columns", kFunctionOptionsKey, "Table_ColumnNo", -5,
         [](const TDocument& d) { return d.table.Columns(); }, 1},
    };
    for (const IntegerRow& row : rows) {
        SCOPED_TRACE(row.label);
        MemorySettingsStore options;
        options.WriteInteger(row.key, row.name, row.stored);
        TDocument fresh;
        LoadDefaults(fresh, options);
        EXPECT_EQ(row.field(fresh), row.expected);
    }
}

// Out-of-range view values are brought back into range on loading. A horizontal angle of 390 loads
// as 30, a vertical -180 as 180, and a distance of 1e6 as 10000. A zero ViewZAngle loads as 0.01,
// a negative zoom as 1, and an infinite base coordinate is refused, leaving 0.
TEST_F(SettingsTest, ViewValuesAreKeptInTheirRanges) {
    store.WriteExtended(kScaleOptionsKey, "ViewHAngle", 390);
    store.WriteExtended(kScaleOptionsKey, "ViewVAngle", -180);
    store.WriteExtended(kScaleOptionsKey, "ViewDistance", 1e6L);
    store.WriteExtended(kScaleOptionsKey, "ViewZAngle", 0);
    store.WriteExtended(kScaleOptionsKey, "ViewZooming", -2);
    store.WriteExtended(kScaleOptionsKey, "BaseX", std::numeric_limits<Real>::infinity());
    LoadDefaults(doc, store);
    EXPECT_EQ(doc.view.ViewH, 30);
    EXPECT_EQ(doc.view.ViewV, 180);
    EXPECT_EQ(doc.view.ViewD, 10000);
    EXPECT_EQ(doc.view.ViewA, 0.01L);
    EXPECT_EQ(doc.view.ViewZoom, 1);
    EXPECT_EQ(doc.view.BasePoint.value, 0);
}

// On reset the saved base point is loaded both as the vector and as the matching formula text.
TEST_F(SettingsTest, SavedBasePointBecomesTheBasePointFormula) {
    doc.view.BasePoint = Vector(1, -2.5L, 3);
    SaveDefaults(doc, store);
    doc.ResetDocument();
    EXPECT_EQ(doc.view.BasePoint.value, 1);
    EXPECT_EQ(doc.view.BasePoint.Ivalue, -2.5L);
    EXPECT_EQ(doc.view.BasePoint.JValue, 3);
    EXPECT_EQ(doc.view.BasePointFormula.TextType, u"(1,-2.5,3)");
}

// Loading from an empty store resets the flags and print settings, but the graph position (17, -4)
// is left as it was. DragReverse -1 and StereoMode 0 come back as 1, and presentationMode stays
// true.
TEST(WindowStateTest, EmptyStoreGivesDefaultsAndKeepsTheCurrentPlacement) {
    MemorySettingsStore store;
    TWindowState state;
    state.ControlPalette = true;
    state.GraphIsLeft = false;
    state.GraphPosX = 17;
    state.GraphPosY = -4;
    state.PrintSize = 50;
    state.presentationMode = true;
    state.DragReverse = -1;
    state.StereoMode = 0;
    LoadWindowState(state, store);
    EXPECT_FALSE(state.ControlPalette);
    EXPECT_FALSE(state.GraphIsLeft);
    EXPECT_EQ(state.GraphPosX, 17);
    EXPECT_EQ(state.GraphPosY, -4);
    EXPECT_EQ(state.PrintSize, 75);
    EXPECT_EQ(state.PrintMode, 10);
    EXPECT_EQ(state.CopyMode, 10);
    EXPECT_TRUE(state.presentationMode);
    EXPECT_EQ(state.DragReverse, 1);
    EXPECT_EQ(state.StereoMode, 1);
}

TEST(WindowStateTest, SavedStateComesBack) {
    MemorySettingsStore store;
    const TWindowState saved{true, false, 12, -30, 40, 3, 11, true, -1, 4};
    SaveWindowState(saved, store);
    TWindowState loaded;
    LoadWindowState(loaded, store);
    EXPECT_EQ(loaded.ControlPalette, saved.ControlPalette);
    EXPECT_EQ(loaded.GraphIsLeft, saved.GraphIsLeft);
    EXPECT_EQ(loaded.GraphPosX, saved.GraphPosX);
    EXPECT_EQ(loaded.GraphPosY, saved.GraphPosY);
    EXPECT_EQ(loaded.PrintSize, saved.PrintSize);
    EXPECT_EQ(loaded.PrintMode, saved.PrintMode);
    EXPECT_EQ(loaded.CopyMode, saved.CopyMode);
    EXPECT_EQ(loaded.presentationMode, saved.presentationMode);
    EXPECT_EQ(loaded.DragReverse, saved.DragReverse);
    EXPECT_EQ(loaded.StereoMode, saved.StereoMode);
}

// Out-of-range integers (DragReverse 0, StereoMode 7, PrintSize 101, PrintMode 5) and wrongly
// typed values all give the default, not the value held before loading.
TEST(WindowStateTest, BadValuesFallBackToTheDefaults) {
    MemorySettingsStore store;
    store.WriteInteger(kStateKey, "DragReverse", 0);
    store.WriteInteger(kStateKey, "StereoMode", 7);
    store.WriteInteger(kStateKey, "PrintSize", 101);
    store.WriteInteger(kStateKey, "PrintMode", 5);
    store.WriteString(kStateKey, "CopyMode", u"11");
    store.WriteExtended(kStateKey, "ControlPalette", 1);
    TWindowState state{true, true, 0, 0, 50, 11, 3, false, -1, 2};
    LoadWindowState(state, store);
    const TWindowState defaults;
    EXPECT_EQ(state.DragReverse, defaults.DragReverse);
    EXPECT_EQ(state.StereoMode, defaults.StereoMode);
    EXPECT_EQ(state.PrintSize, defaults.PrintSize);
    EXPECT_EQ(state.PrintMode, defaults.PrintMode);
    EXPECT_EQ(state.CopyMode, defaults.CopyMode);
    EXPECT_EQ(state.ControlPalette, defaults.ControlPalette);
}

// A missing key or name gives Missing and a wrong type gives WrongType, and in every such case the
// output variable keeps its value. Key paths are split on backslashes with empty segments dropped,
// so "\A\\B\" names the same key as "A\B".
TEST(MemorySettingsStoreTest, ReadsReportMissingAndWrongTypes) {
    MemorySettingsStore store;
    store.WriteInteger("A\\B", "n", 5);
    std::int32_t integer = 42;
    Real real = 42;
    std::u16string text = u"kept";
    EXPECT_EQ(store.ReadInteger("A\\B", "m", integer), SettingStatus::Missing);
    EXPECT_EQ(store.ReadInteger("A\\C", "n", integer), SettingStatus::Missing);
    EXPECT_EQ(store.ReadExtended("A\\B", "n", real), SettingStatus::WrongType);
    EXPECT_EQ(store.ReadString("A\\B", "n", text), SettingStatus::WrongType);
    EXPECT_EQ(integer, 42);
    EXPECT_EQ(real, 42);
    EXPECT_EQ(text, u"kept");
    EXPECT_EQ(store.ReadInteger("\\A\\\\B\\", "n", integer), SettingStatus::Ok);  // empty segments do not count
    EXPECT_EQ(integer, 5);
}

// Deletion works by whole path segments, so a sibling whose name merely starts with the same text
// ("VORTAN3D2") survives, and so does the parent "SOFTWARE". Deleting the empty path is refused.
TEST(MemorySettingsStoreTest, DeletingAKeyRemovesItsSubkeysOnly) {
    MemorySettingsStore store;
    store.WriteInteger("SOFTWARE\\VORTAN3D\\State", "x", 1);
    store.WriteInteger("SOFTWARE\\VORTAN3D\\Option\\Scale", "x", 1);
    store.WriteInteger("SOFTWARE\\VORTAN3D2", "x", 1);
    EXPECT_TRUE(store.KeyExists("SOFTWARE\\VORTAN3D\\Option"));
    EXPECT_TRUE(store.DeleteKey("SOFTWARE\\VORTAN3D"));
    EXPECT_FALSE(store.KeyExists("SOFTWARE\\VORTAN3D"));
    EXPECT_FALSE(store.KeyExists("SOFTWARE\\VORTAN3D\\Option\\Scale"));
    EXPECT_TRUE(store.KeyExists("SOFTWARE\\VORTAN3D2"));
    EXPECT_FALSE(store.DeleteKey(""));
    EXPECT_TRUE(store.KeyExists("SOFTWARE"));
}

// The text form must give back every long double exactly, including the sign of negative zero,
// values beyond double range (1e4000, 1e-4000) and the largest and smallest normal values.
TEST(SettingTextTest, ExtendedValuesSurviveExactly) {
    const Real values[] = {30, -70, 0.1L, 1.0L / 3, std::nextafter(Real(25), Real(26)), -0.0L, 1e4000L, 1e-4000L,
                           std::numeric_limits<Real>::max(), std::numeric_limits<Real>::min()};
    for (const Real value : values) {
        const std::string text = ExtendedToSettingText(value);
        Real back = 7;
        ASSERT_TRUE(ExtendedFromSettingText(text, back)) << text;
        EXPECT_EQ(back, value) << text;
        EXPECT_EQ(std::signbit(back), std::signbit(value)) << text;
    }
}

// A rejected text leaves the output at 7. Surrounding spaces are accepted, but trailing junk, a
// decimal comma, hex, inf, nan and overflow are all refused.
TEST(SettingTextTest, OnlyWholeFiniteNumbersRead) {
    const char* bad[] = {"", " ", "abc", "1.5x", "1,5", "inf", "nan", "1e99999", "0x10"};
    for (const char* text : bad) {
        Real value = 7;
        EXPECT_FALSE(ExtendedFromSettingText(text, value)) << text;
        EXPECT_EQ(value, 7) << text;
    }
    Real value = 0;
    EXPECT_TRUE(ExtendedFromSettingText(" 2.5e1 ", value));
    EXPECT_EQ(value, 25);
}

}  // namespace
}  // namespace vortan
