#pragma once

#include <filesystem>
#include <string>

#include "output/SceneMesh.h"

namespace vortan {

class Session;

struct MeshExportResult {
    bool ok = false;
    // The closing message: what was written and what was left out; or why nothing was.
    std::u16string message;
};

// "3Dモデルの保存" and `--export OUT.stl|.obj`: the figures the session shows, as
// they are now, into an STL or OBJ file (with its material file). Nothing is
// written when the model cannot be built; an old file is replaced only by a complete one.
MeshExportResult ExportMesh(Session& session, const std::filesystem::path& file, const MeshOptions& options);

// The closing message of a written model.
std::u16string MeshSavedMessage(const std::filesystem::path& file, const MeshModel& model);

}  // namespace vortan
