#pragma once

namespace vortan {

// The page around a saved web page and the script that draws it: web/page.html and
// web/viewer.js, built into the program so that a page needs nothing beside it.
extern const char kWebPageTemplate[];
extern const char kWebViewerScript[];

}  // namespace vortan
