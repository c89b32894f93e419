/*
 * Parses the project text into a TDocument. ProjectReader keeps its own copy of the buffer and
 * walks it once. The version line decides whether colours are stored as old colour numbers and
 * whether a presets section exists. Each section is found by its title in enum order and read by
 * its own method, which ends by skipping to the separator. Counts from the file are limited to the
 * document's tables, and extra items are read and dropped. Formulas are compiled between the
 * options and the view, and legacy colour numbers are converted last.
 */
#include <algorithm>
#include <exception>
#include <string>

#include "document/ColourTable.h"
#include "document/ProjectFile.h"
#include "document/ProjectSections.h"
#include "formula/Compiler.h"
#include "formula/NumberFormat.h"
#include "formula/TokenTable.h"

namespace vortan {

namespace {

using namespace project;

// The options dialog's largest table; a damaged file asking for more would
// otherwise make the table take gigabytes.
constexpr int kMaxTableRowsRead = 1000;
// Caps the column count passed to Rebuild, just as kMaxTableRowsRead caps the rows.
constexpr int kMaxTableColumnsRead = 500;
// ReadNote accepts background values 0 to 3; any other value keeps the current one.
constexpr int kBackgroundCount = 4;
// A vertex number that ReadVertices turns into kOriginSlot.
constexpr int kOldOriginVertex = 252;
// A label position that figures and segments read as 0.
constexpr int kOldLabelDefault = 255;

// Orders 1-255 are tracked; larger ones always count as free.
using TakenOrders = std::array<bool, 256>;

// Decimal digits are ASCII, so each char widens directly to char16_t.
std::u16string AsText(int number) {
    const std::string s = std::to_string(number);
    return std::u16string(s.begin(), s.end());
}

// Lines are trimmed before comparing. Any line that is no title gives -1, which EnterSection reads
// as a damaged title.
int SectionOfTitle(std::u16string_view line) {
    const std::u16string title = TrimWhite(line);
    for (int s = 0; s < SectionCount; ++s)
        if (kSectionTitles[static_cast<std::size_t>(s)] == title) return s;
    return -1;
}

bool IsParameterLetter(char16_t c) {
    return std::u16string_view(kParameterLetters).find(c) != std::u16string_view::npos;
}

class ProjectReader {
public:
    ProjectReader(TDocument& doc, const TstringData& buffer, bool viewOnly, MessageSink& messages)
        : doc_(doc), in_(buffer), viewOnly_(viewOnly), messages_(messages) {}

    void Read();

private:
    void ResetTables();
    void ReadHeader();
    void ReadTablesAndView();
    void ReadPanelAndNotes();
    bool EnterSection(Section section);
    void EndSection() { in_.readUntil(kSeparatorPrefix); }
    template <class... Targets>
    void Items(Targets&... targets) {
        (in_.read(targets), ...);
    }
    // The items of the current line, then the next line.
    template <class... Targets>
    void LineOf(Targets&... targets) {
        Items(targets...);
        in_.readln();
    }
    template <std::size_t N>
    void ReadShownFlags(std::array<TRowOrder, N>& rows, int count);
    void ReadUserFunctions();
    void ReadFigureOrders(int count);
    void CloseFigureOrderGaps(TakenOrders& taken);
    void ReadFigures();
    void ReadFigureBlock();
    void ReadFigureBody(TPointFunction& f);
    bool OriginWithoutRow(int slot, const TPointFunction& f) const;
    bool IsNoColour(std::int32_t colour) const;
    void ReadRange(char16_t& letter, Real& step);
    void ReadSegments();
    Tsegment NewSegment() const;
    void ReadSegment(Tsegment& s);
    void ReadVertices(Tvertex& vertex);
    void ReadParameters();
    void ReadOptions();
    void CompileFormulas();
    void ReadView();
    void ReadAxisRange(TAxisRange& range);
    void ReadViewPoint();
    void ReadPresets();
    void ReadPanelGroups();
    void ReadNote();
    void ReadStickers();
    void ReadLines(std::vector<std::u16string>& lines);
    void ReadTable();
    void ReadTableRow();
    void ReadSimpleMemo();
    void ConvertLegacyColours();

