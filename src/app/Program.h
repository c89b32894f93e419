#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "app/MessageWindow.h"
#include "document/Settings.h"
#include "platform/GraphPrinting.h"
#include "platform/QtSettingsStore.h"
#include "session/Session.h"

namespace vortan {

class GraphWindow;
class DataPanel;
class TCalcForm;
class TFmSetColor;
class ProgramScripts;
class NoteEditor;
class StickerBoard;
class ProgramTable;
struct TPrintSession;

// The interactive program: creates the windows in their order, connects what one
// window asks of another, and carries out the commands that belong to no window
// (opening, saving, resetting, closing). Needs a QApplication.
class Program : public QObject {
    Q_OBJECT
public:
    // arguments: the command line after the program name; joined with spaces they
    // name the project to open.
    // Messages go to the message window, or to `messages` when given (tests).
    Program(const QStringList& arguments, const QString& programFolder, MessageSink* messages = nullptr);
    ~Program() override;

    // Shows the windows; the caller then runs the event loop.
    void Start();

    Session& CurrentSession() { return session_; }
    GraphWindow& Graph() { return *graph_; }
    DataPanel& Panel() { return *panel_; }
    StickerBoard& Stickers() { return *stickers_; }
    ProgramScripts& Scripts() { return *scripts_; }

    // The open commands: ask before discarding, reset, then open.
    void OpenWithDialog(bool fromSamples);
    void OpenDropped(const QString& path);
    bool OpenFile(const QString& path);
    void SaveAs();
    void Save();
    void ResetProject();

    // "画像の保存" into a file of the type its extension names: bitmaps as the screen shows
    // the graph, vector types drawn afresh. False when nothing was written.
    bool WriteGraphImage(const QString& path);
    // Continuous saving into base name + "000", "001", ... + extension after every redraw.
    void StartContinuousSave(const QString& chosen, const QString& filterExtension);
    void StopContinuousSave();
    // "画面コピー" in the window state's CopyMode.
    void CopyGraph();
    QImage CaptureProgram() const;
    void OpenManual();
    void OpenOptions();
    void Print();
    TWindowState& WindowState() { return windowState_; }

private:
    void SizeGraphToScreen();
    void WireDialogs();
    void OpenFigureDialog(int slot, int kind);
    void OpenSegmentDialog(int number);
    std::optional<Real> EnterNumber(const QString& caption, Real value);
    void WireGraph();
    void WirePanel();
    void WireScripts();
    void SaveSound();
    void OpenNoteEditor();
    bool AskDiscard();
    void AfterOpening();
    QString SampleFolder() const;

    // Commands of the main menu and the tool bar.
    void WireCommands();
    QString ManualPath() const;
    void SaveImage();
    void ToggleContinuousSave();
    void SaveContinuousImage();
    QImage CaptureGraphArea() const;
    ProgramWindows Windows() const;
    TPrintSession& PrintSettings();
    // The graph as a vector picture at copyScale times the screen size, stickers included.
    QSize MetafileSize(int copyScale) const;
    void DrawMetafile(Canvas& canvas, int copyScale);
    void SetSemiTransparent(bool on);
    void ShowPanelOpaque();
    bool eventFilter(QObject* watched, QEvent* event) override;

    TMsgForm messageWindow_;
    MessageWindowSink windowMessages_{messageWindow_};
    MessageSink& messages_;
    Session session_{messages_};
    QtSettingsStore settings_;
    TWindowState windowState_;
    QStringList arguments_;
    QString programFolder_;
    std::unique_ptr<GraphWindow> graph_;
    std::unique_ptr<TFmSetColor> palette_;
    std::unique_ptr<TCalcForm> calculator_;
    std::unique_ptr<DataPanel> panel_;
    std::unique_ptr<ProgramScripts> scripts_;
    QPointer<NoteEditor> noteEditor_;
    std::unique_ptr<StickerBoard> stickers_;
    std::unique_ptr<ProgramTable> table_;

    struct ContinuousSave {
        bool on = false;
        QString base;       // the chosen file name without its extension
        QString extension;  // with its dot
        int count = 0;      // movieCount: the number of the next picture
    } continuous_;
    bool savingContinuous_ = false;
    bool hints_ = true;
    bool semiTransparent_ = false;
    int metafileScale_ = 0;  // while a metafile is drawn: its copy scale
    std::unique_ptr<TPrintSession> print_;  // made when first needed: it asks for the printers
};

}  // namespace vortan
