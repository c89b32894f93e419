/*
 * Reads exported files back the way another program would, so tests judge them by their content.
 * ReadBytes loads a whole file. ReadStl splits a binary STL into corner triples and stored
 * normals. ReadObj and ReadMaterials read an OBJ file and its MTL file. GridOf builds a sampled
 * surface by hand. ReadStl and ReadObj set ok only after the whole file has been read without a
 * size or index mismatch.
 */
#pragma once

#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "formula/Vec3.h"
#include "output/MeshSoundness.h"
#include "output/TriangleMesh.h"
#include "view/PointValue.h"

namespace vortan::meshtest {

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Reads in binary mode, so no byte is altered; a file that cannot be opened gives an empty
    // string.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A binary STL as its reader sees it: the corners of every triangle, and the stored normals.
struct StlFile {
    bool ok = false;
    std::string header;
    TriangleSoup corners;
    std::vector<std::array<float, 3>> normals;
};

inline StlFile ReadStl(const std::string& path) {
    StlFile stl;
    const std::string bytes = ReadBytes(path);
    // An 80-byte header and a 4-byte triangle count come first, so anything shorter fails at once.
    if (bytes.size() < 84) return stl;
    stl.header = bytes.substr(0, 80);
    std::uint32_t count = 0;
    std::memcpy(&count, bytes.data() + 80, 4);
    // Each triangle takes 50 bytes: twelve floats and a two-byte attribute. Three triangles
    // therefore need exactly 84 + 150 = 234 bytes, and any other length fails.
    if (bytes.size() != 84 + 50ull * count) return stl;
    for (std::uint32_t t = 0; t < count; ++t) {
        float f[12];
        std::memcpy(f, bytes.data() + 84 + 50ull * t, sizeof f);
        stl.normals.push_back({f[0], f[1], f[2]});
        // k starts at 1 to skip the normal held in f[0..2].
        for (int k = 1; k <= 3; ++k) stl.corners.push_back({f[3 * k], f[3 * k + 1], f[3 * k + 2]});
    }
    stl.ok = true;
    return stl;
}

// One object of an OBJ file: its triangles (corners looked up by index) and their materials.
struct ObjObject {
    TriangleSoup corners;
    std::vector<std::string> materials;  // per triangle
};

struct ObjFile {
    bool ok = false;
    std::string materialLibrary;
    std::map<std::string, ObjObject> objects;
};

// A small OBJ reader: "v", "f" (1-based, also "a/b/c" forms), "o", "usemtl", "mtllib".
inline ObjFile ReadObj(const std::string& path) {
    // Faces read before any "o" line go to an object named "(none)".
    ObjFile obj;
    std::ifstream in(path);
    if (!in) return obj;
    std::vector<std::array<float, 3>> vertices;
    std::string line, current = "(none)", material;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string key;
        words >> key;
        if (key == "v") {
            std::array<float, 3> v{};
            words >> v[0] >> v[1] >> v[2];
            vertices.push_back(v);
        } else if (key == "f") {
            std::string corner;
            int n = 0;
            while (words >> corner) {
                // Only the vertex index before the first slash counts. Relative, negative indices
                // are rejected together with the out-of-range ones.
                const long index = std::stol(corner.substr(0, corner.find('/')));
                // An index beyond the vertices read so far returns early, with ok still false and
                // the objects only partly filled.
                if (index < 1 || index > static_cast<long>(vertices.size())) return obj;
                obj.objects[current].corners.push_back(vertices[static_cast<std::size_t>(index - 1)]);
                ++n;
            }
            // A face with other than three corners also fails.
            if (n != 3) return obj;
            // Records the material in force at the face, which is empty before the first usemtl.
            obj.objects[current].materials.push_back(material);
        } else if (key == "o") {
            words >> current;
        } else if (key == "usemtl") {
            words >> material;
        } else if (key == "mtllib") {
            words >> obj.materialLibrary;
        }
    }
    obj.ok = true;
    return obj;
}

// The diffuse colour of each material of an MTL file.
inline std::map<std::string, std::array<float, 3>> ReadMaterials(const std::string& path) {
    std::map<std::string, std::array<float, 3>> colours;
    std::ifstream in(path);
    std::string line, name;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string key;
        words >> key;
        // Kd values fill the colour of the latest newmtl name. A missing file gives an empty map.
        if (key == "newmtl") words >> name;
        if (key == "Kd") words >> colours[name][0] >> colours[name][1] >> colours[name][2];
    }
    return colours;
}

// A sampled surface made by hand: rows along the second parameter, columns along the first.
inline Tlocus GridOf(int rows, int columns, const std::function<std::optional<Vec3>(int r, int c)>& at) {
    Tlocus locus;
    locus.dimension = 2;
    // lastPointNo counts the columns along the first parameter, and lastpointNo2 counts the rows.
    locus.lastPointNo = columns;
    locus.lastpointNo2 = rows;
    // Index 0 stays unused, and point (r, c) sits at r × columns + c + 1. So 2 rows of 3 need 7
    // entries, and (1, 2) lands at 6.
    locus.Pdata.resize(static_cast<std::size_t>(rows) * columns + 1);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            TLocusPoint& p = locus.Pdata[static_cast<std::size_t>(r) * columns + c + 1];
            const std::optional<Vec3> v = at(r, c);
            // Where at gives no value, the point is marked not effective and keeps its default
            // coordinates.
            p.effective = v.has_value();
            if (v) {
                p.pxv = v->x;
                p.pyv = v->y;
                p.pzv = v->z;
            }
        }
    }
    return locus;
}

}  // namespace vortan::meshtest
