/*
 * Loads and saves the program's per-user defaults and window state through a SettingsStore, each
 * item under a fixed key path and value name. Every load helper reads one value and changes its
 * target only when the read succeeds and passes the helper's check, so absent or rejected values
 * leave the current state as it was, except where a fallback is given explicitly. The save
 * functions write every item unconditionally, and the public ones end with Flush. Load and save
 * use the same value names section by section, so renaming one side stops that item from
 * round-tripping. InstallDefaultsHook makes each document reset rerun LoadDefaults.
 */
#include "document/Settings.h"

#include <algorithm>
#include <cmath>

#include "document/ColourTable.h"
#include "formula/Compiler.h"
#include "formula/NumberFormat.h"

namespace vortan {

namespace {

// Upper limits applied when a stored table size or label font size is read.
constexpr int kMaxTableRows = 1000;
constexpr int kMaxTableColumns = 500;
constexpr int kMaxLabelFontSize = 200;

bool ReadInteger(const SettingsStore& store, std::string_view key, std::string_view name, std::int32_t& value) {
    // Missing and WrongType both count as no value; by the store's contract, value is left
    // untouched in those cases.
    return store.ReadInteger(key, name, value) == SettingStatus::Ok;
}

template <typename T>
void ReadIntegerIn(const SettingsStore& store, std::string_view key, std::string_view name, T& target, int low,
                   int high) {
    std::int32_t value = 0;
    // An out-of-range value is ignored, not clamped: an AxisMode of 7 against the range 0-3 leaves
    // view.AxisMode unchanged. The cast comes only after the range check.
    if (ReadInteger(store, key, name, value) && value >= low && value <= high) target = static_cast<T>(value);
}

// Byte-sized items keep the low 8 bits of the stored integer.
void ReadLowByte(const SettingsStore& store, std::string_view key, std::string_view name, std::uint8_t& target) {
    std::int32_t value = 0;
    // For example, 300 becomes 44 and -1 becomes 255; there is no range check, so any integer
    // yields some byte.
    if (ReadInteger(store, key, name, value)) target = static_cast<std::uint8_t>(value & 0xFF);
}

// A default pen without colour would draw nothing, so it reads as blue.
void ReadColour(const SettingsStore& store, std::string_view key, std::string_view name, std::int32_t& target) {
    std::int32_t value = 0;
    // Any other stored value, negative ones included, is taken as is.
    if (ReadInteger(store, key, name, value)) target = value == kNoColour ? RGBColour(0, 0, 255) : value;
}

template <typename Accept>
int ReadIntegerOr(const SettingsStore& store, std::string_view key, std::string_view name, int fallback,
                  Accept accept) {
    std::int32_t value = 0;
    // Unlike ReadIntegerIn, this returns a result and gives fallback both for a missing value and
    // for one that accept rejects, so the caller's previous value is replaced.
    return ReadInteger(store, key, name, value) && accept(value) ? value : fallback;
}

bool ReadBoolOr(const SettingsStore& store, std::string_view key, std::string_view name, bool fallback) {
    bool value = fallback;
    // value is seeded with fallback, and fallback is also returned for any status other than Ok.
    return store.ReadBool(key, name, value) == SettingStatus::Ok ? value : fallback;
}

bool ReadFinite(const SettingsStore& store, std::string_view key, std::string_view name, Real& value) {
    Real read = 0;
    // NaN and infinities are rejected as if missing, and value is written only on success.
    if (store.ReadExtended(key, name, read) != SettingStatus::Ok || !std::isfinite(read)) return false;
    value = read;
    return true;
}

// Angles are kept in (-180, 180].
void ReadAngle(const SettingsStore& store, std::string_view key, std::string_view name, Real& target) {
    Real value = 0;
    if (!ReadFinite(store, key, name, value)) return;
    // std::fmod keeps the sign of its first argument, leaving a value in (-360, 360), so one
    // correction is enough: 540 gives 180, -540 gives -180 and then 180, 190 gives -170, -200
    // gives 160.
    value = std::fmod(value, Real(360));
    if (value <= -180) value += 360;
    if (value > 180) value -= 360;
    target = value;
}

void ReadClamped(const SettingsStore& store, std::string_view key, std::string_view name, Real& target, Real low,
                 Real high) {
    Real value = 0;
    // Here out-of-range values are clamped: a distance of 0 becomes 0.1 and 20000 becomes 10000.
    if (ReadFinite(store, key, name, value)) target = std::clamp(value, low, high);
}

// The codes accepted for PrintMode and CopyMode.
bool IsPictureCode(int code) { return code == 3 || code == 10 || code == 11; }

// The base point is evaluated from its formula on every redraw, so a saved base
// point only survives as the formula's text.
void LoadBasePoint(TViewSettings& view, const SettingsStore& store) {
    // Starts from the current point, so any coordinate missing from the store keeps its value.
    TValue base = view.BasePoint;
    ReadFinite(store, kScaleOptionsKey, "BaseX", base.value);
    ReadFinite(store, kScaleOptionsKey, "BaseY", base.Ivalue);
    ReadFinite(store, kScaleOptionsKey, "BaseZ", base.JValue);
    // When the result equals the current point, nothing changes and the current formula text is
    // kept.
    if (base.value == view.BasePoint.value && base.Ivalue == view.BasePoint.Ivalue &&
        base.JValue == view.BasePoint.JValue)
        return;
    view.BasePoint = Vector(base.value, base.Ivalue, base.JValue);
    // The formula text is built as (x,y,z) from FormatGeneral of each coordinate, then set through
    // a SilentMessages object.
    const std::u16string text =
        u"(" + FormatGeneral(base.value) + u"," + FormatGeneral(base.Ivalue) + u"," + FormatGeneral(base.JValue) + u")";
    SilentMessages silent;
    SetFormulaText(view.BasePointFormula, text, kModeCalculator, false, silent);
}

void LoadScaleOptions(TViewSettings& view, const SettingsStore& store) {
    const std::string_view key = kScaleOptionsKey;
    ReadIntegerIn(store, key, "AxisMode", view.AxisMode, 0, 3);
    ReadIntegerIn(store, key, "MeshMode", view.meshmode, 0, 4);
    // "LetterM0de" is spelled the same way in SaveScaleOptions; both sides must change together or
    // the saved value is no longer found.
    ReadIntegerIn(store, key, "LetterM0de", view.LetterMode, 0, 3);
    ReadLowByte(store, key, "AxisWidth", view.AxisWidth);
    ReadIntegerIn(store, key, "FontSize", view.LabelFontSize, 1, kMaxLabelFontSize);
    ReadAngle(store, key, "ViewHAngle", view.ViewH);
    ReadAngle(store, key, "ViewVAngle", view.ViewV);
    ReadClamped(store, key, "ViewDistance", view.ViewD, Real(0.1L), Real(10000));
    ReadClamped(store, key, "ViewZAngle", view.ViewA, Real(0.01L), Real(135));
    Real zoom = 0;
    // Zoom has only a lower bound: any finite value above 0 is taken, while 0 or below keeps the
    // current zoom.
    if (ReadFinite(store, key, "ViewZooming", zoom) && zoom > 0) view.ViewZoom = zoom;
    LoadBasePoint(view, store);
    // Read straight into the field, which the store leaves untouched unless the value reads as an
    // integer.
    store.ReadBool(key, "UpsidedownAllowed", view.UpsideDownAllowed);
    store.ReadBool(key, "AxisColorOn", view.AxisColorOn);
}

void LoadFunctionOptions(TDocument& document, const SettingsStore& store) {
    const std::string_view key = kFunctionOptionsKey;
    ReadLowByte(store, key, "AngleMode", document.options.AngleMode);
    ReadLowByte(store, key, "LogMode", document.options.LogMode);
    ReadLowByte(store, key, "AngleArea", document.options.AngleArea);
    // any accepts every value, so the fallbacks apply only to a missing or wrongly typed value;
    // the range limits come from the clamp below.
    const auto any = [](int) { return true; };
    const int rows = ReadIntegerOr(store, key, "Table_LineNo", TCellTable::kDefaultRows, any);
    const int columns = ReadIntegerOr(store, key, "Table_ColumnNo", TCellTable::kDefaultColumns, any);
    // The table is rebuilt on every call, even when neither size is stored; stored sizes of 0 rows
    // and 800 columns rebuild it at 1 by 500.
    document.table.Rebuild(std::clamp(rows, 1, kMaxTableRows), std::clamp(columns, 1, kMaxTableColumns));
}

void LoadGraphOptions(TDocumentOptions& options, const SettingsStore& store) {
    const std::string_view key = kGraphOptionsKey;
    store.ReadBool(key, "ShowSync", options.ShowSync);
    ReadIntegerIn(store, key, "AfterImageColorNo", options.AfterImageColorNo, 0, 4);
    store.ReadBool(key, "Showproperty", options.Showproperty);
    store.ReadBool(key, "LabelPosFix", options.LabelPosFix);
    store.ReadBool(key, "SphereMFix", options.SphereMFix);
    ReadIntegerIn(store, key, "ArcSize", options.ArcSize, 4, 200);
    store.ReadBool(key, "ShowMeshOnDrag", options.ShowMeshOnDrag);
}

void LoadDefaultSegment(Tsegment& segment, const SettingsStore& store) {
    const std::string_view key = kDefaultSegmentKey;
    ReadColour(store, key, "ColorNo", segment.colorno);
    // Widths and line styles are bytes, so they keep only the low 8 bits of the stored integer.
    ReadLowByte(store, key, "Width", segment.LWidth);
    ReadLowByte(store, key, "LineStyle", segment.Lstyle);
}

void LoadDefaultFigure(TPointFunction& figure, const SettingsStore& store) {
    const std::string_view key = kDefaultFigureKey;
    ReadColour(store, key, "ColorNo", figure.PColorNo);
    ReadLowByte(store, key, "Width", figure.PWidth);
    ReadColour(store, key, "RColorNo", figure.RcolorNo);
    ReadLowByte(store, key, "RWidth", figure.RWidth);
    ReadLowByte(store, key, "LineStyle", figure.Lstyle);
}

void SaveScaleOptions(const TViewSettings& view, SettingsStore& store) {
    const std::string_view key = kScaleOptionsKey;
    store.WriteInteger(key, "AxisMode", view.AxisMode);
    store.WriteInteger(key, "MeshMode", view.meshmode);
    store.WriteInteger(key, "LetterM0de", view.LetterMode);
    store.WriteInteger(key, "AxisWidth", view.AxisWidth);
    store.WriteInteger(key, "FontSize", view.LabelFontSize);
    store.WriteExtended(key, "ViewHAngle", view.ViewH);
    store.WriteExtended(key, "ViewVAngle", view.ViewV);
    store.WriteExtended(key, "ViewDistance", view.ViewD);
    store.WriteExtended(key, "ViewZAngle", view.ViewA);
    store.WriteExtended(key, "ViewZooming", view.ViewZoom);
    store.WriteExtended(key, "BaseX", view.BasePoint.value);
    store.WriteExtended(key, "BaseY", view.BasePoint.Ivalue);
    store.WriteExtended(key, "BaseZ", view.BasePoint.JValue);
    store.WriteBool(key, "UpsidedownAllowed", view.UpsideDownAllowed);
    store.WriteBool(key, "AxisColorOn", view.AxisColorOn);
}

void SaveFunctionOptions(const TDocument& document, SettingsStore& store) {
    const std::string_view key = kFunctionOptionsKey;
    store.WriteInteger(key, "AngleMode", document.options.AngleMode);
    store.WriteInteger(key, "LogMode", document.options.LogMode);
    store.WriteInteger(key, "AngleArea", document.options.AngleArea);
    // The table's current size is saved as is; LoadFunctionOptions clamps it when it is read back.
    store.WriteInteger(key, "Table_LineNo", document.table.Rows());
    store.WriteInteger(key, "Table_ColumnNo", document.table.Columns());
}

void SaveGraphOptions(const TDocumentOptions& options, SettingsStore& store) {
    const std::string_view key = kGraphOptionsKey;
    // DrawOnDrag is always written as true, whatever options.DrawOnDrag holds.
    store.WriteBool(key, "DrawOnDrag", true);
    store.WriteBool(key, "ShowSync", options.ShowSync);
    store.WriteInteger(key, "AfterImageColorNo", options.AfterImageColorNo);
    store.WriteBool(key, "Showproperty", options.Showproperty);
    store.WriteBool(key, "LabelPosFix", options.LabelPosFix);
    store.WriteBool(key, "SphereMFix", options.SphereMFix);
    store.WriteInteger(key, "ArcSize", options.ArcSize);
    store.WriteBool(key, "ShowMeshOnDrag", options.ShowMeshOnDrag);
}

void SaveDefaultSegment(const Tsegment& segment, SettingsStore& store) {
    const std::string_view key = kDefaultSegmentKey;
    // The colour is saved as the raw integer; a value equal to kNoColour comes back as blue
    // through ReadColour.
    store.WriteInteger(key, "ColorNo", segment.colorno);
    store.WriteInteger(key, "Width", segment.LWidth);
    store.WriteInteger(key, "LineStyle", segment.Lstyle);
}

void SaveDefaultFigure(const TPointFunction& figure, SettingsStore& store) {
    const std::string_view key = kDefaultFigureKey;
    store.WriteInteger(key, "ColorNo", figure.PColorNo);
    store.WriteInteger(key, "Width", figure.PWidth);
    store.WriteInteger(key, "RColorNo", figure.RcolorNo);
    store.WriteInteger(key, "RWidth", figure.RWidth);
    store.WriteInteger(key, "LineStyle", figure.Lstyle);
}

}  // namespace

void LoadWindowState(TWindowState& state, const SettingsStore& store) {
    const std::string_view key = kStateKey;
    // A default-constructed TWindowState supplies the fallbacks for the items read through
    // ReadBoolOr and ReadIntegerOr.
    const TWindowState defaults;
    state.ControlPalette = ReadBoolOr(store, key, "ControlPalette", defaults.ControlPalette);
    store.ReadBool(key, "GraphIsLeft", state.GraphIsLeft);
    ReadInteger(store, key, "GraphPosX", state.GraphPosX);
    ReadInteger(store, key, "GraphPosY", state.GraphPosY);
    state.PrintSize =
        ReadIntegerOr(store, key, "PrintSize", defaults.PrintSize, [](int v) { return v >= 0 && v <= 100; });
    // A stored PrintMode of 5 fails IsPictureCode, so the TWindowState default of 10 is used.
    state.PrintMode = ReadIntegerOr(store, key, "PrintMode", defaults.PrintMode, IsPictureCode);
    state.CopyMode = ReadIntegerOr(store, key, "CopyMode", defaults.CopyMode, IsPictureCode);
    store.ReadBool(key, "presentationMode", state.presentationMode);
    state.DragReverse = ReadIntegerOr(store, key, "DragReverse", defaults.DragReverse,
                                      [](int v) { return v == 1 || v == -1; });
    state.StereoMode = ReadIntegerOr(store, key, "StereoMode", defaults.StereoMode,
                                     [](int v) { return v >= 0 && v <= 4; });
}

void SaveWindowState(const TWindowState& state, SettingsStore& store) {
    const std::string_view key = kStateKey;
    store.WriteBool(key, "ControlPalette", state.ControlPalette);
    store.WriteBool(key, "GraphIsLeft", state.GraphIsLeft);
    store.WriteInteger(key, "GraphPosX", state.GraphPosX);
    store.WriteInteger(key, "GraphPosY", state.GraphPosY);
    store.WriteInteger(key, "PrintSize", state.PrintSize);
    store.WriteInteger(key, "PrintMode", state.PrintMode);
    store.WriteInteger(key, "CopyMode", state.CopyMode);
    store.WriteBool(key, "presentationMode", state.presentationMode);
    store.WriteInteger(key, "DragReverse", state.DragReverse);
    store.WriteInteger(key, "StereoMode", state.StereoMode);
    // Flush comes after the last write, so every value written above is covered.
    store.Flush();
}

void LoadDefaults(TDocument& document, const SettingsStore& store) {
    LoadScaleOptions(document.view, store);
    LoadFunctionOptions(document, store);
    LoadGraphOptions(document.options, store);
    LoadDefaultSegment(document.DefaultSegment, store);
    LoadDefaultFigure(document.DefaultFigure, store);
}

void SaveDefaults(const TDocument& document, SettingsStore& store) {
    // Mirrors LoadDefaults section by section, then flushes once for all five keys.
    SaveScaleOptions(document.view, store);
    SaveFunctionOptions(document, store);
    SaveGraphOptions(document.options, store);
    SaveDefaultSegment(document.DefaultSegment, store);
    SaveDefaultFigure(document.DefaultFigure, store);
    store.Flush();
}

void DeleteDefaults(SettingsStore& store) {
    // Every key path in Settings.h starts with this root, so one DeleteKey removes the window
    // state as well as the option defaults.
    store.DeleteKey(kSettingsRootKey);
    store.Flush();
}

void InstallDefaultsHook(TDocument& document, const SettingsStore& store) {
    // The lambda captures store by reference; on each reset it runs the whole of LoadDefaults on
    // the document being reset, including the rebuild of the table.
    document.SetDefaultsHook([&store](TDocument& reset) { LoadDefaults(reset, store); });
}

}  // namespace vortan
