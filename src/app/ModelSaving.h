#pragma once

class QWidget;

namespace vortan {

class Session;
class MessageSink;

// "3Dモデルの保存…": asks for the model's options and the file (STL or OBJ), writes
// the shown figures and tells what was saved and left out, or why nothing was.
void SaveModelWithDialogs(Session& session, MessageSink& messages, QWidget* parent);

}  // namespace vortan
