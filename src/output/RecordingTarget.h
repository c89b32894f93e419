#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace vortan {

// The file a recording goes to. Frames are written into a temporary file beside it;
// only a finished file replaces the target, so a cancelled or failed recording (a full
// disk, a lost folder) leaves the target as it was and no partial file behind.
class RecordingTarget {
public:
    // Makes the temporary file at once, so that a folder that cannot take the file is
    // known before anything is drawn. Null with a reason when it cannot be made.
    static std::unique_ptr<RecordingTarget> Create(const std::filesystem::path& target, std::string& reason);
    ~RecordingTarget();
    RecordingTarget(const RecordingTarget&) = delete;
    RecordingTarget& operator=(const RecordingTarget&) = delete;

    const std::filesystem::path& Target() const { return target_; }
    const std::filesystem::path& Temporary() const { return temporary_; }
    // Puts the finished temporary file in the target's place.
    bool Commit(std::string& reason);
    // Removes the temporary file (also done by the destructor unless committed).
    void Discard();

private:
    RecordingTarget(std::filesystem::path target, std::filesystem::path temporary)
        : target_(std::move(target)), temporary_(std::move(temporary)) {}

    std::filesystem::path target_;
    std::filesystem::path temporary_;
    bool done_ = false;
};

// The one step that puts a finished file in place: the temporary file is flushed to
// disk, takes the old file's permissions and is renamed over the target.
bool ReplaceFileWith(const std::filesystem::path& temporary, const std::filesystem::path& target,
                     std::string& reason);

}  // namespace vortan
