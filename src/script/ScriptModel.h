#pragma once

#include <array>
#include <string>
#include <vector>

#include "formula/Formula.h"

namespace vortan {

inline constexpr int kMaxScriptBlocks = 20;
inline constexpr int kMaxScriptLines = 401;   // translated lines of one block
inline constexpr int kMaxForNesting = 10;

// Statement codes of a translated line (what ClassifyLine returns).
namespace stmt {
inline constexpr int None = 0;
inline constexpr int Assign = 1;
inline constexpr int WaitFor = 2;
inline constexpr int ClrAImg = 3;
inline constexpr int ClrAImgData = 4;
inline constexpr int ClrAImgList = 5;
inline constexpr int ClrAImgDataList = 6;
inline constexpr int Inc = 7;
inline constexpr int Dec = 8;
inline constexpr int OnChange = 9;
inline constexpr int For = 10;
inline constexpr int Next = 11;
inline constexpr int While = 12;
inline constexpr int Wend = 13;
inline constexpr int Draw = 14;
inline constexpr int SetAImg = 15;
inline constexpr int Calc = 16;
inline constexpr int If = 18;
inline constexpr int Endif = 19;
inline constexpr int Else = 20;
inline constexpr int Refresh = 21;
inline constexpr int RefreshSticker = 22;
inline constexpr int SetViewPoint = 23;
inline constexpr int SetBasePoint = 24;
inline constexpr int AImgOn = 25;
inline constexpr int AImgOff = 26;
inline constexpr int ShowObj = 27;
inline constexpr int HideObj = 28;
inline constexpr int InvShowObj = 29;
inline constexpr int ShowToggleObj = 30;
inline constexpr int PlayWith = 31;
inline constexpr int PlaySync = 32;
inline constexpr int PlayRepeat = 33;
inline constexpr int PlayAfter = 34;
inline constexpr int Play = 35;
inline constexpr int SetSampleRate = 36;
inline constexpr int Wait = 37;
inline constexpr int SetTime = 38;
inline constexpr int SetTargetPoint = 39;
inline constexpr int ClrAllCells = 41;
inline constexpr int SetColor = 50;
inline constexpr int SetLineColor = 51;
inline constexpr int SetBackLineColor = 52;
inline constexpr int SetStepSize = 54;
inline constexpr int ShowAxes = 55;
inline constexpr int HideAxes = 56;
inline constexpr int ShowToggleAxes = 57;
inline constexpr int ShowMesh = 58;
inline constexpr int HideMesh = 59;
inline constexpr int ShowToggleMesh = 60;
inline constexpr int ClrColumn = 61;
inline constexpr int TrimColumn = 62;
inline constexpr int TrimColumns = 63;
inline constexpr int SortColumn = 64;
inline constexpr int SortDesColumn = 65;
inline constexpr int Call = 90;
inline constexpr int Sub = 91;
inline constexpr int HideScript = 95;
inline constexpr int Pause = 96;
inline constexpr int BlockSeparator = 98;
inline constexpr int End = 99;
inline constexpr int Comment = 100;
inline constexpr int SyntaxError = 101;
}  // namespace stmt

// Target codes of assignments, Inc, Dec and of the Play variable.
namespace target {
inline constexpr int PlayX = 15;          // x as the first argument of Play
inline constexpr int Slot1 = 51;          // x y z w: 51..54
inline constexpr int Coordinate = 100;    // 100 * k + figure, k = 1..3
inline constexpr int WholePoint = 400;    // 400 + figure
inline constexpr int VectorSlot1 = 461;   // X Y Z W: 461..464
inline constexpr int IndexedPoint = 1000; // P(n, k)
inline constexpr int Cell = 1001;         // Cells(row, col)
inline constexpr int ViewH = 1011;        // viewH viewV viewD viewA: 1011..1014
}  // namespace target

// One translated line.
struct Tlineset {
    int sourceLine = 0;  // index in the block's source lines, for messages
    int Stype = 0;       // statement code
    int parameter = 0;   // jump target, target code or block number, by statement
    std::u16string msg;  // figure-name list, one figure name, or the Pause message
    TarrayOfTVortanfunction gfunc;  // the compiled expressions; empty when the line has none
};

// One named block of the script.
class TMacroCommandsub {
public:
    std::u16string name;
    std::vector<std::u16string> texttype;  // source lines, each still beginning with "#"
    std::u16string onparamtable;           // token codes of the names of its On ... Change
    bool compiled = false;
    bool visible = false;
    std::vector<Tlineset> lines;

    int count() const { return static_cast<int>(lines.size()); }
    void Setline(int index, int sourceLine, const TarrayOfTVortanfunction& formulas, const std::u16string& msg,
                 int parameter, int Stype);
    void clear();
};

// The script of the document: up to 20 blocks in text order.
class Tmacrocommand {
public:
    std::array<TMacroCommandsub, kMaxScriptBlocks> block;
    int lastno = -1;

    void init();
    void add(const std::u16string& name, const std::vector<std::u16string>& lines);
    int count() const { return lastno + 1; }
};

}  // namespace vortan
