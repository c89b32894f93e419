/*
 * Moves the options dialog's values between an OptionsForm and the session. ReadOptionsForm fills
 * the form from the document's options, view and table, and the Reset functions restore each
 * page's defaults inside the form only. ReadWholeNumber, ChosenArcSize, CheckTableSize and
 * TableLosesData check the text fields before anything is stored. ApplyOptions and ApplyViewPage
 * take an undo snapshot, then store the form back. For table size, afterimage density and the
 * angle and log modes, the affected names or picture are marked changed only when the value really
 * changes; the base point is marked every time.
 */
#include "dialogs/OptionsAcceptance.h"

#include <algorithm>
#include <climits>

#include "formula/Compiler.h"
#include "formula/TokenTable.h"
#include "session/Session.h"

namespace vortan {

namespace {

// An arc size must be greater than 3 and at most 200; anything else keeps the current size.
constexpr int kArcSizeAbove = 3;
constexpr int kArcSizeHighest = 200;

// Every name whose value follows the angle unit: the trigonometric functions, their
// inverses, the degree mark and the functions that take or give angles.
const std::u16string& AngleNames() {
    // The string is built once, on the first call. Each token code is one UTF-16 unit, so this set
    // of names is a string of token characters that MarkNamesChanged accepts.
    static const std::u16string names = {
        char16_t(tok::Sin),  char16_t(tok::Cos),  char16_t(tok::Tan),  char16_t(tok::Asin), char16_t(tok::Acos),
        char16_t(tok::Atan), char16_t(tok::Degree), char16_t(tok::Arg), char16_t(tok::ArgH), char16_t(tok::ArgV),
        char16_t(tok::Roll), char16_t(tok::Rot),  char16_t(tok::Tilt), char16_t(tok::Cylnd)};
    return names;
}

// The names that read the table.
const std::u16string& TableNames() {
    static const std::u16string names = {
        char16_t(tok::Cells),  char16_t(tok::CellsP), char16_t(tok::AverageC), char16_t(tok::CountC),
        char16_t(tok::SumC),   char16_t(tok::StdvC),  char16_t(tok::MaxC),     char16_t(tok::MinC),
        char16_t(tok::CorrelC), char16_t(tok::QrtlC)};
    return names;
}

std::u16string NumberText(int value) {
    // std::to_string gives ASCII digits and a minus sign, which widen one-to-one into UTF-16.
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

int DigitOf(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    // Full-width digits are read as well as ASCII ones.
    if (c >= u'\uFF10' && c <= u'\uFF19') return c - u'\uFF10';
    return -1;
}

// Besides ASCII blanks, the ideographic space also counts as a blank.
bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\u3000'; }

// One size field: a whole number is corrected into [low, high]; anything else gives the current size back.
struct FieldCheck {
    bool number = false;
    bool inRange = false;
    int value = 0;
};

FieldCheck CheckField(const std::u16string& text, int low, int high) {
    FieldCheck check;
    int value = 0;
    if (!ReadWholeNumber(text, value)) return check;
    check.number = true;
    // For example, with low 1 and high 100, the text "500" gives number true, value 100 and
    // inRange false.
    check.value = std::clamp(value, low, high);
    check.inRange = check.value == value;
    return check;
}

void ResetBasePoint(TVortanfunction& formula) {
    SilentMessages silent;
    SetFormulaText(formula, u"(0,0,0)", kModeCalculator, false, silent);
}

void StoreDrawingOptions(TDocumentOptions& options, const OptionsForm& form) {
    options.ShowSync = form.ShowSync;
    options.Showproperty = form.Showproperty;
    options.ShowMeshOnDrag = form.ShowMeshOnDrag;
    options.LabelPosFix = form.LabelPosFix;
    options.DrawOnDrag = form.DrawOnDrag;
}

void StoreTableSize(Session& session, int rows, int columns) {
    TCellTable& table = session.doc.table;
    // An unchanged size returns early, so names that read the table are not marked changed and the
    // picture's data is not flagged.
    if (rows == table.Rows() && columns == table.Columns()) return;
    table.Resize(rows, columns);
    session.sampler.MarkNamesChanged(TableNames());
    session.picture.DataChanged = true;
}

void StoreAfterimageDensity(Session& session, int density) {
    // The density is clamped into 0 to 4; only a real change stores it and clears the afterimage.
    const auto level = static_cast<std::uint8_t>(std::clamp(density, 0, 4));
    if (level == session.doc.options.AfterImageColorNo) return;
    session.doc.options.AfterImageColorNo = level;
    session.picture.ClrAImage(false);
}

void StoreFormulaModes(Session& session, const OptionsForm& form) {
    TDocumentOptions& options = session.doc.options;
    // Any angle mode other than 2 is stored as 1, and any log mode other than 1 is stored as 2;
    // for example, LogMode 0 becomes 2.
    const auto angle = static_cast<std::uint8_t>(form.AngleMode == 2 ? 2 : 1);
    const auto log = static_cast<std::uint8_t>(form.LogMode == 1 ? 1 : 2);
    if (angle != options.AngleMode) {
        options.AngleMode = angle;
        session.sampler.MarkNamesChanged(AngleNames());
        session.picture.DataChanged = true;
    }
    if (log != options.LogMode) {
        options.LogMode = log;
        session.sampler.MarkNamesChanged(std::u16string(1, char16_t(tok::Log)));
        session.picture.DataChanged = true;
    }
}

void StoreViewOptions(Session& session, const OptionsForm& form, TWindowState* windowState) {
    session.doc.options.SphereMFix = form.SphereMFix;
    // A negative drag setting becomes -1 and anything else becomes 1.
    if (windowState) windowState->DragReverse = form.DragReverse < 0 ? -1 : 1;
    session.doc.view.UpsideDownAllowed = !form.LimitVertical;
}

void StoreBasePoint(Session& session, const TVortanfunction& formula) {
    session.doc.view.BasePointFormula = formula;
    // The formula is evaluated with an undefined vector as its argument. Only a defined vector
    // result moves the view's base point, but the formula is stored and BaseP is marked in every
    // case.
    const TValue base = session.sampler.SingleEvaluator().EvaluateAt(formula, Undefined(DimVector));
    if (IsDefinedVector(base)) session.view.SetBasePoint(base);
    session.sampler.MarkNamesChanged(std::u16string(1, char16_t(tok::BaseP)));
    session.picture.DataChanged = true;
    session.picture.ViewChanged = true;
}

}  // namespace

OptionsForm ReadOptionsForm(const TDocument& doc, int dragReverse) {
    OptionsForm form;
    const TDocumentOptions& options = doc.options;
    form.ShowSync = options.ShowSync;
    form.Showproperty = options.Showproperty;
    form.ShowMeshOnDrag = options.ShowMeshOnDrag;
    form.LabelPosFix = options.LabelPosFix;
    form.AxisColorOn = doc.view.AxisColorOn;
    form.ArcSize = NumberText(options.ArcSize);
    form.AfterImageColorNo = std::clamp<int>(options.AfterImageColorNo, 0, 4);
    form.DrawOnDrag = options.DrawOnDrag;
    form.SphereMFix = options.SphereMFix;
    form.LimitVertical = !doc.view.UpsideDownAllowed;
    form.DragReverse = dragReverse < 0 ? -1 : 1;
    form.BasePointFormula = doc.view.BasePointFormula;
    form.AngleMode = options.AngleMode == 2 ? 2 : 1;
    // On reading, an angle mode other than 2 shows as 1, and a log mode other than 2 also shows as
    // 1.
    form.LogMode = options.LogMode == 2 ? 2 : 1;
    form.Rows = NumberText(doc.table.Rows());
    form.Columns = NumberText(doc.table.Columns());
    return form;
}

void ResetGraphPage(OptionsForm& form) {
    // Only the graph page's fields are reset; AxisColorOn, the table size and the other pages'
    // fields keep their values.
    form.ShowSync = false;
    form.Showproperty = true;
    form.ShowMeshOnDrag = true;
    form.LabelPosFix = false;
    form.ArcSize = u"30";
    form.AfterImageColorNo = 2;
    form.DrawOnDrag = true;
    form.SphereMFix = true;
    form.MeshWhileDragging = true;
    form.LimitVertical = true;
}

void ResetViewPage(OptionsForm& form) {
    form.DragReverse = 1;
    ResetBasePoint(form.BasePointFormula);
}

void ResetFunctionPage(OptionsForm& form) {
    form.AngleMode = 1;
    form.LogMode = 2;
}

// Blanks may come before a sign or after the digits, but not between them. For example, "  -１２ "
// gives -12.
bool ReadWholeNumber(const std::u16string& text, int& value) {
    std::size_t i = 0;
    std::size_t end = text.size();
    while (i < end && IsBlank(text[i])) ++i;
    while (end > i && IsBlank(text[end - 1])) --end;
    bool negative = false;
    if (i < end && (text[i] == u'+' || text[i] == u'-' || text[i] == u'\uFF0B' || text[i] == u'\uFF0D')) {
        negative = text[i] == u'-' || text[i] == u'\uFF0D';
        ++i;
    }
    // A lone sign, or text that is all blanks, is not a number.
    if (i == end) return false;
    long long magnitude = 0;
    for (; i < end; ++i) {
        const int digit = DigitOf(text[i]);
        if (digit < 0) return false;
        // The magnitude stops growing at INT_MAX + 1, so long digit strings saturate instead of
        // overflowing. After the sign, the clamp turns 99999999999 into INT_MAX and leaves
        // -2147483648 as INT_MIN.
        magnitude = std::min<long long>(magnitude * 10 + digit, static_cast<long long>(INT_MAX) + 1);
    }
    if (negative) magnitude = -magnitude;
    value = static_cast<int>(std::clamp<long long>(magnitude, INT_MIN, INT_MAX));
    return true;
}

int ChosenArcSize(const std::u16string& text, int current) {
    int value = 0;
    // For example, "3" and "201" keep the current size, while "4" and "200" are taken.
    if (!ReadWholeNumber(text, value) || value <= kArcSizeAbove || value > kArcSizeHighest) return current;
    return value;
}

TableSizeCheck CheckTableSize(const std::u16string& rows, const std::u16string& columns, const TCellTable& table) {
    TableSizeCheck result;
    const FieldCheck r = CheckField(rows, kOptionRowsLow, kOptionRowsHigh);
    const FieldCheck c = CheckField(columns, kOptionColumnsLow, kOptionColumnsHigh);
    // A non-number keeps the table's current count. A number out of range is clamped and its field
    // text is rewritten to the clamped value. An in-range number keeps the text exactly as typed,
    // full-width digits included.
    result.rows = r.number ? r.value : table.Rows();
    result.columns = c.number ? c.value : table.Columns();
    result.rowsText = r.number && r.inRange ? rows : NumberText(result.rows);
    result.columnsText = c.number && c.inRange ? columns : NumberText(result.columns);
    // The not-a-number message is set only for a field that is not a number; fields that are
    // merely out of range are corrected without it.
    if (!r.number || !c.number) result.message = kTableSizeNotNumberMessage;
    // firstBadField is 1 for rows and 2 for columns, and rows are checked first; 0 means both
    // fields were accepted as typed.
    if (!r.number || !r.inRange)
        result.firstBadField = 1;
    else if (!c.number || !c.inRange)
        result.firstBadField = 2;
    result.accepted = result.firstBadField == 0;
    return result;
}

bool TableLosesData(const TCellTable& table, int rows, int columns) {
    // Cells are numbered from 1; any non-empty cell outside the new rows by columns would be lost
    // by the resize.
    for (int row = 1; row <= table.Rows(); ++row)
        for (int column = 1; column <= table.Columns(); ++column)
            if ((row > rows || column > columns) && !table.CellText(row, column).empty()) return true;
    return false;
}

bool BasePointRefersToItself(const TVortanfunction& formula, const FormulaEnvironment& env) {
    return DependsOn(tok::BaseP, formula, env);
}

void ApplyOptions(Session& session, const OptionsForm& form, int rows, int columns, TWindowState* windowState) {
    // One snapshot covers every change stored below, so a single undo reverts the whole dialog.
    session.doc.TakeSnapshot();
    StoreDrawingOptions(session.doc.options, form);
    StoreTableSize(session, rows, columns);
    session.doc.view.AxisColorOn = form.AxisColorOn;
    StoreAfterimageDensity(session, form.AfterImageColorNo);
    StoreFormulaModes(session, form);
    // Arc size text that is not valid keeps the document's current size.
    session.doc.options.ArcSize = ChosenArcSize(form.ArcSize, session.doc.options.ArcSize);
    StoreViewOptions(session, form, windowState);
    StoreBasePoint(session, form.BasePointFormula);
}

void ApplyViewPage(Session& session, const OptionsForm& form, TWindowState* windowState) {
    session.doc.TakeSnapshot();
    // Only the drag direction and the base point are stored from the view page.
    if (windowState) windowState->DragReverse = form.DragReverse < 0 ? -1 : 1;
    StoreBasePoint(session, form.BasePointFormula);
}

}  // namespace vortan
