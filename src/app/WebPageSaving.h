#pragma once

#include <string>

class QWidget;

namespace vortan {

class Session;
class MessageSink;

// "Webページとして保存…": asks whether and how a parameter moves and for the file,
// writes the picture as it is shown (at the graph's size, in its view) as a web page
// titled with the graph window's caption, and tells what was saved or why nothing was.
// The page is made from a copy of the document, so the program's picture stays as it is.
void SaveWebPageWithDialogs(Session& session, MessageSink& messages, QWidget* parent, const std::u16string& title);

}  // namespace vortan
