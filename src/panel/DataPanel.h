#pragma once

#include <QMainWindow>
#include <QPoint>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "document/Settings.h"
#include "panel/MainMenu.h"
#include "panel/PanelGroups.h"
#include "panel/PanelGroupsWidgets.h"
#include "panel/PanelPlacement.h"
#include "panel/RowLayout.h"
#include "panel/NoteGroup.h"
#include "panel/SegmentRows.h"
#include "session/Session.h"

class QMenu;
class QMimeData;
class QScrollArea;
class QTimer;
class QToolButton;

namespace vortan {

class GroupsArea;
class ParameterGroup;

// TMainConsole, the data panel: the main menu and tool bar, and in a vertically
// scrolling box the groups "曲面", "曲線", "点・球", "パラメータ", "関数定義", "ノート" and
// "連結図形" with one row per defined item. It follows the document through the
// session's observers and sits beside the graph window.
class DataPanel : public QMainWindow, public DocumentObserver {
    Q_OBJECT
public:
    // Cross-window actions; a null hook leaves its command disabled or does nothing.
    struct Hooks : MainMenuHooks {
        std::function<void(int slot)> openFigureDialog;       // click on a figure row, "編集"
        std::function<void(int slot, int kind)> defineFigure;  // a letter of a "作成→" strip: new figure there
        std::function<void(int n)> openSegmentDialog;         // click on a connected-figure row, "編集"
        std::function<void(int n)> openFunctionEditor;        // double click on a user function, "作成(&U)"
        std::function<void(const QString& path)> openDroppedFile;
        std::function<void(int left, int top)> placeDialogs;  // ArrangeWindows: where the dialogs open
        std::function<void(int block)> runScript;             // a script button
        std::function<void(const QPoint& global)> noteMenu;   // right click on the note group: the sticker menu
    };

    DataPanel(Session& session, TWindowState& windowState, QWidget* parent = nullptr);
    ~DataPanel() override;

    void SetHooks(Hooks hooks);
    const Hooks& GetHooks() const { return hooks_; }
    ParameterGroup& Parameters() const { return *parameters_; }
    MainMenu& Menu() const { return *menu_; }

    // The graph window the panel follows; SetGraphDrawn once it has drawn for the first time.
    void SetGraphWindow(QWidget* graph) { graph_ = graph; }
    void SetGraphDrawn() { graphDrawn_ = true; }
    // Reflects connect mode in "点を結ぶ" (the graph window owns the mode).
    void SetConnectMode(bool on);
    bool ConnectMode() const { return connectMode_; }
    // Enabled and checked states of the menus and tool bar, e.g. after continuous saving changed.
    void UpdateCommandStates();

    void RefreshFigureRows();
    void RefreshUserRows();
    void RefreshParamRows();
    void RefreshSegmentRows();
    void RefreshAllRows();
    void ArrangeGroups();
    // "データの再表示" (kinds as ShowAllRows).
    void ShowAll(int kind);
    void SetObjectColor(const std::u16string& letter, Colour colour, int which);
    void LetterClickSub(int slot);
    void SegmentLetterClick(int n);
    void ClearAimageSub(RowKind kind, int n);
    // The row menu's commands.
    void EditRow(RowKind kind, int n);
    void DeleteRow(RowKind kind, int n);
    void HideRow(RowKind kind, int n);
    // A name menu's choice: the item moves to another name.
    bool MoveToName(RowKind kind, int from, int to);
    // A row dropped on another row of its kind; a group dropped on another (0: the empty area).
    void DropRow(RowKind kind, int fromSlot, int toSlot);
    void DropGroup(int group, int target);
    void SetGroupShown(int group, bool shown);
    bool GroupShown(int group) const;
    void SetToolBarShown(bool shown);
    // Note group layout; the stickers come later, so the group keeps its empty height.
    void SetPanel6Stat();
    // One button per script block in the note group, captioned with the block's name.
    void SetSBScript(const std::vector<ScriptButtonState>& blocks);
    int VisibleScriptButtons() const;
    // The sticker pictures docked on the note group, shown below the script buttons.
    void SetDockedStickers(const std::vector<QWidget*>& stickers);
    int DockedStickersHeight() const;
    QToolButton* ScriptButton(int block) const {
        return block >= 0 && block < kScriptButtonSlots ? scriptButtons_[static_cast<std::size_t>(block)] : nullptr;
    }

