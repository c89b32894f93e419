// The commands of the main menu and the tool bar that the program carries out itself:
// image saving, continuous saving, copying the graph, the manual, hints, the
// semi-transparent panel, the two-dimensional mode and the settings commands.
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeData>
#include <QTemporaryDir>
#include <QScrollArea>
#include <QUrl>
#include <cmath>

#include "app/ModelSaving.h"
#include "app/WebPageSaving.h"
#include "app/Program.h"
#include "app/ProgramScriptHost.h"
#include "app/ProgramScripts.h"
#include "app/StickerBoard.h"
#include "dialogs/CalcForm.h"
#include "dialogs/NoteEditor.h"
#include "dialogs/OptionsDialog.h"
#include "dialogs/PrintDialog.h"
#include "graphwindow/GraphArea.h"
#include "graphwindow/GraphWindow.h"
#include "graphwindow/ViewControls.h"
#include "panel/DataPanel.h"
#include "platform/FileAssociation.h"
#include "platform/GraphPrinting.h"
#include "platform/ImageOutput.h"

namespace vortan {

namespace {

// Builds the QString from the view's pointer and length, so the text needs no terminating zero.
QString Q(std::u16string_view text) { return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())); }

// One entry per file type: the caption the save dialog lists, and the extension with its dot that
// goes with it.
struct ImageFilter {
    const char16_t* caption;
    const char* extension;
};

// The image types of "画像の保存" in the order of the dialog; SVG and PDF are vector pictures like EMF.
constexpr ImageFilter kImageFilters[] = {
    {u"ビットマップ (*.bmp)", ".bmp"}, {u"GIF (*.gif)", ".gif"},        {u"JPEG (*.jpg)", ".jpg"},
    {u"PNG (*.png)", ".png"},          {u"拡張メタファイル (*.emf)", ".emf"}, {u"メタファイル (*.wmf)", ".wmf"},
    {u"SVG (*.svg)", ".svg"},          {u"PDF (*.pdf)", ".pdf"},
};

// Joins the captions with ";;", the separator QFileDialog expects between filters. The order is
// that of kImageFilters, so index 3 is the PNG entry that the save commands preselect.
QString FilterList() {
    QStringList filters;
    for (const ImageFilter& f : kImageFilters) filters << Q(f.caption);
    return filters.join(QStringLiteral(";;"));
}

// Maps the filter the dialog reports back to its extension by comparing the caption text. Any
// filter that matches no caption, such as an empty one, falls back to ".png".
QString ExtensionOfFilter(const QString& filter) {
    for (const ImageFilter& f : kImageFilters)
        if (filter == Q(f.caption)) return QString::fromLatin1(f.extension);
    return QStringLiteral(".png");
}

// A file name without an extension gets the chosen filter's.
QString WithExtension(const QString& path, const QString& extension) {
    // Only a missing suffix is filled in: "pic" with ".png" becomes "pic.png", while "pic.jpg"
    // stays as typed even if the PNG filter was selected.
    return QFileInfo(path).suffix().isEmpty() ? path + extension : path;
}

}  // namespace

