/*
 * Writes a picture drawn by a DrawFunction, or a finished bitmap, to a file whose format comes
 * from its extension. WriteImageFile checks the request, opens a QSaveFile and passes it to
 * Render. Render sends raster types through RenderBitmap and WriteRaster, metafiles through
 * MetafileCanvas, and SVG or PDF through a QtCanvas on the matching Qt paint device. Only a fully
 * rendered file is committed; an early return leaves the QSaveFile uncommitted, and Qt then
 * discards its temporary file.
 */
#include "platform/ImageOutput.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgGenerator>
#include <exception>

#include "output/MetafileCanvas.h"
#include "platform/GifEncoder.h"
#include "platform/QtCanvas.h"
#include "platform/QtTextMeasurer.h"

namespace vortan {

namespace {

ImageOutputResult Failure(const QString& reason) { return {false, reason}; }


// Returns false for any type that is not a bitmap.
bool WriteRaster(QSaveFile& file, ImageFileType type, const QImage& image) {
    switch (type) {
    case ImageFileType::Png:
        return image.save(&file, "PNG");
    case ImageFileType::Bmp:
        // Converting first makes the BMP 24-bit whatever the source format is.
        return image.convertToFormat(QImage::Format_RGB888).save(&file, "BMP");
    case ImageFileType::Jpeg:
        // 100 is the highest JPEG quality Qt accepts.
        return image.save(&file, "JPEG", 100);
    case ImageFileType::Gif: {
        const QByteArray gif = EncodeGif(image);
        // A short write counts as a failure, just like an encoding failure.
        return !gif.isEmpty() && file.write(gif) == gif.size();
    }
    default:
        return false;
    }
}

// The QtCanvas ends its painter when it goes out of scope at the end of this function, which
// completes the SVG before Render checks the file.
void WriteSvg(QSaveFile& file, int width, int height, const DrawFunction& draw) {
    QSvgGenerator generator;
    generator.setOutputDevice(&file);
    generator.setSize(QSize(width, height));
    generator.setViewBox(QRect(0, 0, width, height));
    generator.setResolution(96);
    generator.setTitle(QStringLiteral("3D-VORTAN"));
    QtCanvas canvas(generator);
    draw(canvas);
}

// At 72 dots per inch a picture pixel is one point, so the page is exactly the picture.
void WritePdf(QSaveFile& file, int width, int height, const DrawFunction& draw) {
    QPdfWriter writer(&file);
    writer.setCreator(QStringLiteral("3D-VORTAN"));
    writer.setResolution(72);
    // ExactMatch keeps the page at the picture's size instead of snapping it to a standard paper
    // size.
    writer.setPageLayout(QPageLayout(QPageSize(QSizeF(width, height), QPageSize::Point, QString(),
                                               QPageSize::ExactMatch),
                                     QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    QtCanvas canvas(writer);
    draw(canvas);
}

// Text is measured with Qt fonts while the canvas records the drawing; the EMF or WMF bytes are
// then taken from that same recording.
bool WriteMetafile(QSaveFile& file, ImageFileType type, int width, int height, const DrawFunction& draw) {
    const QtTextMeasurer measurer;
    MetafileCanvas canvas(width, height, measurer);
    draw(canvas);
    const std::vector<std::uint8_t> bytes = type == ImageFileType::Emf ? canvas.EmfBytes() : canvas.WmfBytes();
    const auto size = static_cast<qint64>(bytes.size());
    return file.write(reinterpret_cast<const char*>(bytes.data()), size) == size;
}

bool Render(QSaveFile& file, ImageFileType type, int width, int height, const DrawFunction& draw,
            QString& reason) {
    if (IsBitmapType(type)) {
        const QImage image = RenderBitmap(width, height, draw);
        // A null image means the allocation failed even though the sides passed CheckRequest.
        if (image.isNull()) {
            reason = QStringLiteral("not enough memory for the picture");
            return false;
        }
        if (!WriteRaster(file, type, image)) {
            reason = QStringLiteral("the image could not be encoded: ") + file.errorString();
            return false;
        }
        return true;
    }
    if (type == ImageFileType::Emf || type == ImageFileType::Wmf) {
        if (!WriteMetafile(file, type, width, height, draw)) {
            reason = QStringLiteral("the metafile could not be written: ") + file.errorString();
            return false;
        }
        return true;
    }
    if (type == ImageFileType::Svg) {
        WriteSvg(file, width, height, draw);
    } else {
        WritePdf(file, width, height, draw);
    }
    // The SVG and PDF writers return no status, so write errors are read back from the file device
    // once drawing has finished.
    if (file.error() != QFileDevice::NoError) {
        reason = file.errorString();
        return false;
    }
    return true;
}

QString CheckRequest(ImageFileType type, int width, int height) {
    if (type == ImageFileType::Unknown) return QStringLiteral("unknown image file type");
    // For example, 0 x 100 and 40000 x 10 are refused, while 32767 x 32767 is accepted.
    if (width < 1 || height < 1 || width > kMaxImageSide || height > kMaxImageSide) {
        return QStringLiteral("picture size out of range");
    }
    // Checked up front because fonts and painting need a GUI application; a plain QCoreApplication
    // fails this cast.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
        return QStringLiteral("drawing needs a QGuiApplication");
    }
    return {};
}

}  // namespace

bool IsBitmapType(ImageFileType type) {
    return type == ImageFileType::Png || type == ImageFileType::Bmp || type == ImageFileType::Jpeg ||
           type == ImageFileType::Gif;
}

ImageFileType ImageFileTypeOf(const QString& path) {
    // Only the part after the last dot counts, so "plot.tar.PNG" gives "png".
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"png") return ImageFileType::Png;
    if (suffix == u"bmp") return ImageFileType::Bmp;
    if (suffix == u"jpg" || suffix == u"jpeg") return ImageFileType::Jpeg;
    if (suffix == u"gif") return ImageFileType::Gif;
    if (suffix == u"svg") return ImageFileType::Svg;
    if (suffix == u"pdf") return ImageFileType::Pdf;
    if (suffix == u"emf") return ImageFileType::Emf;
    if (suffix == u"wmf") return ImageFileType::Wmf;
    return ImageFileType::Unknown;
}

ImageOutputResult WriteImageFile(const QString& path, int width, int height, const DrawFunction& draw) {
    const ImageFileType type = ImageFileTypeOf(path);
    if (const QString problem = CheckRequest(type, width, height); !problem.isEmpty()) return Failure(problem);
    // An empty std::function cannot be called, so it is refused before any file is created.
    if (!draw) return Failure(QStringLiteral("nothing to draw"));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return Failure(file.errorString());
    QString reason;
    // An exception from draw becomes a failure, and returning before commit leaves any earlier
    // file untouched.
    try {
        if (!Render(file, type, width, height, draw, reason)) return Failure(reason);
    } catch (const std::exception& error) {
        return Failure(QString::fromUtf8(error.what()));
    }
    // commit() renames the temporary file into place; if that fails, the earlier file also stays.
    if (!file.commit()) return Failure(file.errorString());
    return {true, {}};
}

}  // namespace vortan

namespace vortan {

QImage RenderBitmap(int width, int height, const DrawFunction& draw) {
    // The white fill gives raster pictures their white background before anything is drawn.
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull()) return image;
    image.fill(Qt::white);
    QtCanvas canvas(image);
    draw(canvas);
    return image;
}

ImageOutputResult WriteBitmapFile(const QString& path, const QImage& image) {
    const ImageFileType type = ImageFileTypeOf(path);
    // Checked before the image, so a wrong extension is reported even when the image is null.
    if (!IsBitmapType(type)) return Failure(QStringLiteral("not a bitmap file type"));
    if (image.isNull()) return Failure(QStringLiteral("nothing to write"));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return Failure(file.errorString());
    if (!WriteRaster(file, type, image)) return Failure(QStringLiteral("the image could not be encoded"));
    if (!file.commit()) return Failure(file.errorString());
    return {true, {}};
}

}  // namespace vortan