    void SetPosition(PlacementSender sender);
    void ArrangeWindows();
    void SetPresentation(bool on);
    bool FocusParameters();
    // The time source of the strips' hover time, in milliseconds.
    void SetClock(std::function<long long()> clock) { clock_ = std::move(clock); }

    // The menus as they open on a row image and on a row letter.
    std::unique_ptr<QMenu> BuildRowMenu(RowKind kind, int n);
    std::unique_ptr<QMenu> BuildNameMenu(RowKind kind, int n);

    // What the rows and groups show.
    RowPlace FigureRowPlace(int slot) const;
    int UserRowPosition(int n) const;
    int SegmentRowPosition(int n) const;
    PanelRow* FigureRow(int slot) const;
    PanelRow* UserFunctionRow(int n) const;
    PanelRow* SegmentRow(int n) const;
    AddStrip* Strip(int group) const;
    QToolButton* AddUserButton() const { return addUserButton_; }
    QToolButton* ConnectButton() const { return connectButton_; }
    GroupPanel* Group(int group) const;
    const GroupStack& Stack() const { return stack_; }
    int GroupHeight(int group) const;
    const RowUnits& Units() const { return units_; }

    void FigureRowsChanged() override;
    void UserFunctionRowsChanged() override;
    void ParameterRowsChanged() override;
    void SegmentRowsChanged() override;
    void DocumentReset() override;
    void DocumentLoaded() override;
    void PanelGroupsChanged() override;
    void UndoStateChanged(bool canUndo, bool canRedo) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildGroups();
    void BuildRows();
    void ConnectRow(PanelRow* row);
    void BuildStrips();
    void BuildButtons();
    void ResetPanel();
    void LayoutGroups();
    void LayoutGroupContents(int group, int width);
    void PlaceRows(int group, int width);
    void PlaceScriptButtons(int width);
    int ContentWidth() const;
    void UpdateFigureRow(int slot);
    void UpdateSegmentRow(int n);
    void RowMenuAt(PanelRow* row, const QPoint& global);
    void NameMenuAt(PanelRow* row, const QPoint& global);
    void ImageClicked(PanelRow* row, bool doubleClick);
    void StartRowDrag(PanelRow* row);
    void StartGroupDrag(int group);
    bool AcceptsDrop(const QMimeData* mime) const;
    void HandleDrop(const QMimeData* mime, const QPoint& at);
    bool OpenDroppedFiles(const QMimeData* mime);
    void StripPointerMoved(AddStrip* strip, const QPoint& global, bool overLetter, bool leftOfRow);
    void StripPointerLeft(int group);
    ScreenLayout Screen() const;
    void KeepWithinScreen();
    void PlaceSelf(const PlacementRect& rect);
    long long Now() const;
    void Redraw();

    Session& session_;
    TWindowState& windowState_;
    Hooks hooks_;
    MainMenu* menu_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    GroupsArea* content_ = nullptr;
    ParameterGroup* parameters_ = nullptr;
    std::array<GroupPanel*, kPanelGroupCount + 1> groups_{};
    std::array<PanelRow*, kFigureCount + 1> figureRows_{};
    std::array<PanelRow*, kUserFunctionCount + 1> userRows_{};
    std::array<PanelRow*, kMaxSegments + 1> segmentRows_{};
    std::array<AddStrip*, GroupPoints + 1> strips_{};
    QToolButton* addUserButton_ = nullptr;
    QToolButton* connectButton_ = nullptr;
    std::array<QToolButton*, kScriptButtonSlots> scriptButtons_{};
    std::vector<QWidget*> dockedStickers_;
    QTimer* settleTimer_ = nullptr;

    GroupStack stack_;
    SegmentShownFlags segmentShown_{};
    std::array<RowPlace, kFigureCount + 1> figurePlaces_{};
    std::array<int, kUserFunctionCount + 1> userPlaces_{};
    std::array<int, kMaxSegments + 1> segmentPlaces_{};
    bool stripsVisible_ = true;
    RowUnits units_;
    bool presentation_ = false;
    int initWidth_ = 300;  // the normal width, kept while presentation mode is on
    int defaultWidth_ = 300;
    int defaultHeight_ = 600;

    QWidget* graph_ = nullptr;
    bool graphDrawn_ = false;
    bool connectMode_ = false;
    QPoint placedAt_;
    long long onpanelTime_ = 0;  // hover time of the strips; 0 when cleared
    long long pauseUntil_ = 0;
    std::function<long long()> clock_;
};

}  // namespace vortan
