#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "document/Document.h"
#include "document/StringData.h"
#include "document/TextEncoding.h"
#include "formula/Messages.h"

namespace vortan {

class UndoHistory;

// The open project: its file, the encoding it was last read in, and the working
// buffer that saving, loading and the undo history share.
struct TProject {
    std::filesystem::path file;                   // empty while the project has no file
    TextEncoding encoding = TextEncoding::Utf16;  // a project never read is written as UTF-16
    TstringData buffer;

    bool HasName() const { return !file.empty(); }
    // The project name shown in the caption: the file's path without its extension.
    std::u16string Name() const;
    // After a reset or a failed open: no file, and the encoding of a new project.
    void Forget();
};

// The file a name given to "開く" or on the command line stands for: the name
// itself when it already ends with ".vt3" (in any case), else the name + ".vt3".
std::filesystem::path ProjectFileName(const std::filesystem::path& name);

// Reads project.file into the working buffer and the document. Refuses files of
// a newer version; any other failure reports "読み出しは完了しませんでした".
bool LoadProjectFile(TProject& project, TDocument& document, MessageSink& messages);

// The common path of every open command; the caller has asked about discarding
// and reset the document. Clears the history (when given) after a successful load.
bool OpenProject(TProject& project, TDocument& document, const std::filesystem::path& fileName,
                 MessageSink& messages, UndoHistory* history = nullptr);

// Writes the document to project.file ("上書き保存"). False without a file name
// (the caller then asks for one) and when the file could not be written; the old
// file is then left untouched and DocumentModified stays set.
bool SaveProject(TProject& project, TDocument& document, MessageSink& messages);

// "名前を付けて保存" with the chosen path: the project takes the path with the
// extension ".vt3" as its file and is saved there. On failure the project keeps
// its previous file name.
bool SaveProjectAs(TProject& project, TDocument& document, const std::filesystem::path& path,
                   MessageSink& messages);

// Writes bytes to a new file beside the target, flushes it to disk and renames it
// over the target, so that the target holds either its old or its new content.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes);

}  // namespace vortan
