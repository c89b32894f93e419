#pragma once

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "document/CellTable.h"
#include "document/DocumentObserver.h"
#include "document/FigureRecord.h"
#include "document/ParameterRecord.h"
#include "document/SegmentRecord.h"
#include "document/ViewSettings.h"
#include "formula/Formula.h"
#include "formula/Messages.h"

namespace vortan {

inline constexpr int kFigureCount = 22;
inline constexpr int kOriginSlot = 22;
inline constexpr int kUserFunctionCount = 8;
inline constexpr int kParameterCount = 14;
inline constexpr int kStickerCount = 11;
inline constexpr int kPanelGroupCount = 7;

// Document-wide options saved with the project.
struct TDocumentOptions {
    std::uint8_t AngleMode = 1;  // 1 radians, 2 degrees
    std::uint8_t LogMode = 2;    // 2 natural, otherwise common
    std::uint8_t AngleArea = 1;  // 2: angles in [0, 360)
    bool DrawOnDrag = true;
    bool LabelPosFix = false;
    bool SphereMFix = true;
    int ArcSize = 30;
    bool ShowMeshOnDrag = true;
    bool ShowSync = false;
    std::uint8_t AfterImageColorNo = 2;
    bool CanAImg = true;
    bool Showproperty = true;
    int AnimationSpeed = 80;
};

struct TNoteSettings {
    std::vector<std::u16string> lines;
    std::uint8_t style = 3;
    std::int32_t textColour = 1;
    int background = 0;  // 0-3
    std::uint8_t textSize = 12;
};

struct TStickerPlace {
    int left = 4;
    int top = 24;
    bool onPanel = false;
    bool shown = false;
};

// A data-panel group: its sort key and visibility, in the fixed order
// 曲面, 曲線, 点・球, パラメータ, 関数定義, ノート, 連結図形.
struct TPanelGroup {
    int position = 0;
    bool shown = true;
};

// Display order and visibility of an item's data-panel row.
struct TRowOrder {
    int order = 0;  // 1..n among defined items, 0 when the slot is empty
    bool shown = true;
};

struct TSegmentData {
    std::array<Tsegment, kMaxSegments + 1> Data{};  // 1..LastNo in use
    int LastNo = 0;
};

// Everything one project file holds, in fixed tables indexed from 1.
class TDocument {
public:
    TDocument();

    // Tables.
    std::array<TPointFunction, kFigureCount + 1> PointFunctions;
    std::array<TVortanfunction, kUserFunctionCount + 1> UserFunctions;
    Tparam& Params(int slot) { return params_[Index(slot)]; }
    const Tparam& Params(int slot) const { return params_[Index(slot)]; }
    TSegmentData Segments;

    std::array<TRowOrder, kFigureCount + 1> figureRows;
    std::array<TRowOrder, kUserFunctionCount + 1> userFunctionRows;
    std::array<TRowOrder, kParameterCount + 1> parameterRows;

    // Document-wide state.
    TDocumentOptions options;
    TViewSettings view;
    TNoteSettings note;
    std::array<TStickerPlace, kStickerCount + 1> stickers;
    TCellTable table;
    std::vector<std::u16string> simpleMemo;
    std::array<TPanelGroup, kPanelGroupCount + 1> panelGroups;
    bool DocumentModified = false;

    // Templates.
    TVortanfunction EmptyFormula;
    TPointFunction EmptyFigure;
    TPointFunction DefaultFigure;
    Tsegment DefaultSegment;

    void SetObserver(DocumentObserver* observer) { observer_ = observer ? observer : &silentObserver_; }
    DocumentObserver& Observer() { return *observer_; }
    void SetMessages(MessageSink* messages) { messages_ = messages ? messages : &silentMessages_; }
    MessageSink& Messages() { return *messages_; }
    // Called before every change worth undoing (the undo history installs it).
    void SetSnapshotHook(std::function<void()> hook) { snapshotHook_ = std::move(hook); }
    void TakeSnapshot() {
        if (snapshotHook_) snapshotHook_();
    }
    // Applies the saved option defaults during a reset (the settings install it).
    void SetDefaultsHook(std::function<void(TDocument&)> hook) { defaultsHook_ = std::move(hook); }

    void ClearFigureTables();
    void InitParams();
    void InitOrigin(bool force);
    void ResetDocumentSettings();
    void ResetDocument();

    void SetFigure(int slot, TPointFunction figure);
    void SetUserFunction(int slot, const TVortanfunction& formula);
    // Compiles the position formulas (from the texts, by EquationDimension), the radius and the ranges.
    void CompileFigure(int slot, TPointFunction& figure);

    // False when the user must be asked before the document is replaced.
    bool CanDiscard(bool historyEmpty) const { return historyEmpty || !DocumentModified; }

    int FigureByLetter(char16_t letter) const;
    static char16_t LetterOfFigure(int slot);
    int FindSegmentWithPoint(int point) const;

    bool AddSegment(int start, int end);
    void DeleteSegment(int number, bool takeSnapshot);
    void RenamePointInSegments(int oldPoint, int newPoint);

    // Display orders: defined items are numbered 1..n without gaps.
    template <std::size_t N>
    static void AppendOrder(std::array<TRowOrder, N>& rows, int slot);
    template <std::size_t N>
    static void RemoveOrder(std::array<TRowOrder, N>& rows, int slot);

private:
    static std::size_t Index(int slot) { return static_cast<std::size_t>(slot < -1 ? 0 : slot > 14 ? 15 : slot + 1); }
    void BuildTemplates();
    void ResetOrders();

    std::array<Tparam, kParameterCount + 2> params_;  // slots -1..14
    DocumentObserver silentObserver_;
    DocumentObserver* observer_ = &silentObserver_;
    SilentMessages silentMessages_;
    MessageSink* messages_ = &silentMessages_;
    std::function<void()> snapshotHook_;
    std::function<void(TDocument&)> defaultsHook_;
};

template <std::size_t N>
void TDocument::AppendOrder(std::array<TRowOrder, N>& rows, int slot) {
    if (slot < 1 || slot >= static_cast<int>(N) || rows[static_cast<std::size_t>(slot)].order != 0) return;
    int highest = 0;
    for (std::size_t i = 1; i < N; ++i) highest = std::max(highest, rows[i].order);
    rows[static_cast<std::size_t>(slot)].order = highest + 1;
}

template <std::size_t N>
void TDocument::RemoveOrder(std::array<TRowOrder, N>& rows, int slot) {
    if (slot < 1 || slot >= static_cast<int>(N)) return;
    const int removed = rows[static_cast<std::size_t>(slot)].order;
    rows[static_cast<std::size_t>(slot)].order = 0;
    if (removed == 0) return;
    for (std::size_t i = 1; i < N; ++i)
        if (rows[i].order > removed) --rows[i].order;
}

}  // namespace vortan
