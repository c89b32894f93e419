#include "graphwindow/ViewControls.h"

namespace vortan {

ViewControls::ViewControls(Session&, QWidget* parent) : QWidget(parent) {}
void ViewControls::SetViewPointsub() {}
void ViewControls::SetViewPoint() {
    SetViewPointsub();
    emit RedrawRequested();
}
void ViewControls::ApplyDefaultView() {}
bool ViewControls::AngleLocked() const { return false; }
bool ViewControls::ParallelProjection() const { return false; }
void ViewControls::SetInertiaRunning(bool) {}

}  // namespace vortan
