/*
 * Places a captured picture on a printed page. FitToPage scales the picture to a share of the page
 * width and shrinks it when it would exceed the page height. WholeMultiple can then snap it down
 * to a whole scale of the picture, and PrintRectangle centres the result. long double holds the
 * products of pixel sizes exactly.
 */
#include "output/PrintLayout.h"

#include <algorithm>
#include <cmath>

namespace vortan {

namespace {

using Real = long double;

// Halves go to the even neighbour, as pixel coordinates are rounded everywhere.
long long RoundPixels(Real x) { return std::llrint(x); }

struct Extent {
    long long w = 0;
    long long h = 0;
};

Extent FitToPage(long long a, long long b, long long W, long long H, int printSize) {
    Extent e;
    // The width is truncated: W = 4960 at 75% gives 3720. An 800 × 600 picture then gets h = 600 ·
    // 3720 / 800 = 2790.
    e.w = static_cast<long long>(static_cast<Real>(W) * printSize / 100);
    e.h = RoundPixels(static_cast<Real>(b) * e.w / a);
    // When the picture is too tall, the height fills the page and the width follows from the
    // aspect ratio.
    if (e.h > H) {
        e.w = RoundPixels(static_cast<Real>(a) * H / b);
        e.h = H;
    }
    return e;
}

Extent WholeMultiple(Extent e, long long a, long long b, long long H) {
    // k comes from the bound dimension: 3720 / 800 = 4 gives 3200 × 2400. A picture larger than
    // the fitted area gives k = 0 and so an empty rectangle.
    const long long k = e.h == H ? H / b : e.w / a;
    return {a * k, b * k};
}

std::u16string Digits(int n) {
    const std::string text = std::to_string(n);
    return {text.begin(), text.end()};
}

}  // namespace

bool IsPrintObject(int object) {
    return object == kPrintGraphColour || object == kPrintGraphMono || object == kPrintWholeProgram;
}

TPrintRect PrintRectangle(int pictureWidth, int pictureHeight, int pageWidth, int pageHeight, int printSize,
                          bool wholeMultiple) {
    if (pictureWidth <= 0 || pictureHeight <= 0 || pageWidth <= 0 || pageHeight <= 0) return {};
    const long long a = pictureWidth, b = pictureHeight, W = pageWidth, H = pageHeight;
    Extent e = FitToPage(a, b, W, H, std::clamp(printSize, 0, 100));
    if (wholeMultiple) e = WholeMultiple(e, a, b, H);
    TPrintRect r;
    // With H = 7016, a height of 2790 starts at 7016 / 30 = 233. A height above 29/30 of the page
    // starts at 0 so that it still fits.
    r.top = static_cast<Real>(e.h) > static_cast<Real>(29) / 30 * H ? 0 : static_cast<int>(H / 30);
    // Halving is integer division, so an odd leftover pixel goes to the right margin.
    r.left = static_cast<int>((W - e.w) / 2);
    r.right = r.left + static_cast<int>(e.w);
    r.bottom = r.top + static_cast<int>(e.h);
    return r;
}

std::u16string PixelSizeText(int width, int height) {
    return u" " + Digits(width) + u" × " + Digits(height) + u" pixels";
}

}  // namespace vortan
