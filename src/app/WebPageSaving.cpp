/*
 * Saves the current picture as a web page. A dialog picks the animation and a file dialog picks
 * the path. The export then runs on a separate Session, built by writing the document to text and
 * reading it back, so it works on its own copy. The chosen animation is kept in a function-local
 * static for later saves in the same run.
 */
#include "app/WebPageSaving.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>

#include "dialogs/WebPageDialog.h"
#include "document/Document.h"
#include "document/ProjectFile.h"
#include "notes/Stickers.h"
#include "output/WebPage.h"
#include "platform/QtLabelPainter.h"
#include "session/Session.h"

namespace vortan {

namespace {

// The animation chosen last in this run.
WebAnimation& RememberedAnimation() {
    static WebAnimation animation;
    return animation;
}

}  // namespace

void SaveWebPageWithDialogs(Session& session, MessageSink& messages, QWidget* parent, const std::u16string& title) {
    std::array<Real, 15> values{};
    // Index 0 is unused and parameters 1..kParameterCount fill the rest, so kParameterCount must
    // stay below the array's 15 slots.
    for (int p = 1; p <= kParameterCount; ++p) values[static_cast<std::size_t>(p)] = session.doc.Params(p).value;
    WebPageDialog dialog(RememberedAnimation(), values, parent);
    if (dialog.exec() != QDialog::Accepted) return;
    const WebAnimation animation = dialog.Animation();
    // Only an animation whose parameter is above 0 is remembered, so choosing none keeps the
    // earlier choice for next time.
    if (animation.parameter > 0) RememberedAnimation() = animation;

    const QString filter = QStringLiteral("Webページ (*.html)");
    QString path = QFileDialog::getSaveFileName(parent, QStringLiteral("Webページとして保存"),
                                                QStringLiteral("figure.html"), filter);
    if (path.isEmpty()) return;
    // A name without an extension gets .html added.
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".html");

    QApplication::setOverrideCursor(Qt::WaitCursor);
    TstringData text;
    WriteDocument(session.doc, text);
    Session copy(messages);
    ReadDocument(copy.doc, text, false, messages);
    // The background colour and drawing size are copied from the live session so the page matches
    // the picture on screen. InvalidateAll follows so the copy is recomputed with them.
    copy.picture.BackgroundColor = session.picture.BackgroundColor;
    copy.SetDrawingSize(session.view.x.VHigh, session.view.y.VHigh);
    copy.InvalidateAll();
    WebPageOptions options;
    options.title = title;
    options.animation = animation;
    TStickers stickers(copy.doc, copy.env, copy.colours);
    stickers.Parse();
    // The overlay lambda captures stickers and copy by reference, and both stay alive until
    // ExportWebPage returns.
    options.overlay = [&](Canvas& canvas) { stickers.DrawOnto(canvas, 1, copy.ctx.screenScale); };
    QtLabelPainter painter;
    const WebPageResult result = ExportWebPage(copy, painter, path.toStdString(), options);
    QApplication::restoreOverrideCursor();
    messages.ShowMessage(result.message, result.ok ? MessageKind::Notice : MessageKind::Error);
}

}  // namespace vortan