    TDocument& doc_;
    // A copy that the reader consumes; the caller's buffer is not advanced.
    TstringData in_;
    const bool viewOnly_;
    MessageSink& messages_;
    // Formula compilation reports into this sink, so loading shows no compile messages.
    SilentMessages silent_;
    // Set for versions older than kColourValuesVersion: colours are still colour numbers until
    // ConvertLegacyColours runs.
    bool legacy_ = false;
    bool hasPresets_ = true;
};

void ProjectReader::Read() {
    // A viewOnly read skips the reset and overwrites the tables in place.
    if (!viewOnly_) ResetTables();
    in_.open();
    ReadHeader();
    ReadTablesAndView();
    if (!viewOnly_) ReadPanelAndNotes();
    // Whatever a damaged file says, the origin stays defined and at (0,0,0).
    doc_.InitOrigin(false);
}

// Sections must be entered in enum order. EnterSection gives up at a later title, so reading a
// later section first would leave the earlier ones unread.
void ProjectReader::ReadTablesAndView() {
    if (EnterSection(SectionUserFunctions)) ReadUserFunctions();
    if (EnterSection(SectionFigures)) ReadFigures();
    if (EnterSection(SectionSegments)) ReadSegments();
    if (EnterSection(SectionParameters)) ReadParameters();
    if (EnterSection(SectionOptions)) ReadOptions();
    CompileFormulas();
    if (EnterSection(SectionView)) ReadView();
    // Files older than kViewPresetsVersion have no presets section, and their next title belongs
    // to the panel groups.
    if (hasPresets_ && EnterSection(SectionPresets)) ReadPresets();
}

// The optional sections, read only while at least two lines remain.
void ProjectReader::ReadPanelAndNotes() {
    if (!in_.empty() && EnterSection(SectionPanelGroups)) ReadPanelGroups();
    if (!in_.empty() && EnterSection(SectionNote)) ReadNote();
    if (!in_.empty() && EnterSection(SectionTable)) ReadTable();
    if (!in_.empty() && EnterSection(SectionSimpleMemo)) ReadSimpleMemo();
    // Runs after the note section, because the note's text colour is converted too.
    if (legacy_) ConvertLegacyColours();
    doc_.Observer().NoteTextReplaced();
}

void ProjectReader::ResetTables() {
    doc_.ClearFigureTables();
    doc_.note.lines.clear();
    doc_.simpleMemo.clear();
    doc_.InitParams();
    doc_.InitOrigin(true);
    // LastNo 0 means no stored segments.
    doc_.Segments.LastNo = 0;
    for (auto& row : doc_.figureRows) row = TRowOrder{};
    for (auto& row : doc_.userFunctionRows) row = TRowOrder{};
}

void ProjectReader::ReadHeader() {
    std::u16string version;
    in_.read(version);
    EndSection();
    // For example, "Vortan/3D 1.1" sorts before "Vortan/3D 1.2" and is legacy. "Vortan/3D 1.2"
    // reads colours as values but has no presets.
    legacy_ = version < kColourValuesVersion;
    hasPresets_ = version >= kViewPresetsVersion;
    if (!legacy_) return;
    // This runs before the figures are read, so an origin missing from the file still counts as
    // uncoloured in IsNoColour.
    TPointFunction& origin = doc_.PointFunctions[kOriginSlot];
    origin.PColorNo = origin.RcolorNo = origin.R2Colorno = 0;  // colour number 0 is "no colour"
}

// Sections are found by their titles: a missing one keeps its defaults, one out
// of place is skipped, and a damaged title is read as the section expected here.
bool ProjectReader::EnterSection(Section section) {
    while (in_.Count() > 0) {
        const int found = SectionOfTitle(in_.Rest());
        // For example, while looking for SectionFigures: "UserFunction" is earlier and its section
        // is skipped, then the loop retries. "Segments" is later, so the function returns false
        // and leaves that line for ReadSegments.
        if (found == section || found < 0) {
            in_.readln();
            return true;
        }
        if (found > section) return false;
        EndSection();
    }
    return false;
}

// Items beyond the table are read and dropped; the loop ends with the line, so
// a huge count costs nothing.
template <std::size_t N>
void ProjectReader::ReadShownFlags(std::array<TRowOrder, N>& rows, int count) {
    // Index 0 of each row table is never filled; flags for i >= N go into a local.
    for (int i = 1; i <= count && in_.MoreItems(); ++i) {
        bool shown = true;
        in_.read(i < static_cast<int>(N) ? rows[static_cast<std::size_t>(i)].shown : shown);
    }
}

// The count, orders and shown flags share one line. One formula line per function follows, but
// only up to kUserFunctionCount; EndSection skips the rest.
void ProjectReader::ReadUserFunctions() {
    int count = 0;
    in_.read(count);
    for (int i = 1; i <= count && in_.MoreItems(); ++i) {
        int order = 0;
        in_.read(i <= kUserFunctionCount ? doc_.userFunctionRows[static_cast<std::size_t>(i)].order : order);
    }
    ReadShownFlags(doc_.userFunctionRows, count);
    in_.readln();
    for (int i = 1; i <= std::min(count, kUserFunctionCount); ++i)
        in_.readln(doc_.UserFunctions[static_cast<std::size_t>(i)]);
    EndSection();
}

// Two figures claiming one order: the later one loses it (and gets the next
// free order when its block shows it defined); then the gaps are closed.
void ProjectReader::ReadFigureOrders(int count) {
    TakenOrders taken{};
    for (int i = 1; i <= count && in_.MoreItems(); ++i) {
        int ignored = 0;
        int& order = i <= kFigureCount ? doc_.figureRows[static_cast<std::size_t>(i)].order : ignored;
        in_.read(order);
        if (i > kFigureCount) continue;
        // Negative and repeated orders become 0. For example, orders 3, 3, 5 leave the second at 0
        // and mark 3 and 5 as taken.
        if (order < 0 || (order <= 255 && taken[static_cast<std::size_t>(order)])) order = 0;
        if (order >= 1 && order <= 255) taken[static_cast<std::size_t>(order)] = true;
    }
    CloseFigureOrderGaps(taken);
}

// Each order slides down while the order below it is free; 0 and 1 never move. One pass can leave
// gaps. With slot 1 at 5 and slot 2 at 4, the first pass moves only slot 2 to 1, and the second
// pass moves slot 1 to 2.
void ProjectReader::CloseFigureOrderGaps(TakenOrders& taken) {
    for (int pass = 0; pass < kFigureCount; ++pass) {
        for (int slot = 1; slot <= kFigureCount; ++slot) {
            int& order = doc_.figureRows[static_cast<std::size_t>(slot)].order;
            // Orders above 256 are cut to 256. Index 256 is outside TakenOrders, so 256 is never
            // marked, and its slot can slide down into 255.
            order = std::min(order, 256);  // everything above 255 is free down to 256
            while (order > 1 && !taken[static_cast<std::size_t>(order - 1)]) {
                if (order <= 255) taken[static_cast<std::size_t>(order)] = false;
                taken[static_cast<std::size_t>(--order)] = true;
            }
        }
    }
}

void ProjectReader::ReadFigures() {
    int count = 0;
    in_.read(count);
    ReadFigureOrders(count);
    ReadShownFlags(doc_.figureRows, count);
    in_.readln();
    // One block per counted figure while lines remain; the blocks name their slot themselves.
    for (int i = 1; i <= count && in_.Count() > 0; ++i) ReadFigureBlock();
    EndSection();
}

void ProjectReader::ReadFigureBlock() {
    std::u16string letter;
    in_.readln(letter);
    // The slot comes from the block's first letter, not its position. A letter line that names no
    // figure is dropped alone.
    const auto pos = letter.empty() ? std::u16string_view::npos : std::u16string_view(kPointNames).find(letter[0]);
    if (pos == std::u16string_view::npos) return;
    const int slot = static_cast<int>(pos) + 1;
    TPointFunction& f = doc_.PointFunctions[static_cast<std::size_t>(slot)];
    // Reset first so that a line without the dimension item leaves 1.
    f.EquationDimension = 1;
    in_.read(f.kind);
    in_.read(f.LabelPos);
    in_.read(f.EquationDimension);
    in_.readln();
    if (f.LabelPos == kOldLabelDefault) f.LabelPos = 0;
    // Empty figures have no body lines.
    if (f.kind == KindEmpty) return;
    ReadFigureBody(f);
    // Every figure with a body gets an order, except the plain origin.
    if (!OriginWithoutRow(slot, f)) TDocument::AppendOrder(doc_.figureRows, slot);
}

// The origin in its initial look has no data-panel row, so it takes no order.
bool ProjectReader::OriginWithoutRow(int slot, const TPointFunction& f) const {
    return slot == kOriginSlot && f.kind == KindPoint && f.LabelPos == 0 && IsNoColour(f.PColorNo);
}

void ProjectReader::ReadFigureBody(TPointFunction& f) {
    in_.readln(f.Caption);
    in_.readln(f.pV);
    // Only spheres have the extra line after the position vector.
    if (f.kind == KindSphere) in_.readln(f.pr);
    in_.readln(f.prmLowStr);
    in_.readln(f.PrmHighStr);
    ReadRange(f.prmChar, f.prmD);
    in_.readln(f.prm2LowStr);
    in_.readln(f.Prm2HighStr);
    ReadRange(f.prm2Char, f.prm2D);
    LineOf(f.PAImage, f.RAImage, f.FrontBackOn);
    // Defaults set before a line are kept when that line holds fewer items.
    f.Lstyle = 1;
    f.canDrag = true;
    f.prmsync = false;
    LineOf(f.PColorNo, f.RcolorNo, f.R2Colorno, f.visible, f.PStyle, f.canDrag, f.Lstyle, f.l2style, f.prmsync);
    f.LineOff1 = f.Lineoff2 = f.OutLIneOnly = false;
    int ignored = 0;
    // The second item is read and discarded.
    LineOf(f.PWidth, ignored, f.RWidth, f.R2Width, f.LineOff1, f.Lineoff2, f.OutLIneOnly);
    // A surface without front/back drawing switches off each of its two lines whose colour is no
    // colour.
    if (f.kind != KindSurface || f.FrontBackOn) return;
    if (IsNoColour(f.R2Colorno)) f.Lineoff2 = true;
    if (IsNoColour(f.RcolorNo)) f.LineOff1 = true;
}

// Old files hold colour numbers, which are converted only at the end.
bool ProjectReader::IsNoColour(std::int32_t colour) const {
    // In a legacy file, for example, colour number 0 maps through ColourFromNumber before it is
    // compared with kNoColour.
    return (legacy_ ? ColourFromNumber(colour) : colour) == kNoColour;
}

// A curve parameter's letter must name a parameter; anything else keeps the default.
void ProjectReader::ReadRange(char16_t& letter, Real& step) {
    // Starting from the current letter means a missing item keeps it.
    char16_t c = letter;
    in_.read(c);
    if (IsParameterLetter(c)) letter = c;
    in_.readln(step);
}

void ProjectReader::ReadSegments() {
    int count = 0;
    in_.readln(count);
    int stored = 0;
    // Segments beyond kMaxSegments are still read to move past their lines, then dropped. LastNo
    // ends at the last stored number.
    for (int n = 1; n <= count && in_.Count() > 0; ++n) {
        Tsegment s = NewSegment();
        ReadSegment(s);
        if (n > kMaxSegments) continue;
        doc_.Segments.Data[static_cast<std::size_t>(n)] = s;
        stored = n;
    }
    doc_.Segments.LastNo = stored;
    EndSection();
}

// Vertices start empty. Widths, second style, colours and front/back come from DefaultSegment, so
// items missing from the file keep those values.
Tsegment ProjectReader::NewSegment() const {
    const Tsegment& d = doc_.DefaultSegment;
    Tsegment s;
    s.vertex.fill(0);
    s.LWidth = d.LWidth;
    s.Lwidth2 = d.Lwidth2;
    s.Lstyle2 = d.Lstyle2;
    s.colorno = d.colorno;
    s.color2no = d.color2no;
    s.frontBackOn = d.frontBackOn;
    return s;
}

void ProjectReader::ReadSegment(Tsegment& s) {
    LineOf(s.SegType, s.AImage, s.visible, s.frontBackOn, s.option1);
    // An old sphere shape becomes a sphere with option1 set.
    if (s.SegType == ShapeOldSphere) {
        s.SegType = ShapeSphere;
        s.option1 = true;
    }
    LineOf(s.Lstyle, s.PtnNo, s.colorno, s.DcolorNO, s.LWidth);
    LineOf(s.Lstyle2, s.ptn2No, s.color2no, s.Dcolor2no, s.Lwidth2);
    LineOf(s.labelpos, s.caption);
    if (s.labelpos == kOldLabelDefault) s.labelpos = 0;
    ReadVertices(s.vertex);
    // A pattern number outside 1 to 8 becomes 1.
    if (s.PtnNo < 1 || s.PtnNo > 8) s.PtnNo = 1;
}

// The list ends at the first 0; a number that names no figure ends it too.
void ProjectReader::ReadVertices(Tvertex& vertex) {
    // For example, "3 5 0" gives vertex[1]=3, vertex[2]=5 and vertex[3]=0. The remaining entries
    // keep the zeros from NewSegment.
    for (int i = 1; i <= kMaxVertices; ++i) {
        std::uint8_t point = 0;
        in_.read(point);
        if (point == kOldOriginVertex) point = kOriginSlot;
        if (point > kFigureCount) point = 0;
        vertex[static_cast<std::size_t>(i)] = point;
        if (point == 0) break;
    }
    in_.readln();
}

void ProjectReader::ReadParameters() {
    int count = 0;
    in_.readln(count);
    for (int i = 1; i <= count && in_.Count() > 0; ++i) {
        Tparam ignoredParam;
        TRowOrder ignoredRow;
        // Each parameter takes two lines; parameters beyond kParameterCount are read into locals
        // and dropped.
        Tparam& p = i <= kParameterCount ? doc_.Params(i) : ignoredParam;
        TRowOrder& row = i <= kParameterCount ? doc_.parameterRows[static_cast<std::size_t>(i)] : ignoredRow;
        LineOf(p.value, p.xsync);
        LineOf(p.variable, p.Dsum, p.Delta, row.shown, row.order);
    }
    int ignored = 0;
    // The line after the parameters holds two unused items before the animation speed.
    Items(ignored, ignored, doc_.options.AnimationSpeed);
    EndSection();
}

void ProjectReader::ReadOptions() {
    TDocumentOptions& o = doc_.options;
    o.LogMode = 1;
    o.DrawOnDrag = true;
    o.LabelPosFix = false;
    o.SphereMFix = true;
    LineOf(o.AngleMode, o.LogMode, o.AngleArea, o.DrawOnDrag, o.LabelPosFix, o.SphereMFix, o.ArcSize,
           o.ShowMeshOnDrag);
    // The value from the file is always overwritten, so drawing on drag is always on after
    // loading.
    o.DrawOnDrag = true;
    // The line between the option values and the next values is passed over, as is the one at 687.
    in_.readln();
    o.ShowSync = false;
    int ignored = 0;
    LineOf(ignored, o.ShowSync);
    in_.readln();
    o.CanAImg = true;
    Items(o.AfterImageColorNo, o.CanAImg);
    EndSection();
}

// The file holds only the position vector; the components are always derived from it.
void ProjectReader::CompileFormulas() {
    for (int i = 1; i <= kUserFunctionCount; ++i) {
        TVortanfunction& f = doc_.UserFunctions[static_cast<std::size_t>(i)];
        TokenizeFormula(f);
        // User functions are compiled in condition mode; compile messages go to silent_.
        CompileFormula(f, kModeCondition, false, silent_);
        // Orders follow the texts as tokenized: text that is no formula at all leaves the slot empty.
        if (f.TextType.empty())
            TDocument::RemoveOrder(doc_.userFunctionRows, i);
        else
            TDocument::AppendOrder(doc_.userFunctionRows, i);
    }
    for (int slot = 1; slot <= kFigureCount; ++slot) {
        TPointFunction& f = doc_.PointFunctions[static_cast<std::size_t>(slot)];
        // Each figure is compiled with dimension 1, then gets back the dimension read from its
        // block.
        const std::uint8_t entered = f.EquationDimension;
        f.EquationDimension = 1;
        doc_.CompileFigure(slot, f);
        f.EquationDimension = entered;
    }
}

void ProjectReader::ReadView() {
    TViewSettings& v = doc_.view;
    in_.readln();
    ReadAxisRange(v.x);
    ReadAxisRange(v.y);
    in_.readln();
    // These defaults stay when the line ends before these items.
    v.LetterMode = 4;
    v.AxisColorOn = true;
    Real width = v.width;
    LineOf(v.meshmode, v.AxisWidth, v.LabelFontSize, v.AxisMode, width, v.LetterMode, v.AxisColorOn);
    if (width > 0) v.width = width;  // the spacing of axis marks and mesh lines
    in_.readln();
    ReadViewPoint();
    EndSection();
}

// An empty or reversed interval would leave the view without a scale.
void ProjectReader::ReadAxisRange(TAxisRange& range) {
    Real low = range.Low;
    Real high = range.High;
    LineOf(low, high);
    // For example, 5 and 5, or 7 and 2, keep the previous range.
    if (low >= high) return;
    range.Low = low;
    range.High = high;
}

void ProjectReader::ReadViewPoint() {
    TViewSettings& v = doc_.view;
    Real x = 0;
    Real y = 0;
    Real z = 0;
    bool locked = false;
    v.UpsideDownAllowed = false;
    std::u16string formula;
    // All ten items share one line; the base point is read as three separate coordinates.
    LineOf(v.ViewH, v.ViewV, v.ViewD, v.ViewA, x, y, z, v.UpsideDownAllowed, locked, formula);
    v.BasePoint = Vector(x, y, z);
    SetFormulaText(v.BasePointFormula, formula, kModeCalculator, false, silent_);
    // Also when the text held nothing the tokenizer recognises.
    if (v.BasePointFormula.TextType.empty()) {
        // The text is rebuilt from the coordinates, so the formula always matches the stored base
        // point.
        formula = u"(" + FormatGeneral(x, 5) + u"," + FormatGeneral(y, 5) + u"," + FormatGeneral(z, 5) + u")";
        SetFormulaText(v.BasePointFormula, formula, kModeCalculator, false, silent_);
    }
    v.AngleLocked = locked;
    // The observer is told the lock state even when it is unchanged.
    doc_.Observer().AngleLockApplied(locked);
}

void ProjectReader::ReadPresets() {
    int count = 0;
    in_.readln(count);
    for (int i = 1; i <= count && in_.Count() > 0; ++i) {
        TViewPreset ignored;
        // Presets beyond kPresetCount are read into a local and dropped.
        TViewPreset& p = i <= kPresetCount ? doc_.view.presets[static_cast<std::size_t>(i)] : ignored;
        LineOf(p.ViewH, p.ViewV, p.ViewD, p.ViewA);
    }
    EndSection();
}

void ProjectReader::ReadPanelGroups() {
    // All positions and then all shown flags are read from one line, with no count in the file.
    for (int g = 1; g <= kPanelGroupCount; ++g) in_.read(doc_.panelGroups[static_cast<std::size_t>(g)].position);
    for (int g = 1; g <= kPanelGroupCount; ++g) in_.read(doc_.panelGroups[static_cast<std::size_t>(g)].shown);
    EndSection();
    doc_.Observer().PanelGroupsChanged();
}

void ProjectReader::ReadNote() {
    TNoteSettings& note = doc_.note;
    in_.readln();
    int background = note.background;
    LineOf(note.style, note.textColour, background, note.textSize);
    if (background >= 0 && background < kBackgroundCount) note.background = background;
    // The text lines follow the style line.
    ReadLines(note.lines);
    EndSection();
    // The stickers form their own block after the note's separator, so EndSection runs once for
    // each block.
    ReadStickers();
    EndSection();
}

// Note and memo lines are kept exactly as written, indentation included.
void ProjectReader::ReadLines(std::vector<std::u16string>& lines) {
    int count = 0;
    in_.readln(count);
    lines.clear();
    for (int i = 0; i < count && in_.Count() > 0; ++i) {
        std::u16string line;
        // Unlike readln, this keeps leading whitespace.
        in_.ReadWholeLine(line);
        lines.push_back(std::move(line));
    }
}

void ProjectReader::ReadStickers() {
    int count = 0;
    in_.readln(count);
    for (int k = 1; k <= count && in_.Count() > 0; ++k) {
        // Lines of stickers past kStickersApplied are skipped unread.
        if (k <= kStickersApplied) {
            TStickerPlace& s = doc_.stickers[static_cast<std::size_t>(k)];
            Items(s.left, s.top, s.onPanel);
        }
        in_.readln();
    }
}

void ProjectReader::ReadTable() {
    TCellTable& table = doc_.table;
    in_.readln();
    int usedRows = 0;
    int columns = table.Columns();
    int rows = table.Rows();
    // Columns and rows keep the current size when the line lacks them; a missing used-row count
    // reads no rows.
    LineOf(usedRows, columns, rows);
    table.Rebuild(std::min(rows, kMaxTableRowsRead), std::min(columns, kMaxTableColumnsRead));
    // Reset before reading, so a missing formula line leaves the empty formula.
    table.formula = doc_.EmptyFormula;
    in_.readln();
    for (int i = 0; i < usedRows && in_.Count() > 0; ++i) ReadTableRow();
    std::u16string formula;
    in_.readln(formula);
    SetFormulaText(table.formula, formula, kModeCalculator, false, silent_);
    if (!in_.EqualBlockStr()) {
        // One width is read for each column of the rebuilt table, which may be fewer than the file
        // holds.
        for (int c = 1; c <= table.Columns(); ++c) in_.read(table.columnWidths[static_cast<std::size_t>(c)]);
        in_.readln();
    }
    EndSection();
}

void ProjectReader::ReadTableRow() {
    TCellTable& table = doc_.table;
    int row = 0;
    in_.readln(row);
    std::u16string text;
    in_.read(text);  // the tag "data"
    // A row number outside the table skips the cells. Cells beyond the column count stay on the
    // line and readln drops them.
    if (row >= 1 && row <= table.Rows()) {
        for (int c = 1; c <= table.Columns(); ++c) {
            text.clear();
            in_.read(text);
            table.SetCellText(row, c, text);
        }
    }
    in_.readln();
}

void ProjectReader::ReadSimpleMemo() {
    ReadLines(doc_.simpleMemo);
    EndSection();
}

void ProjectReader::ConvertLegacyColours() {
    for (int slot = 1; slot <= kFigureCount; ++slot) {
        TPointFunction& f = doc_.PointFunctions[static_cast<std::size_t>(slot)];
        if (f.kind == KindEmpty) continue;
        // Each converted figure's slot number is shown as a notice.
        messages_.ShowMessage(AsText(slot), MessageKind::Notice);
        for (std::int32_t* colour : {&f.PColorNo, &f.RcolorNo, &f.R2Colorno}) *colour = ColourFromNumber(*colour);
    }
    for (int n = 1; n <= doc_.Segments.LastNo; ++n) {
        Tsegment& s = doc_.Segments.Data[static_cast<std::size_t>(n)];
        for (std::int32_t* colour : {&s.colorno, &s.color2no, &s.DcolorNO, &s.Dcolor2no})
            *colour = ColourFromNumber(*colour);
    }
    doc_.note.textColour = ColourFromNumber(doc_.note.textColour);
}

}  // namespace

// Any exception, such as out of memory, returns false. The document then holds whatever was read
// up to that point.
bool ReadDocument(TDocument& document, const TstringData& buffer, bool viewOnly, MessageSink& messages) {
    try {
        ProjectReader(document, buffer, viewOnly, messages).Read();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace vortan
