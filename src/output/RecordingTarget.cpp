/*
 * Gives a recording a temporary sibling file and later swaps it in with rename. Create resolves a
 * symbolic link, rejects folders and makes the temporary file at once with O_EXCL. The caller
 * writes to Temporary(); then either Commit moves it over the target through ReplaceFileWith, or
 * Discard or the destructor unlinks it. done_ makes Commit and Discard each take effect at most
 * once.
 */
#include "output/RecordingTarget.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace vortan {

namespace fs = std::filesystem;

namespace {

// With errno 0 there is no system text, so a fixed phrase is used.
std::string ErrnoText(int error) { return error != 0 ? std::strerror(error) : "unknown error"; }

// A bare file name lives in the current folder.
fs::path FolderOf(const fs::path& file) { return file.has_parent_path() ? file.parent_path() : fs::path("."); }

// Writing through a symbolic link replaces the file it points to, not the link.
fs::path ResolvedTarget(const fs::path& file) {
    std::error_code error;
    // A path that is not a link, or whose check fails, is used as given. weakly_canonical also
    // resolves a link whose target does not exist yet.
    if (!fs::is_symlink(file, error)) return file;
    const fs::path resolved = fs::weakly_canonical(file, error);
    return error ? file : resolved;
}

int CreateTemporary(const fs::path& target, fs::path& temporary) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        // A hidden name made from the target name, the process id and a process-wide counter, such
        // as ".out.wmf.1234.0.tmp".
        temporary = FolderOf(target) / ("." + target.filename().string() + "." + std::to_string(::getpid()) + "." +
                                        std::to_string(counter++) + ".tmp");
        // O_EXCL refuses an existing name, so only EEXIST tries the next number; any other error
        // ends the attempts. The 0666 mode is reduced by the umask.
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    // After 100 names that are all taken, the result is -1 with errno still EEXIST.
    return -1;
}

// The rename is durable only once the folder's entry is on disk too.
void SyncFolder(const fs::path& target) {
    const int fd = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder that cannot be opened is skipped; the rename has already succeeded.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::unique_ptr<RecordingTarget> RecordingTarget::Create(const fs::path& target, std::string& reason) {
    const fs::path resolved = ResolvedTarget(target);
    std::error_code error;
    // A name ending in a separator has an empty filename and is refused like a folder.
    if (resolved.filename().empty() || fs::is_directory(resolved, error)) {
        reason = "the name is a folder";
        return nullptr;
    }
    fs::path temporary;
    errno = 0;
    const int fd = CreateTemporary(resolved, temporary);
    if (fd < 0) {
        reason = ErrnoText(errno);
        return nullptr;
    }
    ::close(fd);
    return std::unique_ptr<RecordingTarget>(new RecordingTarget(resolved, temporary));
}

RecordingTarget::~RecordingTarget() { Discard(); }

void RecordingTarget::Discard() {
    if (done_) return;
    done_ = true;
    ::unlink(temporary_.c_str());
}

bool RecordingTarget::Commit(std::string& reason) {
    if (done_) {
        reason = "the recording has already ended";
        return false;
    }
    // A failed commit removes the temporary file, so it cannot be retried.
    if (!ReplaceFileWith(temporary_, target_, reason)) {
        Discard();
        return false;
    }
    done_ = true;
    return true;
}

bool ReplaceFileWith(const fs::path& temporary, const fs::path& target, std::string& reason) {
    const int fd = ::open(temporary.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        reason = ErrnoText(errno);
        return false;
    }
    struct stat old {};
    // An existing target's permission bits are copied; a new target keeps the temporary file's
    // umask-based mode.
    if (::stat(target.c_str(), &old) == 0) ::fchmod(fd, old.st_mode & 07777);
    errno = 0;
    // Flushing before the rename keeps the new name from ever pointing at data that is not yet on
    // disk.
    bool ok = ::fsync(fd) == 0;
    int error = errno;
    // A close failure also fails the call, but an earlier fsync error is the one reported.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    // The temporary file is in the target's folder, so rename replaces the target in one step.
    if (ok && ::rename(temporary.c_str(), target.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        reason = ErrnoText(error);
        return false;
    }
    SyncFolder(target);
    return true;
}

}  // namespace vortan
