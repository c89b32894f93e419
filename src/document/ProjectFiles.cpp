/*
 * Opens, loads and saves project files on top of ReadDocument and WriteDocument. OpenProject turns
 * the given name into a ".vt3" file, checks that it is a regular file, stores it in the TProject
 * and calls LoadProjectFile. That function decodes the bytes into the shared working buffer,
 * refuses a newer version line and reads the document; if it fails, the project forgets its file.
 * SaveProject writes the document into the same buffer, encodes it and replaces the file through
 * WriteFileAtomically. The project's encoding and the document's modified flag change only after a
 * read or write succeeds.
 */
#include "document/ProjectFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <exception>
#include <fstream>
#include <iterator>

#include "document/ProjectFile.h"
#include "document/UndoHistory.h"
#include "formula/TextCodec.h"

namespace vortan {

namespace fs = std::filesystem;

namespace {

constexpr std::u16string_view kExtension = u".vt3";
constexpr std::u16string_view kNoSuchFile = u"ファイルがありません";
constexpr std::u16string_view kNewerVersion = u"対応できないバージョンです";
constexpr std::u16string_view kReadIncomplete = u"読み出しは完了しませんでした";
constexpr std::u16string_view kSaveFailed = u"保存できませんでした: ";

std::u16string PathText(const fs::path& path) { return Utf8ToUtf16(path.string()); }

// Only ASCII capitals are folded, so "a.VT3" matches. A name shorter than the four-character
// extension never matches.
bool HasProjectExtension(const fs::path& path) {
    const std::u16string name = PathText(path);
    if (name.size() < kExtension.size()) return false;
    for (std::size_t i = 0; i < kExtension.size(); ++i) {
        char16_t c = name[name.size() - kExtension.size() + i];
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
        if (c != kExtension[i]) return false;
    }
    return true;
}

bool ReadFileBytes(const fs::path& file, std::string& bytes) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    // Decoding is left to DecodeProjectText. Reaching the end sets eof and fail, which is normal
    // here, so only bad() marks a read error.
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        // write may stop early or be interrupted. EINTR is retried, and any other error or a
        // zero-byte write fails, so the loop cannot spin forever.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// A new file beside target that nobody else uses; -1 when the folder refuses it.
int CreateTemporary(const fs::path& target, fs::path& temporary) {
    // The counter is shared by every call and the process id separates processes. For target
    // "d/b.vt3" the first name is "d/.b.vt3.<pid>.0.tmp".
    static std::atomic<unsigned> counter{0};
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = folder / ("." + target.filename().string() + "." + std::to_string(::getpid()) + "." +
                              std::to_string(counter++) + ".tmp");
        // O_EXCL makes an existing name fail with EEXIST, and the next number is then tried. Any
        // other error returns -1 at once.
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// The rename is durable only once the folder's entry is on disk too.
void SyncFolder(const fs::path& target) {
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // If the folder cannot be opened, the sync is skipped; the rename has already happened.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Saving through a symbolic link replaces the file it points to, not the link.
fs::path ResolvedTarget(const fs::path& file) {
    std::error_code error;
    // A plain file, or an error while checking, keeps the path as given. If resolving the link
    // fails, the link itself is replaced.
    if (!fs::is_symlink(file, error)) return file;
    const fs::path resolved = fs::weakly_canonical(file, error);
    return error ? file : resolved;
}

}  // namespace

std::u16string TProject::Name() const {
    const std::u16string path = PathText(file);
    // For example, "a.VT3" gives "a". A file without the extension is shown whole.
    return HasProjectExtension(file) ? path.substr(0, path.size() - kExtension.size()) : path;
}

void TProject::Forget() {
    file.clear();
    encoding = TextEncoding::Utf16;
}

fs::path ProjectFileName(const fs::path& name) {
    // The extension is appended, not replaced, so "a.txt" becomes "a.txt.vt3".
    if (HasProjectExtension(name)) return name;
    fs::path file = name;
    file += ".vt3";
    return file;
}

bool WriteFileAtomically(const fs::path& file, std::string_view bytes) {
    const fs::path target = ResolvedTarget(file);
    fs::path temporary;
    const int fd = CreateTemporary(target, temporary);
    if (fd < 0) return false;
    struct stat old {};
    // An existing target passes its permission bits to the temporary. A new file keeps the 0666
    // mode reduced by the umask.
    if (::stat(target.c_str(), &old) == 0) ::fchmod(fd, old.st_mode & 07777);
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    // close runs even after a failed write, so the descriptor is never leaked. A close error also
    // fails the save, because write errors can surface there.
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temporary.c_str(), target.c_str()) == 0;
    // On any failure the temporary is removed and the target keeps its old content.
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    SyncFolder(target);
    return true;
}

bool LoadProjectFile(TProject& project, TDocument& document, MessageSink& messages) {
    // Exceptions thrown while decoding or reading, such as out of memory, are reported as an
    // incomplete read.
    try {
        std::string bytes;
        if (!ReadFileBytes(project.file, bytes)) {
            messages.ShowMessage(std::u16string(kReadIncomplete), MessageKind::Error);
            return false;
        }
        TextEncoding encoding = TextEncoding::Utf16;
        project.buffer.Assign(DecodeProjectText(bytes, encoding));
        // This is a plain string comparison: "Vortan/3D 1.3" counts as newer than "Vortan/3D 1.21"
        // because '3' > '2'. An empty buffer gives an empty version, which passes.
        const std::u16string version = project.buffer.Count() > 0 ? TrimWhite(project.buffer.Lines()[0]) : u"";
        if (version > kProjectVersion) {
            messages.ShowMessage(std::u16string(kNewerVersion), MessageKind::Warning);
            return false;
        }
        if (!ReadDocument(document, project.buffer, false, messages)) {
            messages.ShowMessage(std::u16string(kReadIncomplete), MessageKind::Error);
            return false;
        }
        // The encoding is stored only after a full read, so a failed load leaves the project's
        // encoding as it was.
        project.encoding = encoding;
        document.Observer().FitGraphToScreen();
        return true;
    } catch (const std::exception&) {
        messages.ShowMessage(std::u16string(kReadIncomplete), MessageKind::Error);
        return false;
    }
}

bool OpenProject(TProject& project, TDocument& document, const fs::path& fileName, MessageSink& messages,
                 UndoHistory* history) {
    const fs::path file = ProjectFileName(fileName);
    std::error_code error;
    if (!fs::is_regular_file(file, error)) {
        messages.ShowMessage(std::u16string(kNoSuchFile) + PathText(file), MessageKind::Error);
        return false;
    }
    // The file is set before loading because LoadProjectFile reads project.file, and the caption
    // shows the name during the load.
    project.file = file;
    document.Observer().ProjectNameChanged(project.Name());
    if (!LoadProjectFile(project, document, messages)) {
        // A failed load leaves no file name and an empty caption.
        project.Forget();
        document.Observer().ProjectNameChanged(u"");
        return false;
    }
    if (history) history->ClearHistory();
    document.DocumentModified = false;
    document.Observer().DocumentLoaded();
    return true;
}

bool SaveProject(TProject& project, TDocument& document, MessageSink& messages) {
    // Returns false without a message; the caller then asks for a name.
    if (!project.HasName()) return false;
    WriteDocument(document, project.buffer);
    // A local copy is encoded, so a failed write leaves project.encoding unchanged.
    TextEncoding encoding = project.encoding;
    const std::string bytes = EncodeProjectText(project.buffer.Lines(), encoding);
    if (!WriteFileAtomically(project.file, bytes)) {
        messages.ShowMessage(std::u16string(kSaveFailed) + PathText(project.file), MessageKind::Error);
        return false;
    }
    project.encoding = encoding;
    document.DocumentModified = false;
    return true;
}

bool SaveProjectAs(TProject& project, TDocument& document, const fs::path& path, MessageSink& messages) {
    fs::path file = path;
    // The extension is replaced: "a.txt" becomes "a.vt3" and "a" becomes "a.vt3".
    if (!HasProjectExtension(file)) file.replace_extension(".vt3");
    const fs::path previous = project.file;
    project.file = file;
    document.Observer().ProjectNameChanged(project.Name());
    if (SaveProject(project, document, messages)) return true;
    project.file = previous;
    // The previous name is restored, or an empty caption when there was none.
    document.Observer().ProjectNameChanged(project.HasName() ? project.Name() : u"");
    return false;
}

}  // namespace vortan
