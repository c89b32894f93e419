/*
 * Serializes a TDocument into a TstringData buffer as line-oriented project text: a header, then
 * sections in a fixed order, each opened by its title from kSectionTitles and closed by
 * kSeparatorLine (the note section writes a second separator after its sticker positions). Small
 * helpers put typed items on the current line and then end it, so the way items are grouped into
 * lines is the file layout. Fixed-size tables are walked from index 1. The figure and
 * user-function sections stop at the last used slot instead of writing every slot.
 */
#include "document/ProjectFile.h"
#include "document/ProjectSections.h"

namespace vortan {

namespace {

using namespace project;

// Each overload sends one value to the matching typed writer of TstringData, so the static type of
// an argument decides how it is written.
void Item(TstringData& out, int value) { out.WriteInteger(value); }
void Item(TstringData& out, bool value) { out.WriteBoolean(value); }
void Item(TstringData& out, Real value) { out.WriteExtended(value); }
// Deleted so that a text pointer cannot convert to bool and be written as a boolean; text goes
// through writeln instead.
void Item(TstringData& out, const char16_t*) = delete;

template <class... Values>
void Items(TstringData& out, Values... values) {
    (Item(out, values), ...);
}

// Writes the items left to right through the fold in Items, then ends the line.
template <class... Values>
void Line(TstringData& out, Values... values) {
    Items(out, values...);
    out.writeln();
}

void FormulaLine(TstringData& out, const TVortanfunction& formula) {
    out.WriteFormula(formula);
    out.writeln();
}

void EndSection(TstringData& out) { out.writeln(kSeparatorLine); }

// The header is a version line and a note line, closed by the separator; it has no section title.
void WriteHeader(TstringData& out) {
    out.writeln(kProjectVersion);
    out.writeln(kHeaderNote);
    EndSection(out);
}

// Puts one line: the count, then the order of rows 1..count, then their shown flags; a count of 3
// gives seven items (3, o1, o2, o3, s1, s2, s3). Index 0 is never written, so the array needs at
// least count+1 entries.
template <std::size_t N>
void WriteOrderLine(TstringData& out, const std::array<TRowOrder, N>& rows, int count) {
    out.WriteInteger(count);
    for (int i = 1; i <= count; ++i) out.WriteInteger(rows[static_cast<std::size_t>(i)].order);
    for (int i = 1; i <= count; ++i) out.WriteBoolean(rows[static_cast<std::size_t>(i)].shown);
    out.writeln();
}

void WriteUserFunctions(const TDocument& doc, TstringData& out) {
    out.writeln(kSectionTitles[SectionUserFunctions]);
    int count = 0;
    // count ends as the highest slot with non-empty formula text, so trailing empty slots are
    // dropped while gaps stay: with slots 2 and 5 filled, count is 5 and slots 1, 3 and 4 are
    // written as empty formula lines.
    for (int i = 1; i <= kUserFunctionCount; ++i)
        if (!doc.UserFunctions[static_cast<std::size_t>(i)].TextType.empty()) count = i;
    WriteOrderLine(out, doc.userFunctionRows, count);
    for (int i = 1; i <= count; ++i) FormulaLine(out, doc.UserFunctions[static_cast<std::size_t>(i)]);
    EndSection(out);
}

void WriteFigureBody(const TPointFunction& f, TstringData& out) {
    out.writeln(f.Caption);
    FormulaLine(out, f.pV);
    // Only spheres carry the radius formula, so the body's layout depends on the kind already
    // written by WriteFigures.
    if (f.kind == KindSphere) FormulaLine(out, f.pr);
    FormulaLine(out, f.prmLowStr);
    FormulaLine(out, f.PrmHighStr);
    // WriteChar leaves the line open and Line then adds prmD, so the parameter character and its
    // step share one line, as prm2Char and prm2D do below.
    out.WriteChar(f.prmChar);
    Line(out, f.prmD);
    FormulaLine(out, f.prm2LowStr);
    FormulaLine(out, f.Prm2HighStr);
    out.WriteChar(f.prm2Char);
    Line(out, f.prm2D);
    Line(out, f.PAImage, f.RAImage, f.FrontBackOn);
    Line(out, f.PColorNo, f.RcolorNo, f.R2Colorno, f.visible, int{f.PStyle}, f.canDrag, int{f.Lstyle},
         int{f.l2style}, f.prmsync);
    // A literal 0 is written between PWidth and RWidth.
    Line(out, int{f.PWidth}, 0, int{f.RWidth}, int{f.R2Width}, f.LineOff1, f.Lineoff2, f.OutLIneOnly);
}

void WriteFigures(const TDocument& doc, TstringData& out) {
    out.writeln(kSectionTitles[SectionFigures]);
    int count = 0;
    for (int slot = 1; slot <= kFigureCount; ++slot)
        if (doc.PointFunctions[static_cast<std::size_t>(slot)].kind != KindEmpty) count = slot;
    WriteOrderLine(out, doc.figureRows, count);
    for (int slot = 1; slot <= count; ++slot) {
        const TPointFunction& f = doc.PointFunctions[static_cast<std::size_t>(slot)];
        // Every slot up to count gets its letter line and its kind line, empty or not; the body
        // follows only for a non-empty kind, so an empty slot takes two lines.
        out.WriteChar(TDocument::LetterOfFigure(slot));
        out.writeln();
        Line(out, int{f.kind}, f.LabelPos, int{f.EquationDimension});
        if (f.kind != KindEmpty) WriteFigureBody(f, out);
    }
    EndSection(out);
}

// The origin is stored as 252 so that a file never holds the vertex 22 literally.
void WriteVertices(const Tvertex& vertex, TstringData& out) {
    for (int i = 1; i <= kMaxVertices; ++i) {
        const int point = vertex[static_cast<std::size_t>(i)];
        out.WriteInteger(point == kOriginSlot ? 252 : point);
    }
    out.writeln();
}

void WriteSegments(const TDocument& doc, TstringData& out) {
    out.writeln(kSectionTitles[SectionSegments]);
    // The count comes first, then the records Data[1..LastNo], each of five lines ending with the
    // vertex line.
    Line(out, doc.Segments.LastNo);
    for (int n = 1; n <= doc.Segments.LastNo; ++n) {
        const Tsegment& s = doc.Segments.Data[static_cast<std::size_t>(n)];
        Line(out, int{s.SegType}, s.AImage, s.visible, s.frontBackOn, s.option1);
        Line(out, int{s.Lstyle}, int{s.PtnNo}, s.colorno, s.DcolorNO, int{s.LWidth});
        Line(out, int{s.Lstyle2}, int{s.ptn2No}, s.color2no, s.Dcolor2no, int{s.Lwidth2});
        // WriteInteger leaves the line open and writeln(caption) ends it, so labelpos and the
        // caption share one line.
        out.WriteInteger(s.labelpos);
        out.writeln(s.caption);
        WriteVertices(s.vertex, out);
    }
    EndSection(out);
}

void WriteParameters(const TDocument& doc, TstringData& out) {
    out.writeln(kSectionTitles[SectionParameters]);
    // Every parameter slot is written, used or not, so this count is always kParameterCount.
    Line(out, kParameterCount);
    for (int slot = 1; slot <= kParameterCount; ++slot) {
        const Tparam& p = doc.Params(slot);
        const TRowOrder& row = doc.parameterRows[static_cast<std::size_t>(slot)];
        // Each slot takes two lines; the second mixes parameter fields with the slot's visibility
        // and order from parameterRows.
        Line(out, p.value, p.xsync);
        Line(out, p.variable, p.Dsum, p.Delta, row.shown, row.order);
    }
    // A closing line of two fixed 1s and the animation speed, converted to Real so that it goes
    // through the extended writer.
    Line(out, 1, 1, static_cast<Real>(doc.options.AnimationSpeed));
    EndSection(out);
}

void WriteOptions(const TDocument& doc, TstringData& out) {
    const TDocumentOptions& o = doc.options;
    out.writeln(kSectionTitles[SectionOptions]);
    Line(out, int{o.AngleMode}, int{o.LogMode}, int{o.AngleArea}, o.DrawOnDrag, o.LabelPosFix, o.SphereMFix,
         o.ArcSize, o.ShowMeshOnDrag);
    out.writeln(kDrawModeTitle);
    Line(out, 1, o.ShowSync);
    out.writeln(kAfterImageTitle);
    Line(out, int{o.AfterImageColorNo}, o.CanAImg);
    EndSection(out);
}

void WriteView(const TDocument& doc, TstringData& out) {
    const TViewSettings& v = doc.view;
    out.writeln(kSectionTitles[SectionView]);
    out.writeln(kAxisRangeTitle);
    Line(out, v.x.Low, v.x.High);
    Line(out, v.y.Low, v.y.High);
    out.writeln(kAxisTitle);
    Line(out, v.meshmode, int{v.AxisWidth}, v.LabelFontSize, v.AxisMode, v.width, v.LetterMode, v.AxisColorOn);
    out.writeln(kViewPointTitle);
    // Items leaves the line open, so the nine view-point values and the base point formula written
    // by FormulaLine share one line.
    Items(out, v.ViewH, v.ViewV, v.ViewD, v.ViewA, v.BasePoint.value, v.BasePoint.Ivalue, v.BasePoint.JValue,
          v.UpsideDownAllowed, v.AngleLocked);
    FormulaLine(out, v.BasePointFormula);
    EndSection(out);
}

void WritePresets(const TDocument& doc, TstringData& out) {
    out.writeln(kSectionTitles[SectionPresets]);
    Line(out, kPresetCount);
    for (int i = 1; i <= kPresetCount; ++i) {
        const TViewPreset& p = doc.view.presets[static_cast<std::size_t>(i)];
        Line(out, p.ViewH, p.ViewV, p.ViewD, p.ViewA);
    }
    EndSection(out);
}

void WritePanelGroups(const TDocument& doc, TstringData& out) {
    out.writeln(kSectionTitles[SectionPanelGroups]);
    // All group positions come first, then all shown flags, on a single line with no count in
    // front.
    for (int g = 1; g <= kPanelGroupCount; ++g) out.WriteInteger(doc.panelGroups[static_cast<std::size_t>(g)].position);
    for (int g = 1; g <= kPanelGroupCount; ++g) out.WriteBoolean(doc.panelGroups[static_cast<std::size_t>(g)].shown);
    out.writeln();
    EndSection(out);
}

void WriteNote(const TDocument& doc, TstringData& out) {
    const TNoteSettings& note = doc.note;
    out.writeln(kSectionTitles[SectionNote]);
    out.writeln(kNoteStyleTitle);
    Line(out, int{note.style}, note.textColour, note.background, int{note.textSize});
    // The line count precedes the note text so that the text's end is known whatever the lines
    // contain.
    Line(out, static_cast<int>(note.lines.size()));
    for (const auto& line : note.lines) out.writeln(line);
    EndSection(out);
    // The sticker count and positions follow the note's separator, and a second separator closes
    // them.
    Line(out, kStickerCount);
    for (int k = 1; k <= kStickerCount; ++k) {
        const TStickerPlace& s = doc.stickers[static_cast<std::size_t>(k)];
        Line(out, s.left, s.top, s.onPanel);
    }
    EndSection(out);
}

// Cell texts are separated by tabs, so a tab inside a text becomes a space.
std::u16string CellItem(std::u16string text) {
    for (char16_t& c : text)
        if (c == u'\t') c = u' ';
    return text;
}

void WriteTableRows(const TCellTable& table, TstringData& out) {
    for (int row = 1; row <= table.Rows(); ++row) {
        // Rows without text are skipped; each written row is preceded by a line holding its row
        // number, so the positions of the rows are kept.
        if (!table.RowHasText(row)) continue;
        Line(out, row);
        out.write(kTableRowTag);
        for (int c = 1; c <= table.Columns(); ++c) out.WriteTab(CellItem(table.CellText(row, c)));
        out.writeln();
    }
}

void WriteTable(const TDocument& doc, TstringData& out) {
    const TCellTable& table = doc.table;
    out.writeln(kSectionTitles[SectionTable]);
    out.writeln(kTableSizeTitle);
    // usedRows counts exactly the rows WriteTableRows will write; table.Rows() follows on the same
    // line, so the full size is kept even when rows are empty.
    int usedRows = 0;
    for (int row = 1; row <= table.Rows(); ++row)
        if (table.RowHasText(row)) ++usedRows;
    Line(out, usedRows, table.Columns(), table.Rows());
    out.writeln(kTableDataTitle);
    WriteTableRows(table, out);
    FormulaLine(out, table.formula);
    for (int c = 1; c <= table.Columns(); ++c) {
        const auto index = static_cast<std::size_t>(c);
        // Widths are looked up by 1-based column index, and a column past the stored widths gets
        // kDefaultColumnWidth: with 10 columns and 6 stored entries, entries 1-5 are written and
        // then five defaults.
        const bool stored = index < table.columnWidths.size();
        out.WriteInteger(stored ? table.columnWidths[index] : TCellTable::kDefaultColumnWidth);
    }
    out.writeln();
    EndSection(out);
}

void WriteSimpleMemo(const TDocument& doc, TstringData& out) {
    out.writeln(kSectionTitles[SectionSimpleMemo]);
    Line(out, static_cast<int>(doc.simpleMemo.size()));
    for (const auto& line : doc.simpleMemo) out.writeln(line);
    EndSection(out);
}

}  // namespace

void WriteDocument(const TDocument& document, TstringData& buffer) {
    // Cleared first so that the buffer holds only this document; the order of the calls below is
    // the order of the sections in the file.
    buffer.Clear();
    WriteHeader(buffer);
    WriteUserFunctions(document, buffer);
    WriteFigures(document, buffer);
    WriteSegments(document, buffer);
    WriteParameters(document, buffer);
    WriteOptions(document, buffer);
    WriteView(document, buffer);
    WritePresets(document, buffer);
    WritePanelGroups(document, buffer);
    WriteNote(document, buffer);
    WriteTable(document, buffer);
    WriteSimpleMemo(document, buffer);
}

}  // namespace vortan
