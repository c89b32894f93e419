#pragma once

#include <QImage>
#include <QString>
#include <functional>

#include "view/Canvas.h"

namespace vortan {

using DrawFunction = std::function<void(Canvas&)>;

enum class ImageFileType { Unknown, Png, Bmp, Jpeg, Gif, Svg, Pdf, Emf, Wmf };

// The file type chosen by the path's extension (case-insensitive).
ImageFileType ImageFileTypeOf(const QString& path);
// PNG, BMP, JPEG and GIF.
bool IsBitmapType(ImageFileType type);

struct ImageOutputResult {
    bool ok = false;
    QString reason;  // why nothing was written, when ok is false
};

inline constexpr int kMaxImageSide = 32767;

// Renders a picture of width x height pixels with draw and writes it to path, in the
// format its extension names: .png, .bmp (24-bit), .jpg/.jpeg (quality 100), .gif,
// .svg (vector), .pdf (vector, one page the size of the picture), .emf and .wmf (vector
// metafiles, one unit per pixel at 96 dots per inch). Raster pictures start white. The
// file is written to a temporary file in the same folder and renamed into place only
// when everything succeeded, so a failure leaves any earlier file.
// Fonts need a QGuiApplication; without a display create it with QT_QPA_PLATFORM=offscreen.
ImageOutputResult WriteImageFile(const QString& path, int width, int height, const DrawFunction& draw);

// A white bitmap of width x height with the picture drawn onto it (null when too large).
QImage RenderBitmap(int width, int height, const DrawFunction& draw);

// Writes a finished bitmap (a screen capture) as .png, .bmp, .jpg or .gif, just as safely.
ImageOutputResult WriteBitmapFile(const QString& path, const QImage& image);

}  // namespace vortan