// Starts from the panel's current hooks, so any hook not assigned here keeps what it had; SetHooks
// hands the whole set back. The graph window and the script host get their hooks here too, and the
// event filters for hints and the semi-transparent panel are installed.
void Program::WireCommands() {
    DataPanel::Hooks h = panel_->GetHooks();
    h.saveImage = [this] { SaveImage(); };
    h.saveModel = [this] { SaveModelWithDialogs(session_, messages_, panel_.get()); };
    h.saveWebPage = [this] {
        SaveWebPageWithDialogs(session_, messages_, panel_.get(), graph_->windowTitle().toStdU16String());
    };
    h.toggleContinuousSave = [this] { ToggleContinuousSave(); };
    h.stopContinuousSave = [this] { StopContinuousSave(); };
    h.copyGraph = [this] { CopyGraph(); };
    h.openOptions = [this] { OpenOptions(); };
    h.print = [this] { Print(); };
    h.printerSetup = [this] { RunPrinterSetup(PrintSettings(), panel_.get()); };
    h.openManual = [this] { OpenManual(); };
    h.showVersion = [this] {
        QMessageBox::about(panel_.get(), QStringLiteral("バージョン"),
                           QStringLiteral("3D-VORTAN  バージョン " VORTAN_VERSION "\n\n立体関数グラフ描画ソフト\nプロジェクトファイル形式 Vortan/3D 1.21"));
    };
    // Only flips the flag; eventFilter reads it on every hint event, so the change takes effect at
    // once.
    h.toggleHints = [this] { hints_ = !hints_; };
    h.toggleSemiTransparent = [this] { SetSemiTransparent(!semiTransparent_); };
    h.toggleTwoDimensional = [this] {
        // Toggles the mode in the session's picture and redraws the graph so the mode shows
        // straight away.
        session_.picture.TwoDimensionalMode = !session_.picture.TwoDimensionalMode;
        graph_->Redraw(false);
    };
    h.saveDefaults = [this] { SaveDefaults(session_.doc, settings_); };
    h.resetDefaults = [this] {
        DeleteDefaults(settings_);
        settings_.Flush();
    };
    // Registers the path of the running executable, so ".vt3" files open with this copy of the
    // program.
    h.associateFiles = [this] {
        if (messages_.Confirm(u"\".vt3\"ファイルをVORTAN3Dで開くようにします", MessageKind::Warning))
            RegisterFileType(QApplication::applicationFilePath());
    };
    // When no association is registered, nothing is asked and nothing changes.
    h.dissociateFiles = [this] {
        if (FileTypeRegistered() && messages_.Confirm(u"ファイルの関連付けを削除します", MessageKind::Warning))
            UnregisterFileType();
    };
    // Computed afresh on every call. Sound counts as unavailable while no script object exists.
    h.menuState = [this] {
        MenuState state;
        state.continuousSaving = continuous_.on;
        state.soundAvailable = scripts_ && !scripts_->Sound().empty();
        state.sampleFolderExists = QFileInfo(SampleFolder()).isDir();
        state.manualExists = QFileInfo::exists(ManualPath());
        state.hints = hints_;
        state.semiTransparent = semiTransparent_;
        state.twoDimensional = session_.picture.TwoDimensionalMode;
        return state;
    };
    panel_->SetHooks(std::move(h));
    // The graph window's own copy, options and print commands reach the same methods as the
    // panel's.
    graph_->hooks.copyGraph = [this] { CopyGraph(); };
    graph_->hooks.openOptions = [this] { OpenOptions(); };
    graph_->hooks.print = [this] { Print(); };
    // Redraws of the graph and movie frames from scripts both go through SaveContinuousImage,
    // which returns at once while continuous saving is off.
    graph_->hooks.picture.saveContinuousImage = [this] { SaveContinuousImage(); };
    scripts_->Host().saveMovieFrame = [this] { SaveContinuousImage(); };
    scripts_->Host().redrawStickers = [this](bool all) { stickers_->Refresh(all); };
    // Stickers are widgets of their own: a redraw only draws again those whose names changed,
    // while a metafile of the graph gets them drawn into it.
    graph_->hooks.picture.drawStickers = [this](Canvas& canvas) {
        // metafileScale_ is above zero only inside DrawMetafile, so the stickers are drawn into
        // the canvas only while a metafile is being made. An ordinary redraw refreshes the sticker
        // widgets instead.
        if (metafileScale_ > 0) {
            stickers_->Stickers().DrawOnto(canvas, metafileScale_, session_.ctx.screenScale);
        } else {
            stickers_->Refresh(false);
        }
    };
    // The application-wide filter lets eventFilter see the hint events of every widget. The
    // filters on the graph and the panel cover the activation of those two windows.
    qApp->installEventFilter(this);
    graph_->installEventFilter(this);
    panel_->installEventFilter(this);
}

