#pragma once

#include <QByteArray>
#include <QImage>

namespace vortan {

// The image as a GIF89a file: one frame with a 256-entry global palette, LZW-coded.
// Pictures of at most 256 colours keep them exactly; others are dithered. Empty when
// the image is null or a side exceeds 65535 pixels. Qt reads GIF but cannot write it.
QByteArray EncodeGif(const QImage& image);

}  // namespace vortan
