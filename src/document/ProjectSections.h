#pragma once

#include <array>
#include <string_view>

// The fixed lines of the project text, shared by its writer and its reader.
namespace vortan::project {

inline constexpr std::u16string_view kHeaderNote = u"[Don't Edit]";

// Section titles in file order; the reader finds sections by them.
enum Section {
    SectionUserFunctions,
    SectionFigures,
    SectionSegments,
    SectionParameters,
    SectionOptions,
    SectionView,
    SectionPresets,
    SectionPanelGroups,
    SectionNote,
    SectionTable,
    SectionSimpleMemo,
    SectionCount,
};

inline constexpr std::array<std::u16string_view, SectionCount> kSectionTitles = {
    u"UserFunction",   u"Point",        u"Segments",      u"paramater",     u"KakuMode LogMode AreaMode",
    u"ScaleS",         u"ViewPosition", u"Panel Position", u"MEMO SECTION", u"Table SECTION",
    u"SimpleMemo SECTION",
};

inline constexpr std::u16string_view kDrawModeTitle = u"DrawMode SegmentShowSync";
inline constexpr std::u16string_view kAfterImageTitle = u"AfterImageColorNo, CanAImg";
inline constexpr std::u16string_view kAxisRangeTitle = u"Vlow,VHigh";
inline constexpr std::u16string_view kAxisTitle = u"MeshMode , Axiswidth , initSfontsize , Axismode , AxesColor";
inline constexpr std::u16string_view kViewPointTitle = u"ViewPoint";
inline constexpr std::u16string_view kNoteStyleTitle = u"Style, Color, BGcolor , Size, PositionX, positionY";
inline constexpr std::u16string_view kTableSizeTitle = u"RowNo, ColumnNo";
inline constexpr std::u16string_view kTableDataTitle = u"Table Data";
inline constexpr std::u16string_view kTableRowTag = u"data";

inline constexpr int kPresetCount = 5;
inline constexpr int kStickersApplied = 10;  // the eleventh sticker line is written but never read

}  // namespace vortan::project