void Program::OpenOptions() {
    // The note editor's grid is a copy of the table; a new table size would be undone by accepting it.
    if (noteEditor_ && noteEditor_->isVisible()) noteEditor_->reject();
    OptionsDialog dialog(session_, calculator_.get(), graph_.get(), &windowState_);
    // Runs after the dialog applies its settings: it passes the new drag direction to the view
    // controls and recomputes the view point.
    dialog.applied = [this] {
        graph_->Controls().SetDragReverse(windowState_.DragReverse);
        graph_->Controls().SetViewPoint();
    };
    dialog.exec();
}

QString Program::ManualPath() const { return QDir(programFolder_).filePath(QStringLiteral("3D-VortanManual.pdf")); }

void Program::OpenManual() {
    const QString path = ManualPath();
    if (!QFileInfo::exists(path)) {
        messages_.ShowMessage(u"ヘルプファイルがありません", MessageKind::Error);
        return;
    }
    // Opens the PDF with the application the desktop associates with it. Any failure there is not
    // reported.
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

QSize Program::MetafileSize(int copyScale) const {
    // The size depends on the current view and grows with copyScale; Print and CopyGraph ask for
    // it at the same scale they draw at.
    const TPictureSize size = TPicture::MetaDataSize(session_.view, copyScale);
    return {size.width, size.height};
}

void Program::DrawMetafile(Canvas& canvas, int copyScale) {
    // GetMetaData calls the drawStickers hook while it draws, and this scale tells the hook to
    // draw the stickers into the canvas. Setting it back to 0 afterwards returns the hook to
    // refreshing the sticker widgets.
    metafileScale_ = copyScale;
    session_.picture.GetMetaData(canvas, copyScale);
    metafileScale_ = 0;
}

ProgramWindows Program::Windows() const { return {graph_.get(), &graph_->Area(), panel_.get()}; }

QImage Program::CaptureGraphArea() const { return vortan::CaptureProgram(kCaptureDrawingArea, Windows()); }

TPrintSession& Program::PrintSettings() {
    // Created on first use only, because making it asks for the printers.
    if (!print_) print_ = std::make_unique<TPrintSession>();
    return *print_;
}

void Program::Print() {
    PrintSources sources;
    sources.windows = Windows();
    // Drawing, copy scale and drawing size all use 16, so the printed picture and its stated size
    // agree.
    sources.drawGraph = [this](Canvas& canvas) { DrawMetafile(canvas, 16); };
    sources.copyScale = 16;
    sources.drawSize = MetafileSize(16);
    sources.colours = &session_.colours;
    sources.title = graph_->windowTitle();
    TDprint dialog(PrintSettings(), windowState_, sources, messages_, panel_.get());
    dialog.exec();
}

bool Program::WriteGraphImage(const QString& path) {
    // Bitmaps are the picture as the screen shows it; vector types are drawn afresh.
    if (IsBitmapType(ImageFileTypeOf(path))) return WriteBitmapFile(path, CaptureGraphArea()).ok;
    // Vector types are drawn at copy scale 1 into a picture of the scale-1 size.
    const QSize size = MetafileSize(1);
    return WriteImageFile(path, size.width(), size.height(), [this](Canvas& canvas) { DrawMetafile(canvas, 1); }).ok;
}

void Program::SaveImage() {
    // A one-off save ends any continuous saving that is running.
    StopContinuousSave();
    // Preselects PNG, index 3 in kImageFilters.
    QString filter = Q(kImageFilters[3].caption);
    const QString chosen = QFileDialog::getSaveFileName(panel_.get(), QStringLiteral("画像の保存"),
                                                        QStringLiteral("image"), FilterList(), &filter);
    if (chosen.isEmpty()) return;
    const QString path = WithExtension(chosen, ExtensionOfFilter(filter));
    // Checked after the extension is completed, so a typed extension that no writer knows is
    // refused before anything is written.
    if (ImageFileTypeOf(path) == ImageFileType::Unknown) {
        messages_.ShowMessage(u"この形式では保存できません：" + path.toStdU16String(), MessageKind::Error);
        return;
    }
    if (!WriteGraphImage(path))
        messages_.ShowMessage(u"画像を保存できませんでした：" + path.toStdU16String(), MessageKind::Error);
}

// A second use of the command turns continuous saving off without showing a dialog.
void Program::ToggleContinuousSave() {
    if (continuous_.on) {
        StopContinuousSave();
        return;
    }
    QString filter = Q(kImageFilters[3].caption);
    const QString chosen =
        QFileDialog::getSaveFileName(panel_.get(), QStringLiteral("画像の連続保存"), QStringLiteral("image"),
                                     FilterList(), &filter, QFileDialog::DontConfirmOverwrite);
    if (chosen.isEmpty()) {
        // Cancelling still refreshes the command states, so the menu goes on showing continuous
        // saving as off.
        panel_->UpdateCommandStates();
        return;
    }
    StartContinuousSave(chosen, ExtensionOfFilter(filter));
}

void Program::StartContinuousSave(const QString& chosen, const QString& filterExtension) {
    const QString path = WithExtension(chosen, filterExtension);
    const QFileInfo info(path);
    // Example: "C:/out/frame.png" gives base "C:/out/frame" and extension ".png", so the first
    // file is "C:/out/frame000.png".
    continuous_.extension = QLatin1Char('.') + info.suffix();
    continuous_.base = info.dir().filePath(info.completeBaseName());
    continuous_.count = 0;
    // Saving is switched on only for a known type. The command states are refreshed before the
    // message in either case.
    continuous_.on = ImageFileTypeOf(path) != ImageFileType::Unknown;
    panel_->UpdateCommandStates();
    if (!continuous_.on) {
        messages_.ShowMessage(u"この形式では保存できません：" + path.toStdU16String(), MessageKind::Error);
        return;
    }
    // The message shows the pattern with "xxx" where the number will go.
    const QString pattern = continuous_.base + QStringLiteral("xxx") + continuous_.extension;
    messages_.ShowMessage(u"以後アクションごとに，\"" + pattern.toStdU16String() + u"\"のファイル名で記録されます",
                          MessageKind::Notice);
}

void Program::StopContinuousSave() {
    if (!continuous_.on) return;
    continuous_.on = false;
    panel_->UpdateCommandStates();
}

void Program::SaveContinuousImage() {
    // savingContinuous_ keeps a call that arrives while a frame is being written from starting
    // another frame.
    if (!continuous_.on || savingContinuous_) return;
    savingContinuous_ = true;
    // "%.3d" pads to at least three digits: count 7 gives "007", while 1234 stays "1234".
    const QString path = continuous_.base + QString::asprintf("%.3d", continuous_.count) + continuous_.extension;
    const bool saved = WriteGraphImage(path);
    savingContinuous_ = false;
    if (saved) {
        // The number advances only after a successful write, so a failed frame leaves no gap in
        // the numbering.
        ++continuous_.count;
        return;
    }
    // A full disk or a lost folder would otherwise bring the same message at every redraw.
    StopContinuousSave();
    messages_.ShowMessage(u"画像を保存できませんでした：" + path.toStdU16String(), MessageKind::Error);
}

void Program::CopyGraph() {
    QClipboard* clipboard = QApplication::clipboard();
    // Mode 3 copies the whole program window as a bitmap and returns before any colour change.
    // Mode 11 copies in black and white through the colour overlay. Every other mode copies the
    // graph alone.
    const int mode = windowState_.CopyMode;
    if (mode == 3) {
        clipboard->setImage(CaptureProgram());
        return;
    }
    // The modifiers are read at the moment of the call rather than from an event, so Alt and Shift
    // work the same from the menu and from a key.
    const Qt::KeyboardModifiers keys = QGuiApplication::queryKeyboardModifiers();
    const bool blackAndWhite = mode == 11;
    if (blackAndWhite) session_.colours.SetColourOverlay(0);
    const QSize size = MetafileSize(1);
    if (keys & Qt::AltModifier) {
        // A bitmap 2000 (4000 with Shift) pixels wide, drawn at a scale that keeps lines sharp.
        const int width = (keys & Qt::ShiftModifier) ? 4000 : 2000;
        // Example: a scale-1 width of 600 with a target of 2000 gives scale ceil(3.33) = 4, so the
        // picture is rendered 2400 wide and then reduced. The max(1, …) guards keep a zero width
        // from dividing by zero.
        const int scale = std::max(1, static_cast<int>(std::ceil(static_cast<double>(width) / std::max(1, size.width()))));
        const QSize big = MetafileSize(scale);
        const QImage image = RenderBitmap(big.width(), big.height(), [&](Canvas& canvas) { DrawMetafile(canvas, scale); });
        // Keeps the aspect ratio: a 2400×1800 rendering becomes 2000×1500.
        const int height = static_cast<int>(std::lround(static_cast<double>(big.height()) * width / big.width()));
        clipboard->setImage(image.scaled(width, std::max(1, height), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    } else {
        // The vector picture as SVG, with a bitmap beside it for programs that take only those.
        QTemporaryDir dir;
        const QString svgPath = dir.filePath(QStringLiteral("graph.svg"));
        // setMimeData hands ownership of this object to the clipboard.
        auto* data = new QMimeData;
        // If the folder or the SVG cannot be made, only the bitmap is offered.
        if (dir.isValid() && WriteImageFile(svgPath, size.width(), size.height(),
                                            [this](Canvas& canvas) { DrawMetafile(canvas, 1); }).ok) {
            QFile svg(svgPath);
            if (svg.open(QIODevice::ReadOnly)) data->setData(QStringLiteral("image/svg+xml"), svg.readAll());
        }
        data->setImageData(RenderBitmap(size.width(), size.height(), [this](Canvas& canvas) { DrawMetafile(canvas, 1); }));
        clipboard->setMimeData(data);
    }
    // Restores the normal colours after either branch that set the overlay.
    if (blackAndWhite) session_.colours.ResetColours();
}

QImage Program::CaptureProgram() const { return vortan::CaptureProgram(kCaptureWholeProgram, Windows()); }

void Program::SetSemiTransparent(bool on) {
    semiTransparent_ = on;
    // Switching the mode off makes the panel opaque at once instead of waiting for the next window
    // activation.
    if (!on) ShowPanelOpaque();
    panel_->UpdateCommandStates();
}

void Program::ShowPanelOpaque() {
    panel_->setWindowOpacity(1.0);
    // Re-enables the scroll area that the semi-transparent mode disabled.
    if (auto* scroll = panel_->findChild<QScrollArea*>()) scroll->setEnabled(true);
}

bool Program::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::ToolTip:
    case QEvent::StatusTip:
        // "ヒントの表示" off: no hint anywhere in the program.
        if (!hints_) return true;
        break;
    case QEvent::WindowActivate:
        // When the graph window is activated, the panel is dimmed to 100/255 opacity, its
        // scrolling is disabled and it is raised above the graph. Activating the panel itself
        // makes it opaque again.
        if (semiTransparent_ && watched == graph_.get()) {
            panel_->setWindowOpacity(100.0 / 255.0);
            if (auto* scroll = panel_->findChild<QScrollArea*>()) scroll->setEnabled(false);
            panel_->raise();
        } else if (semiTransparent_ && watched == panel_.get()) {
            ShowPanelOpaque();
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace vortan
