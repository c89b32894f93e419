#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "formula/Value.h"
#include "output/LabelPictures.h"
#include "output/WebScene.h"

namespace vortan {

class Session;

// The frames of one parameter that a page animates: the values from, from + (to -
// from) / (frames - 1), ..., to. parameter 0 (or fewer than two frames) animates nothing.
struct WebAnimation {
    int parameter = 0;  // 1-14 in the order of kParameterLetters
    Real from = 0;
    Real to = 0;
    int frames = 0;
};

inline constexpr int kMaxWebFrames = 1000;

struct WebPageOptions {
    std::u16string title;  // the page's title: the graph window's caption
    WebAnimation animation;
    // Draws what floats over the picture at fixed places (the stickers); may be empty.
    std::function<void(Canvas&)> overlay;
    // Where Debian's libjs-three keeps three.js; empty: its usual place.
    std::filesystem::path threeDirectory;
};

struct WebPageResult {
    bool ok = false;
    std::u16string message;  // the closing message, or why nothing was written
    std::size_t bytes = 0;
    int frames = 0;
};

// The place of three.js unless another is given.
std::filesystem::path DefaultThreeDirectory();

// A parameter's letter and the value of frame k.
char16_t AnimatedParameterLetter(int parameter);
Real FrameValue(const WebAnimation& animation, int k);

// "Webページとして保存" and `--export OUT.html`: the picture of the session, at the
// size of its drawing area and in its view, as one web page that turns, zooms and
// animates in a browser with nothing else: three.js is read from Debian's
// libjs-three and written into the page with the figures and their labels. With an
// animation the parameter takes each frame's value in turn and is put back
// afterwards. An old file is replaced only by a complete one.
WebPageResult ExportWebPage(Session& session, LabelPainter& painter, const std::filesystem::path& file,
                            const WebPageOptions& options);

// The scene of a page as the script that the viewer reads (for tests and the page itself).
// overlay: the picture over everything at fixed pixels (no png: none).
std::string WebSceneScript(const Session& session, const std::vector<WebFrame>& frames,
                           const WebAnimation& animation, const LabelPicture& overlay = {});

}  // namespace vortan
