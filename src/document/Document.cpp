/*
 * TDocument holds the figures, user functions, parameters, segments, table and settings, and
 * reports each change to the observer so views can refresh. The templates are built once in the
 * constructor and copied into slots on every clear. The setters take an undo snapshot first, keep
 * the display row orders (append when a slot is filled, remove when it is emptied), invalidate
 * cached samples when the shape changes and set DocumentModified. Formulas are tokenized and
 * compiled with silent messages, so no compile error is shown from here.
 */
#include "document/Document.h"

#include "document/ColourTable.h"
#include "formula/Compiler.h"
#include "formula/TokenTable.h"

namespace vortan {

namespace {

const std::u16string kPointLetters = kPointNames;

// Compares the display types of the coordinate and range formulas, plus the steps and letters of
// both parameters; SetFigure uses this to decide whether sampled points can be kept.
bool SameRanges(const TPointFunction& a, const TPointFunction& b) {
    return a.px.DispType == b.px.DispType && a.Py.DispType == b.Py.DispType && a.pz.DispType == b.pz.DispType &&
           a.PrmHighStr.DispType == b.PrmHighStr.DispType && a.prmLowStr.DispType == b.prmLowStr.DispType &&
           a.Prm2HighStr.DispType == b.Prm2HighStr.DispType && a.prm2LowStr.DispType == b.prm2LowStr.DispType &&
           a.prmD == b.prmD && a.prm2D == b.prm2D && a.prmChar == b.prmChar && a.prm2Char == b.prm2Char;
}

// `mode` is a figure slot or one of the kMode constants, passed to CompileFormula as is.
void Compile(TVortanfunction& f, int mode) {
    SilentMessages silent;
    TokenizeFormula(f);
    CompileFormula(f, mode, false, silent);
}

}  // namespace

TDocument::TDocument() {
    // Token tables come first because ResetDocumentSettings and InitOrigin compile formulas;
    // BuildTemplates must precede ClearFigureTables, which copies EmptyFormula and EmptyFigure.
    InitTokenTables();
    BuildTemplates();
    ResetDocumentSettings();
    ClearFigureTables();
    InitParams();
    InitOrigin(true);
    ResetOrders();
}

void TDocument::BuildTemplates() {
    EmptyFormula = TVortanfunction{};
    EmptyFormula.visible = true;

    EmptyFigure = TPointFunction{};
    // Every formula of the empty figure becomes the visible empty formula.
    for (TVortanfunction* f : {&EmptyFigure.pV, &EmptyFigure.px, &EmptyFigure.Py, &EmptyFigure.pz, &EmptyFigure.pr,
                               &EmptyFigure.prmLowStr, &EmptyFigure.PrmHighStr, &EmptyFigure.prm2LowStr,
                               &EmptyFigure.Prm2HighStr})
        *f = EmptyFormula;
    EmptyFigure.PColorNo = EmptyFigure.RcolorNo = EmptyFigure.R2Colorno = kDefaultColour;
    DefaultFigure = EmptyFigure;

    DefaultSegment = Tsegment{};
    DefaultSegment.SegType = ShapeNone;
    DefaultSegment.colorno = DefaultSegment.color2no = kDefaultColour;
    DefaultSegment.PtnNo = DefaultSegment.ptn2No = 0;
}

void TDocument::ClearFigureTables() {
    for (int i = 1; i <= kUserFunctionCount; ++i) UserFunctions[static_cast<std::size_t>(i)] = EmptyFormula;
    for (int slot = 1; slot <= kFigureCount; ++slot) {
        TPointFunction& figure = PointFunctions[static_cast<std::size_t>(slot)];
        figure = EmptyFigure;
        figure.Caption = std::u16string(1, LetterOfFigure(slot));
    }
}

void TDocument::InitParams() {
    Params(0).value = 0;
    for (int slot = 1; slot <= kParameterCount; ++slot) Params(slot) = Tparam{};
}

void TDocument::InitOrigin(bool force) {
    TPointFunction& origin = PointFunctions[kOriginSlot];
    // With force the origin's kind, colour and visibility are reset; without it only an empty
    // origin slot is set up. Texts and compilation happen in both cases.
    if (force || origin.kind == KindEmpty) {
        origin.kind = KindPoint;
        origin.PColorNo = kNoColour;
        origin.visible = true;
    }
    origin.pV.TextType = u"(0,0,0)";
    origin.px.TextType = origin.Py.TextType = origin.pz.TextType = u"0";
    origin.EquationDimension = 3;
    origin.canDrag = false;
    for (TVortanfunction* f : {&origin.pV, &origin.px, &origin.Py, &origin.pz}) Compile(*f, kOriginSlot);
}

void TDocument::ResetDocumentSettings() {
    options = TDocumentOptions{};
    view = TViewSettings{};
    view.presets = BuiltinViewPresets();
    view.BasePointFormula.TextType = u"(0,0,0)";
    Compile(view.BasePointFormula, kModeCalculator);
    note = TNoteSettings{};
    for (auto& s : stickers) s = TStickerPlace{};
    table.Rebuild(TCellTable::kDefaultRows, TCellTable::kDefaultColumns);
    table.formula = EmptyFormula;
    simpleMemo.clear();
    // Group g gets 1000 × g, e.g. group 3 gets 3000.
    for (int g = 1; g <= kPanelGroupCount; ++g) panelGroups[static_cast<std::size_t>(g)] = TPanelGroup{1000 * g, true};
    DocumentModified = false;
}

void TDocument::ResetOrders() {
    for (auto& r : figureRows) r = TRowOrder{};
    for (auto& r : userFunctionRows) r = TRowOrder{};
    for (auto& r : parameterRows) r = TRowOrder{};
}

void TDocument::ResetDocument() {
    // The observer hears of the reset first; defaultsHook runs after the built-in defaults and
    // before the row notifications, so its changes are included in them.
    observer_->DocumentReset();
    ResetDocumentSettings();
    ResetOrders();
    ClearFigureTables();
    InitParams();
    options.AnimationSpeed = TDocumentOptions{}.AnimationSpeed;
    note.lines.clear();
    simpleMemo.clear();
    Segments.LastNo = 0;
    InitOrigin(true);
    if (defaultsHook_) defaultsHook_(*this);
    observer_->FigureRowsChanged();
    observer_->UserFunctionRowsChanged();
    observer_->ParameterRowsChanged();
    observer_->SegmentRowsChanged();
    observer_->RedrawRequested();
}

void TDocument::CompileFigure(int slot, TPointFunction& figure) {
    // Position texts are synced before compiling; the radius is compiled only for spheres and
    // otherwise cleared, and the range formulas compile in the strip mode.
    SyncPositionTexts(figure);
    for (TVortanfunction* f : {&figure.pV, &figure.px, &figure.Py, &figure.pz}) Compile(*f, slot);
    if (figure.kind == KindSphere)
        Compile(figure.pr, slot);
    else
        figure.pr = EmptyFormula;
    for (TVortanfunction* f : {&figure.prmLowStr, &figure.PrmHighStr, &figure.prm2LowStr, &figure.Prm2HighStr})
        Compile(*f, kModeStripYEquals);
}

void TDocument::SetFigure(int slot, TPointFunction figure) {
    if (slot < 1 || slot > kFigureCount) return;
    TakeSnapshot();
    TPointFunction& stored = PointFunctions[static_cast<std::size_t>(slot)];
    if (figure.kind == KindEmpty) {
        while (const int n = FindSegmentWithPoint(slot)) DeleteSegment(n, false);
        observer_->SegmentRowsChanged();
        observer_->FigureSamplesInvalidated(slot);
        figure.Caption = std::u16string(1, LetterOfFigure(slot));
    }
    // Samples survive only for the same kind, and then only if the figure is draggable or its
    // ranges are unchanged.
    const bool keepSamples = figure.kind == stored.kind && (figure.canDrag || SameRanges(figure, stored));
    if (!keepSamples) observer_->FigureSamplesInvalidated(slot);
    // Replacing a filled slot with a filled figure leaves the row order alone.
    if (figure.kind == KindEmpty)
        RemoveOrder(figureRows, slot);
    else if (stored.kind == KindEmpty)
        AppendOrder(figureRows, slot);
    stored = std::move(figure);
    observer_->FigureRowsChanged();
    observer_->ParameterRowsChanged();
    // Figure name tokens run in slot order, so slot 1 is tok::PointP.
    observer_->NameChanged(tok::PointP + slot - 1);
    observer_->RedrawRequested();
    DocumentModified = true;
}

void TDocument::SetUserFunction(int slot, const TVortanfunction& formula) {
    if (slot < 1 || slot > kUserFunctionCount) return;
    TakeSnapshot();
    TVortanfunction& stored = UserFunctions[static_cast<std::size_t>(slot)];
    // Samples are invalidated only when the formula text changes.
    if (formula.TextType != stored.TextType) observer_->UserFunctionSamplesInvalidated(slot);
    if (formula.TextType.empty())
        RemoveOrder(userFunctionRows, slot);
    else if (stored.TextType.empty())
        AppendOrder(userFunctionRows, slot);
    stored = formula;
    observer_->UserFunctionRowsChanged();
    observer_->ParameterRowsChanged();
    observer_->NameChanged(Tokens().userFunctionCodes[static_cast<std::size_t>(slot)]);
    observer_->RedrawRequested();
    DocumentModified = true;
}

int TDocument::FigureByLetter(char16_t letter) const {
    // Lowercase letters are folded to uppercase; an unknown letter or an empty slot gives 0,
    // otherwise the letter's position + 1.
    if (letter >= u'a' && letter <= u'z') letter = static_cast<char16_t>(letter - u'a' + u'A');
    const auto pos = kPointLetters.find(letter);
    if (pos == std::u16string::npos) return 0;
    const int slot = static_cast<int>(pos) + 1;
    return PointFunctions[static_cast<std::size_t>(slot)].kind != KindEmpty ? slot : 0;
}

char16_t TDocument::LetterOfFigure(int slot) {
    // A space for slots outside 1..kFigureCount; RenamePointInSegments uses it to skip caption
    // changes.
    return slot >= 1 && slot <= kFigureCount ? kPointLetters[static_cast<std::size_t>(slot - 1)] : u' ';
}

int TDocument::FindSegmentWithPoint(int point) const {
    // Searches from the last segment down, so SetFigure's loop removes from the end and shifts
    // fewer entries.
    for (int n = Segments.LastNo; n >= 1; --n)
        if (CountOccurrences(point, Segments.Data[static_cast<std::size_t>(n)].vertex) > 0) return n;
    return 0;
}

bool TDocument::AddSegment(int start, int end) {
    // Checked before the snapshot, so a refused add leaves no undo step.
    if (Segments.LastNo >= kMaxSegments) {
        messages_->ShowMessage(u"これ以上，線分を追加することはできません", MessageKind::Warning);
        return false;
    }
    TakeSnapshot();
    Tsegment s;
    s.SegType = ShapeSegment;
    s.vertex.fill(0);
    s.vertex[1] = static_cast<std::uint8_t>(start);
    s.vertex[2] = static_cast<std::uint8_t>(end);
    s.LWidth = DefaultSegment.LWidth;
    s.Lwidth2 = DefaultSegment.Lwidth2;
    s.Lstyle = DefaultSegment.Lstyle;
    s.Lstyle2 = DefaultSegment.Lstyle2;
    s.colorno = DefaultSegment.colorno;
    s.color2no = DefaultSegment.color2no;
    s.frontBackOn = DefaultSegment.frontBackOn;
    // LastNo is raised before the store, so segments fill Data from index 1; the line settings
    // come from DefaultSegment and only vertices 1 and 2 are set.
    Segments.Data[static_cast<std::size_t>(++Segments.LastNo)] = s;
    observer_->SegmentRowsChanged();
    observer_->RedrawRequested();
    return true;
}

void TDocument::DeleteSegment(int number, bool takeSnapshot) {
    if (number < 1 || number > Segments.LastNo) return;
    if (takeSnapshot) TakeSnapshot();
    // Later segments shift down one place and the freed last slot is cleared; only the drawing of
    // `number` is reported, so callers announce the row change themselves.
    for (int i = number; i < Segments.LastNo; ++i)
        Segments.Data[static_cast<std::size_t>(i)] = Segments.Data[static_cast<std::size_t>(i + 1)];
    Segments.Data[static_cast<std::size_t>(Segments.LastNo)] = Tsegment{};
    --Segments.LastNo;
    observer_->SegmentDrawingInvalidated(number);
}

void TDocument::RenamePointInSegments(int oldPoint, int newPoint) {
    if (oldPoint == 0) return;
    const char16_t oldLetter = LetterOfFigure(oldPoint);
    const char16_t newLetter = LetterOfFigure(newPoint);
    for (int n = 1; n <= Segments.LastNo; ++n) {
        Tsegment& s = Segments.Data[static_cast<std::size_t>(n)];
        for (int i = 1; i <= kMaxVertices; ++i)
            if (s.vertex[static_cast<std::size_t>(i)] == oldPoint)
                s.vertex[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(newPoint);
        // Captions change only when the old slot has a letter and the letters differ.
        if (oldLetter == u' ' || oldLetter == newLetter) continue;
        for (char16_t& c : s.caption)
            if (c == oldLetter) c = newLetter;
    }
}

}  // namespace vortan
