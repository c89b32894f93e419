#pragma once

#include "document/Document.h"
#include "document/DocumentEnvironment.h"
#include "document/ProjectFiles.h"
#include "document/StringData.h"
#include "document/UndoHistory.h"
#include "formula/Messages.h"
#include "notes/MarkupCaptions.h"
#include "script/ScriptModel.h"
#include "session/DocumentObservers.h"
#include "view/ConnectedFigures.h"
#include "view/Picture.h"

namespace vortan {

// Everything one running program (or one export) works on: the document and its
// formula environment, the view, the picture with its renderers, the undo history
// and the open project. Windows share one session; the document tells every
// window that joined `observers`.
class Session {
public:
    explicit Session(MessageSink& messages);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The drawing area's size in pixels; the view keeps its visible world area.
    void SetDrawingSize(int width, int height);
    // Opens a project and prepares the picture for drawing it from scratch.
    bool Open(const std::string& path);
    // Everything must be evaluated, sampled and projected again.
    void InvalidateAll();
    // The graph as the graph window shows it.
    void Draw(Canvas& canvas) { picture.SetScalesSub(canvas); }

    MessageSink& messages;
    TDocument doc;
    DocumentEnvironment env{doc};
    ScaleT view{doc};
    TColourState colours;
    MarkupCaptionTypesetter captions{env, &colours};
    TDrawContext ctx{view, colours, 1, doc, &captions};
    FigureSampler sampler{view, env};
    TPicture picture{ctx, sampler};
    TSegments segments{ctx};
    PictureViewObserver viewObserver{picture};
    DocumentObservers observers;
    TstringData undoBuffer;
    UndoHistory undo{doc, undoBuffer};
    TProject project;
    Tmacrocommand script;

private:
    // Tells the sampler which names the document changed, so that the next picture
    // re-evaluates exactly the figures that depend on them.
    class SamplerBridge final : public DocumentObserver {
    public:
        explicit SamplerBridge(Session& session) : session_(session) {}
        void NameChanged(int tokenCode) override;
        void FigureSamplesInvalidated(int slot) override;
        void DocumentReset() override { session_.InvalidateAll(); }
        void DocumentLoaded() override { session_.InvalidateAll(); }

    private:
        Session& session_;
    };
    SamplerBridge bridge_{*this};
};

}  // namespace vortan
