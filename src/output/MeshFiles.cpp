/*
 * Turns a MeshModel into file bytes and puts them on disk. The file name's extension picks the
 * format: StlBytes lays out fixed-size binary records from each figure's single-precision corners,
 * while ObjBytes and MtlBytes write indexed text whose materials carry each figure's front and
 * back colours. WriteMeshFiles is the only caller of ReplaceFile, so every file lands whole. For
 * OBJ the material file is written first, then put back or removed if the OBJ fails, so the pair
 * stays matched.
 */
#include "output/MeshFiles.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <iterator>

#include "document/ProjectFiles.h"
#include "output/MeshSoundness.h"

namespace vortan {

namespace {

// The floats and the triangle count are copied byte for byte into the records, so only a
// little-endian machine gives the little-endian layout binary STL uses.
static_assert(std::endian::native == std::endian::little, "STL numbers are written as the machine holds them");

// "solid" must not begin the header of a binary STL: readers would take it for text.
constexpr char kStlHeader[] = "3D-VORTAN model, millimetres, z up";

// The shortest text that reads back as the same single-precision number.
void PutNumber(std::string& out, double value) {
    // to_chars on a float gives the shortest digits that read back as that float, which is the
    // precision the file keeps; 32 characters hold any such float.
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, static_cast<float>(value)).ptr;
    out.append(text, end);
}

// Writes the key, then the colour's three lowest bytes, lowest first, each scaled to 0..1; e.g.
// key "Kd" and 0x0000FF give "Kd 1 0 0".
void PutColour(std::string& out, const char* key, std::int32_t colour) {
    out += key;
    for (int shift : {0, 8, 16}) {
        out += ' ';
        PutNumber(out, ((colour >> shift) & 0xFF) / 255.0);
    }
    out += '\n';
}

// Encodes each UTF-16 unit on its own: one byte below 0x80, two below 0x800, three otherwise; e.g.
// 0x3042 gives E3 81 82.
std::string Utf8(const std::u16string& text) {
    std::string out;
    for (char16_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// A figure gets a second material only when its back colour differs and at least one triangle is
// marked back; otherwise all its faces share the front material.
bool HasBack(const MeshFigure& figure) {
    return figure.backColour != figure.frontColour &&
           std::any_of(figure.mesh.triangles.begin(), figure.mesh.triangles.end(),
                       [](const MeshTriangle& t) { return t.back; });
}

// The text is taken by value so it can be lowered in place; after that ".STL" and ".stl" compare
// equal.
bool EndsWith(std::string text, const char* ending) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    const std::size_t n = std::strlen(ending);
    return text.size() >= n && text.compare(text.size() - n, n, ending) == 0;
}

// The one step that puts bytes into a file: complete on disk before it replaces the old file.
bool ReplaceFile(const std::filesystem::path& file, const std::string& bytes, std::string& reason) {
    // errno is cleared first, so a failure that sets no errno reports "write failed" rather than a
    // value left over from an earlier call.
    errno = 0;
    if (WriteFileAtomically(file, bytes)) return true;
    reason = errno != 0 ? std::strerror(errno) : "write failed";
    return false;
}

// Reads in binary so the old bytes can be put back unchanged; an empty file gives an empty string
// and success, and only a failed open or a read error gives false.
bool ReadWholeFile(const std::filesystem::path& file, std::string& bytes) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

}  // namespace

// Only the last path component is tested; e.g. "Model.OBJ" is Obj and "a.stl.bak" is Unknown.
MeshFormat MeshFormatOf(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    if (EndsWith(name, ".stl")) return MeshFormat::Stl;
    if (EndsWith(name, ".obj")) return MeshFormat::Obj;
    return MeshFormat::Unknown;
}

std::string StlBytes(const MeshModel& model) {
    const std::size_t count = model.TriangleCount();
    // Binary STL is an 80-byte header, a 4-byte count, then 50 bytes per triangle; e.g. 10
    // triangles give 84 + 500 = 584 bytes. The zero fill pads the header and leaves the attribute
    // bytes zero.
    std::string out(84 + 50 * count, '\0');
    // The header goes in without its terminating null; the rest of the 80 bytes stays zero.
    std::memcpy(out.data(), kStlHeader, sizeof kStlHeader - 1);
    const auto stored = static_cast<std::uint32_t>(count);
    std::memcpy(out.data() + 80, &stored, 4);
    char* record = out.data() + 84;
    for (const MeshFigure& figure : model.figures) {
        // The corners pass through the same float conversion the soundness check uses, so the
        // normal is computed from the coordinates the file stores.
        const TriangleSoup soup = ToSoup(figure.mesh);
        for (std::size_t i = 0; i < soup.size(); i += 3, record += 50) {
            const auto& a = soup[i];
            const auto& b = soup[i + 1];
            const auto& c = soup[i + 2];
            // The normal follows the corner order by the right-hand rule, computed in double from
            // the float corners.
            const MeshPoint n = Unit(Cross(MeshPoint{double(b[0]) - a[0], double(b[1]) - a[1], double(b[2]) - a[2]},
                                           MeshPoint{double(c[0]) - a[0], double(c[1]) - a[1], double(c[2]) - a[2]}));
            // Normal, three corners, and two bytes of attributes left zero.
            const float values[12] = {static_cast<float>(n.x),
                                      static_cast<float>(n.y),
                                      static_cast<float>(n.z),
                                      a[0],
                                      a[1],
                                      a[2],
                                      b[0],
                                      b[1],
                                      b[2],
                                      c[0],
                                      c[1],
                                      c[2]};
            // Twelve floats are 48 bytes; the record's last two bytes keep the zero fill, and
            // record then moves on by 50.
            std::memcpy(record, values, sizeof values);
        }
    }
    return out;
}

std::string ObjBytes(const MeshModel& model, const std::string& materialFile) {
    // mtllib carries only the material file's bare name, so a reader looks for it beside the OBJ.
    std::string out = "# 3D-VORTAN model in millimetres, z up\nmtllib " + materialFile + "\n";
    // OBJ vertex numbers start at 1 and run on across objects; e.g. after a figure of 8 vertices,
    // the next figure's vertex 0 is written as 9.
    std::size_t first = 1;
    for (const MeshFigure& figure : model.figures) {
        const std::string name = Utf8(figure.name);
        out += "o " + name + "\n";
        for (const MeshPoint& p : figure.mesh.vertices) {
            out += "v ";
            PutNumber(out, p.x);
            out += ' ';
            PutNumber(out, p.y);
            out += ' ';
            PutNumber(out, p.z);
            out += '\n';
        }
        const bool back = HasBack(figure);
        for (const bool side : {false, true}) {
            if (side && !back) break;
            // The material name is the figure's name, or that name plus "_back", exactly as
            // MtlBytes declares them.
            out += "usemtl " + name + (side ? "_back\n" : "\n");
            for (const MeshTriangle& t : figure.mesh.triangles) {
                // With a back material, each pass writes only its own side; without one, the
                // single pass writes every triangle, back ones included, under the front material.
                if (back && t.back != side) continue;
                out += 'f';
                for (std::uint32_t v : t.v) out += ' ' + std::to_string(first + v);
                out += '\n';
            }
        }
        first += figure.mesh.vertices.size();
    }
    return out;
}

// Uses the same names and the same front-then-back order as ObjBytes, so every usemtl has a
// matching newmtl. Ambient and specular are black, the material is opaque, and illum 1 means
// diffuse only.
std::string MtlBytes(const MeshModel& model) {
    std::string out = "# 3D-VORTAN materials: the colours of the figures\n";
    for (const MeshFigure& figure : model.figures) {
        const std::string name = Utf8(figure.name);
        for (const bool side : {false, true}) {
            if (side && !HasBack(figure)) break;
            out += "\nnewmtl " + name + (side ? "_back\n" : "\n");
            PutColour(out, "Kd", side ? figure.backColour : figure.frontColour);
            out += "Ka 0 0 0\nKs 0 0 0\nd 1\nillum 1\n";
        }
    }
    return out;
}

// Only the last extension is swapped, e.g. "a.b.obj" gives "a.b.mtl"; a name without an extension
// gains ".mtl".
std::filesystem::path MaterialFileOf(const std::filesystem::path& objFile) {
    std::filesystem::path material = objFile;
    material.replace_extension(".mtl");
    return material;
}

MeshWriteResult WriteMeshFiles(const std::filesystem::path& file, const MeshModel& model) {
    MeshWriteResult result;
    switch (MeshFormatOf(file)) {
    case MeshFormat::Stl: result.ok = ReplaceFile(file, StlBytes(model), result.reason); break;
    case MeshFormat::Obj: {
        // The pair stays as it was when the OBJ cannot be written: a material file it
        // replaced is put back, one it made is taken away.
        const std::filesystem::path material = MaterialFileOf(file);
        std::error_code error;
        // The error_code form does not throw; when the check fails, the material file counts as
        // absent.
        const bool materialExisted = std::filesystem::exists(material, error);
        std::string oldMaterial;
        // The old material file is read before anything is written so it can be put back; if it
        // cannot be read, nothing is written.
        if (materialExisted && !ReadWholeFile(material, oldMaterial)) {
            result.reason = "the old material file cannot be read";
            break;
        }
        // The material file goes first, so the mtllib it names exists by the time the OBJ appears.
        if (!ReplaceFile(material, MtlBytes(model), result.reason)) break;
        result.ok = ReplaceFile(file, ObjBytes(model, material.filename().string()), result.reason);
        if (result.ok) break;
        std::string ignored;
        // The outcome of putting things back is ignored; result.reason keeps the OBJ's failure.
        if (materialExisted) {
            ReplaceFile(material, oldMaterial, ignored);
        } else {
            std::filesystem::remove(material, error);
        }
        break;
    }
    // An unknown extension touches no file.
    case MeshFormat::Unknown: result.reason = "not an STL or OBJ file name"; break;
    }
    return result;
}

}  // namespace vortan
