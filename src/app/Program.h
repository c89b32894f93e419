#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "app/MessageWindow.h"
#include "document/Settings.h"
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
};

}  // namespace vortan
