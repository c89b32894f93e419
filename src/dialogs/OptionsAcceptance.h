#pragma once

#include <string>

#include "document/CellTable.h"
#include "document/Document.h"
#include "document/Settings.h"
#include "formula/Environment.h"
#include "formula/Formula.h"

namespace vortan {

class Session;

// The table sizes the options dialog accepts; a count outside is corrected to the nearer end.
inline constexpr int kOptionRowsLow = 50;
inline constexpr int kOptionRowsHigh = TCellTable::kMaxRows;
inline constexpr int kOptionColumnsLow = 10;
inline constexpr int kOptionColumnsHigh = TCellTable::kMaxColumns;

inline constexpr char16_t kBasePointCircularMessage[] = u"関数の循環参照があります";
inline constexpr char16_t kTableSizeNotNumberMessage[] = u"表の行数と列数は整数で入力してください";
inline constexpr char16_t kTableShrinkMessage[] = u"表の外になるセルのデータは失われます";

// What the options dialog's controls hold, page by page.
struct OptionsForm {
    // "グラフ"
    bool ShowSync = false;
    bool Showproperty = true;
    bool ShowMeshOnDrag = true;  // "ドラッグ時にガイドラインを表示する"
    bool LabelPosFix = false;
    bool AxisColorOn = true;
    std::u16string ArcSize = u"30";  // the text of the editable list
    int AfterImageColorNo = 2;       // 0 "100%" ... 4 "0%"
    bool DrawOnDrag = true;          // hidden
    bool SphereMFix = true;          // hidden
    bool MeshWhileDragging = true;   // hidden; stored nowhere
    // "視点"
    bool LimitVertical = true;  // ticked: the vertical angle stays in -90..90
    int DragReverse = 1;        // 1 "対象の移動", -1 "視点の移動"
    TVortanfunction BasePointFormula;
    // "関数"
    int AngleMode = 1;  // 1 "弧度法", 2 "度数法"
    int LogMode = 2;    // 2 "自然対数", 1 "常用対数"
    std::u16string Rows;
    std::u16string Columns;
};

// The form as the document and the window state are now.
OptionsForm ReadOptionsForm(const TDocument& doc, int dragReverse);

// The "初期化" buttons: each puts its page's controls back to their defaults; the graph
// page's button also ticks the view page's vertical-angle limit.
void ResetGraphPage(OptionsForm& form);
void ResetViewPage(OptionsForm& form);
void ResetFunctionPage(OptionsForm& form);

// A whole number typed into a field: blanks around it, a sign and full-width digits are
// allowed; a number too large for an int reads as INT_MAX or INT_MIN. False otherwise.
bool ReadWholeNumber(const std::u16string& text, int& value);

// The arc size the list's text gives, or the current one when the text is not a whole
// number in 4..200.
int ChosenArcSize(const std::u16string& text, int current);

// The check of the two table-size fields before anything is stored.
struct TableSizeCheck {
    bool accepted = false;
    int rows = 0;
    int columns = 0;
    // The field texts after correction; the dialog shows them when not accepted.
    std::u16string rowsText;
    std::u16string columnsText;
    int firstBadField = 0;  // 1 rows, 2 columns
    std::u16string message;  // for a field that is not a whole number
};
TableSizeCheck CheckTableSize(const std::u16string& rows, const std::u16string& columns, const TCellTable& table);

// Whether resizing to rows x columns drops data cells that hold text.
bool TableLosesData(const TCellTable& table, int rows, int columns);

// A base-point formula that uses baseP, directly or through points and user functions.
bool BasePointRefersToItself(const TVortanfunction& formula, const FormulaEnvironment& env);

// Stores an accepted form: undo snapshot, drawing options, table size, angle unit and
// log mode with their change marks, arc size, view options and the base point.
// The window state receives the drag direction when given. The caller redraws.
void ApplyOptions(Session& session, const OptionsForm& form, int rows, int columns, TWindowState* windowState);

// The view page's "初期化" takes effect at once: drag direction and the base point (0,0,0).
void ApplyViewPage(Session& session, const OptionsForm& form, TWindowState* windowState);

}  // namespace vortan
