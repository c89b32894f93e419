/*
 * Slot bodies for the strip buttons, parameter initialisation, row reordering and the row and name
 * menus. Each one that changes the document refreshes the rows afterwards.
 */
#include <QApplication>
#include <QMenu>

#include "panel/LetterMenusView.h"
#include "panel/ParameterGroup.h"
#include "panel/RowLayout.h"
#include "panel/RowRenaming.h"

namespace vortan {

// The afterimages lie under the figures where they are now, so the picture needs no redraw.
void ParameterGroup::TakeAfterimage() { session_.picture.ToAImage(); }

void ParameterGroup::ClearAfterimages() { session_.picture.ClrAImage(true); }

void ParameterGroup::SetAfterimagesOff(bool off) {
    session_.doc.options.CanAImg = !off;
    afterimageButtons_[2]->setChecked(off);
}

void ParameterGroup::InitializeParameters(bool beep) {
    if (beep) QApplication::beep();
    if (!session_.messages.Confirm(u"すべてのパラメータを初期化します", MessageKind::Warning)) return;
    // A running hold is stopped first, so it cannot step the freshly reset values.
    EndHoldStep();
    session_.doc.InitParams();
    session_.doc.options.AnimationSpeed = kBaseInterval;
    SetparameterDisp();
    RefreshParamRows();
    // Every parameter is marked changed, so all figures are resampled.
    for (int id = 1; id <= kParameterCount; ++id) MarkParameterChanged(id);
    emit RedrawRequested();
}

void ParameterGroup::MoveRow(int from, int to) {
    // A drop outside the rows passes 0 as the target.
    MoveOrder(session_.doc.parameterRows, from, to);
    RefreshParamRows();
}

int ParameterGroup::RowAt(const QPoint& globalPosition) const {
    const QPoint at = mapFromGlobal(globalPosition);
    for (int id = 1; id <= kParameterCount; ++id) {
        const ParameterRow* row = rows_[static_cast<std::size_t>(id)];
        if (positions_[static_cast<std::size_t>(id)] > 0 && row->geometry().contains(at)) return id;
    }
    return 0;
}

void ParameterGroup::ShowRowMenu(int id, const QPoint& globalPosition) {
    QMenu menu(this);
    menu.addAction(QStringLiteral("データを隠す"), this, [this, id] { HideRow(id); });
    menu.exec(globalPosition);
}

// The move rewrites the formulas and announces the rows; the values travel with the parameter.
void ParameterGroup::ShowNameMenu(int id, const QPoint& globalPosition) {
    // Typed values are applied first, so they move along with the parameter to its new name.
    ApplyEditedValues();
    const std::unique_ptr<QMenu> menu = BuildParameterNameMenu(session_.doc, id, [this, id](int to) {
        if (!RenameParameter(session_, id, to)) return;
        SetparameterDisp();
        RefreshParamRows();
    });
    menu->exec(globalPosition);
}

}  // namespace vortan
