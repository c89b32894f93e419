#pragma once

#include <string>

namespace vortan {

// Print objects of the print dialog and the capture codes of the copy commands.
inline constexpr int kPrintGraphColour = 10;
inline constexpr int kPrintGraphMono = 11;
inline constexpr int kPrintWholeProgram = 3;
inline constexpr int kCaptureDrawingArea = 0;
inline constexpr int kCaptureGraphWindow = 1;
inline constexpr int kCaptureDataPanel = 2;
inline constexpr int kCaptureWholeProgram = 3;

inline constexpr int kDefaultPrintSize = 75;  // percent of the page width

bool IsPrintObject(int object);

// A rectangle on the page in printer pixels; right and bottom are exclusive.
struct TPrintRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool IsEmpty() const { return Width() <= 0 || Height() <= 0; }
    friend bool operator==(const TPrintRect&, const TPrintRect&) = default;
};

// Where a picture of pictureWidth x pictureHeight screen pixels goes on a page of
// pageWidth x pageHeight printer pixels: printSize percent (clamped to 0-100) of the
// page width, kept within the page height, optionally a whole multiple of the picture,
// centred horizontally and a thirtieth of the page below the top unless it nearly fills
// the height. An empty picture or page gives an empty rectangle.
TPrintRect PrintRectangle(int pictureWidth, int pictureHeight, int pageWidth, int pageHeight, int printSize,
                          bool wholeMultiple);

// The dialog's size text: " 3720 × 2790 pixels".
std::u16string PixelSizeText(int width, int height);

}  // namespace vortan
