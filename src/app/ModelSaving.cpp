/*
 * Asks for the model options, remembering them for the rest of the run, then for an STL or OBJ
 * file name. It writes the shown figures through ExportMesh and reports the result as a notice or
 * an error.
 */
#include "app/ModelSaving.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

#include "dialogs/MeshOptionsDialog.h"
#include "output/MeshExport.h"
#include "session/Session.h"

namespace vortan {

namespace {

// The choices of the last model saved in this run; the scale follows each project.
MeshOptions& RememberedOptions() {
    // Initialised once, on first use, and overwritten after each accepted dialog.
    static MeshOptions options = [] {
        MeshOptions o;
        o.thickness = 2;  // a printable wall: the menu is mostly used for printing
        return o;
    }();
    return options;
}

}  // namespace

void SaveModelWithDialogs(Session& session, MessageSink& messages, QWidget* parent) {
    MeshOptions& remembered = RememberedOptions();
    MeshOptionsDialog dialog(remembered, DefaultMillimetresPerUnit(session.doc.view), parent);
    if (dialog.exec() != QDialog::Accepted) return;
    const MeshOptions options = dialog.Options();
    remembered = options;
    // The scale is not carried over, because each dialog is given the current project's default
    // scale separately.
    remembered.millimetresPerUnit = 0;

    const QString stl = QStringLiteral("STL (*.stl)");
    const QString obj = QStringLiteral("OBJ (*.obj)");
    QString filter = stl;
    QString path = QFileDialog::getSaveFileName(parent, QStringLiteral("3Dモデルの保存"), QStringLiteral("model"),
                                                QStringList{stl, obj}.join(QStringLiteral(";;")), &filter);
    if (path.isEmpty()) return;
    // A name typed without an extension gets the extension of the filter chosen in the dialog: STL
    // unless OBJ was picked.
    if (QFileInfo(path).suffix().isEmpty()) path += filter == obj ? QStringLiteral(".obj") : QStringLiteral(".stl");
    const MeshExportResult result = ExportMesh(session, path.toStdString(), options);
    messages.ShowMessage(result.message, result.ok ? MessageKind::Notice : MessageKind::Error);
}

}  // namespace vortan
