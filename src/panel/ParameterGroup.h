#pragma once

#include <QString>
#include <QWidget>

#include "session/Session.h"

namespace vortan {

// The "パラメータ" group of the data panel: one row per used parameter with its
// value box, step buttons, step box and mode, ladder, synchronise and fix
// controls, the speed bar and the afterimage buttons; it steps parameters.
class ParameterGroup : public QWidget {
    Q_OBJECT
public:
    explicit ParameterGroup(Session& session, QWidget* parent = nullptr);

    // Rebuilds the rows from the document: a row exactly for each parameter some formula uses.
    void RefreshParamRows();
    // Every row, the afterimage button and the speed bar from the document.
    void SetparameterDisp();
    // Only the 14 value boxes.
    void ShowParameter();
    // One step of a parameter (and of the synchronised ones); true when all could be stepped.
    bool StepParameter(int id, bool up);
    // Applies every value box edited but not yet applied.
    void ApplyEditedValues();
    // Alt+arrow from elsewhere: focus to the first visible, enabled value box. False when there is none.
    bool FocusFirstValueBox();
    // Row height and fonts of presentation mode.
    void SetPresentation(bool on);
    // Shows every parameter row again ("データの再表示").
    void ShowAllRows();
    // Height the group needs for its rows and speed strip.
    int PreferredHeight() const;

signals:
    // The graph must be drawn again (SetScales and repaint of the graph window).
    void RedrawRequested();
    // The group's height changed: the panel lays its groups out again.
    void LayoutChanged();
    // A hint for the status bar.
    void StatusText(const QString& text);
};

}  // namespace vortan
