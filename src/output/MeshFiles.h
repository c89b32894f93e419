#pragma once

#include <filesystem>
#include <string>

#include "output/TriangleMesh.h"

namespace vortan {

enum class MeshFormat { Unknown, Stl, Obj };

// The format a file name's extension (".stl" or ".obj", in any case) asks for.
MeshFormat MeshFormatOf(const std::filesystem::path& file);

// Binary STL: every triangle of every figure, with its normal, in millimetres.
std::string StlBytes(const MeshModel& model);
// Wavefront OBJ: one object per figure named by its letter, its front triangles in
// the figure's material and its back ones in "<letter>_back" when that colour differs.
std::string ObjBytes(const MeshModel& model, const std::string& materialFile);
// The OBJ's material library: the colours of every figure.
std::string MtlBytes(const MeshModel& model);

// The material file that goes with an OBJ file: the same name ending in ".mtl".
std::filesystem::path MaterialFileOf(const std::filesystem::path& objFile);

struct MeshWriteResult {
    bool ok = false;
    std::string reason;  // the system's words when writing failed
};

// Writes the model in the format of the file's extension (for OBJ with its material
// file beside it). Each file is complete before it replaces an old one; when the OBJ
// cannot be written, a material file written for it is taken away again.
MeshWriteResult WriteMeshFiles(const std::filesystem::path& file, const MeshModel& model);

}  // namespace vortan
