/*
 * Wires the session's members to one another at construction and unhooks the document and the view
 * at destruction. Its bridge turns document notifications into sampler and picture invalidation.
 */
#include "session/Session.h"

namespace vortan {

Session::Session(MessageSink& sink) : messages(sink) {
    doc.SetMessages(&messages);
    doc.SetObserver(&observers);
    view.SetObserver(&viewObserver);
    picture.SetConnectedFigures(&segments);
    // The bridge joins the list like any window, so the sampler hears every change that the
    // windows hear.
    observers.Add(&bridge_);
}

void Session::SamplerBridge::NameChanged(int tokenCode) {
    // The token code is passed as a one-character string.
    session_.sampler.MarkNamesChanged(std::u16string(1, static_cast<char16_t>(tokenCode)));
    session_.picture.DataChanged = true;
}

// A slot is mapped to its sampling code and then handled as a name change.
void Session::SamplerBridge::FigureSamplesInvalidated(int slot) { NameChanged(FigureSampler::SamplingCode(slot)); }

Session::~Session() {
    // The document and view pointers are cleared before the members they point to are destroyed.
    view.SetObserver(nullptr);
    doc.SetObserver(nullptr);
    doc.SetMessages(nullptr);
}

void Session::SetDrawingSize(int width, int height) {
    view.x.VHigh = width;
    view.y.VHigh = height;
    env.SetHorizontalPixels(width);
    // Re-applies the document's visible world area to the new pixel size.
    view.SetAreasub(doc.view.x.Low, doc.view.y.Low, doc.view.x.High, doc.view.y.High);
    view.ApplyView(false);
}

bool Session::Open(const std::string& path) {
    if (!OpenProject(project, doc, path, messages)) return false;
    InvalidateAll();
    return true;
}

void Session::InvalidateAll() {
    sampler.RecalcAll = true;
    picture.ViewChanged = true;
    picture.DataChanged = true;
}

}  // namespace vortan
