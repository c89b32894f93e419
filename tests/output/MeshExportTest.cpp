// Projects exported as STL and OBJ models; every check is computed from the written files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "MeshTestSupport.h"
#include "formula/TokenTable.h"
#include "output/MeshExport.h"
#include "output/MeshFiles.h"
#include "session/Session.h"

namespace vortan {
namespace {

namespace fs = std::filesystem;
using meshtest::ReadMaterials;
using meshtest::ReadObj;
using meshtest::ReadStl;

// Encodes each UTF-16 code unit on its own as one, two or three UTF-8 bytes, chosen by its range,
// so result messages can be searched with the narrow literals below. For example, U+00D7 becomes
// 0xC3 0x97 and U+3042 becomes 0xE3 0x81 0x82.
std::string Narrow(const std::u16string& text) {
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

// Puts every defect count of a soundness check on one line, which is printed only when an
// expectation fails.
std::string Describe(const MeshSoundness& s) {
    return std::to_string(s.triangles) + " triangles, " + std::to_string(s.openEdges) + " open, " +
           std::to_string(s.overusedEdges) + " overused, " + std::to_string(s.misoriented) + " misoriented, " +
           std::to_string(s.degenerate) + " degenerate, " + std::to_string(s.invertedShells) + " inverted";
}

class MeshExport : public ::testing::Test {
protected:
    // Runs once for the whole suite, before the first test's SetUp.
    static void SetUpTestSuite() { InitTokenTables(); }
    void SetUp() override {
        // The folder name joins the run's random seed and the test's name, so two tests of one run
        // never share a folder. Removing it first clears whatever an earlier run with the same
        // seed left behind.
        dir_ = fs::temp_directory_path() /
               ("vortan-mesh-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    // Deletes the folder together with every file the test exported.
    void TearDown() override { fs::remove_all(dir_); }

    void Open(const char* sample) {
        // Samples are looked up under VORTAN_SAMPLE_DIR by name plus ".vt3". The drawing size is
        // set to 800 by 600 after every open, including each reopen inside a loop.
        ASSERT_TRUE(session.Open(std::string(VORTAN_SAMPLE_DIR "/") + sample + ".vt3"));
        session.SetDrawingSize(800, 600);
    }
    MeshExportResult Export(const std::string& name, const MeshOptions& options) {
        // Every export goes into the test's own folder under the given name.
        return ExportMesh(session, dir_ / name, options);
    }
    // A figure made by formulas, as the figure dialog would store it.
    void SetSurface(int slot, const std::u16string& position, const std::u16string& s0, const std::u16string& s1,
                    Real step) {
        // Starts from the document's default figure, so every field not set below keeps its
        // default.
        TPointFunction f = session.doc.DefaultFigure;
        f.kind = KindSurface;
        f.EquationDimension = 1;
        f.pV.TextType = position;
        // The first parameter s runs from s0 to s1 in steps of step. The second, t, always runs
        // from 0 to 1 in quarters, which is five samples.
        f.prmChar = u's';
        f.prmLowStr.TextType = s0;
        f.PrmHighStr.TextType = s1;
        f.prmD = step;
        f.prm2Char = u't';
        f.prm2LowStr.TextType = u"0";
        f.Prm2HighStr.TextType = u"1";
        f.prm2D = 0.25L;
        // f must not be used after it is moved into the slot, so it is compiled first.
        session.doc.CompileFigure(slot, f);
        session.doc.SetFigure(slot, std::move(f));
        session.InvalidateAll();
    }
    std::size_t FilesInDir() const {
        // Counts only the entries directly in the folder, subfolders included but not their
        // contents. The failure cases expect old.stl alone.
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()));
    }

    SilentMessages messages;
    // Declared after messages, and members are built in declaration order, so the sink exists
    // before the session is constructed with it.
    Session session{messages};
    fs::path dir_;
};

// Thickened, every sample is a closed solid: as one STL file and object by object in OBJ.
TEST_F(MeshExport, SamplesAreClosedSolids) {
    // Each sample is exported twice with the same thickness, once as STL and once as OBJ.
    for (const char* sample : {"saddle", "revolution", "connected-figures"}) {
        SCOPED_TRACE(sample);
        Open(sample);
        MeshOptions options;
        options.thickness = 2;
        const MeshExportResult stl = Export(std::string(sample) + ".stl", options);
        ASSERT_TRUE(stl.ok) << Narrow(stl.message);
        const auto file = ReadStl((dir_ / (std::string(sample) + ".stl")).string());
        ASSERT_TRUE(file.ok);
        // The STL is checked as a single soup, so all figures together must form closed shells.
        const MeshSoundness whole = CheckSoundness(file.corners);
        EXPECT_TRUE(whole.ClosedSolid()) << Describe(whole);
        EXPECT_GT(whole.volume, 0);

        ASSERT_TRUE(Export(std::string(sample) + ".obj", options).ok);
        const auto obj = ReadObj((dir_ / (std::string(sample) + ".obj")).string());
        ASSERT_TRUE(obj.ok);
        // The material library is named after the OBJ file's stem with ".mtl".
        EXPECT_EQ(obj.materialLibrary, std::string(sample) + ".mtl");
        std::size_t triangles = 0;
        // Each object must be closed on its own, not only together with the others.
        for (const auto& [name, object] : obj.objects) {
            SCOPED_TRACE(name);
            const MeshSoundness s = CheckSoundness(object.corners);
            EXPECT_TRUE(s.ClosedSolid()) << Describe(s);
            triangles += s.triangles;
        }
        // The OBJ objects together hold as many triangles as the STL, so splitting by object
        // neither adds nor drops any.
        EXPECT_EQ(triangles, whole.triangles);
    }
}

// Without a thickness a surface is an open sheet facing the front of the drawing:
// the saddle's front looks up.
TEST_F(MeshExport, SurfacesWithoutThicknessAreSheetsFacingTheFront) {
    Open("saddle");
    ASSERT_TRUE(Export("saddle.stl", {}).ok);
    const auto file = ReadStl((dir_ / "saddle.stl").string());
    ASSERT_TRUE(file.ok);
    // rfind with position 0 matches only at the very start. A binary STL whose header begins with
    // "solid" can be taken by readers for an ASCII STL.
    EXPECT_EQ(file.header.rfind("solid", 0), std::string::npos);
    // 25 by 25 samples make 24 by 24 cells, each of two triangles with three corners: 3 × 2 × 24 ×
    // 24 = 3456 corners.
    EXPECT_EQ(file.corners.size(), 3u * 2 * 24 * 24);  // 25 x 25 samples
    // A z above 0.4 in every stored normal means each facet faces upwards.
    for (const auto& n : file.normals) EXPECT_GT(n[2], 0.4f);
    const MeshSoundness s = CheckSoundness(file.corners);
    EXPECT_EQ(s.degenerate, 0u);
    EXPECT_EQ(s.misoriented, 0u);
    // Only the sheet's rim is open: four sides of 24 edges each, which is 96.
    EXPECT_EQ(s.openEdges, 4u * 24);
}

// Each figure is an object named by its letter in its front colour; a thickened
// surface's back copy carries the back colour.
TEST_F(MeshExport, ObjectsCarryTheirLettersAndColours) {
    Open("saddle");
    // Slot 1 of the saddle sample is the figure exported as object P. Front-and-back colouring is
    // switched on in the document before the export.
    TPointFunction& saddle = session.doc.PointFunctions[1];
    saddle.FrontBackOn = true;
    MeshOptions options;
    options.thickness = 1;
    ASSERT_TRUE(Export("saddle.obj", options).ok);
    const auto obj = ReadObj((dir_ / "saddle.obj").string());
    ASSERT_EQ(obj.objects.count("P"), 1u);
    const auto colours = ReadMaterials((dir_ / "saddle.mtl").string());
    // Splits a colour number with red in the low byte, then green, then blue, each divided by 255.
    // For example, 0x00FF8000 gives {0, 128/255, 1}.
    auto rgb = [](std::int32_t c) {
        return std::array<float, 3>{(c & 0xFF) / 255.0f, ((c >> 8) & 0xFF) / 255.0f, ((c >> 16) & 0xFF) / 255.0f};
    };
    ASSERT_EQ(colours.count("P"), 1u);
    ASSERT_EQ(colours.count("P_back"), 1u);
    // The arrays of floats are compared exactly, so the MTL values must read back as the very
    // floats this lambda computes.
    EXPECT_EQ(colours.at("P"), rgb(saddle.RcolorNo));
    EXPECT_EQ(colours.at("P_back"), rgb(saddle.R2Colorno));
    const auto& materials = obj.objects.at("P").materials;
    const auto back = std::count(materials.begin(), materials.end(), "P_back");
    // With thickness 1 the back copy has one triangle pair per cell: 2 × 24 × 24 = 1152 triangles
    // use P_back.
    EXPECT_EQ(back, 2 * 24 * 24);
}

// Points, point sequences, angle marks and captions have no volume: the closing
// message names them. Asked for, points become small spheres.
TEST_F(MeshExport, WhatIsLeftOutIsNamed) {
    Open("connected-figures");
    // With default options the points are left out of the model and named in the message instead.
    const MeshExportResult plain = Export("figures.obj", {});
    ASSERT_TRUE(plain.ok) << Narrow(plain.message);
    const std::string message = Narrow(plain.message);
    // The message is matched phrase by phrase, so the order in which omitted figures are listed is
    // not checked.
    EXPECT_NE(message.find("出力しなかったもの: "), std::string::npos) << message;
    EXPECT_NE(message.find("P（点，ラベル）"), std::string::npos) << message;
    EXPECT_NE(message.find("L1（L2 と同じ形）"), std::string::npos) << "a polygon on its plane: " << message;
    EXPECT_NE(message.find("（角の印）"), std::string::npos) << message;
    EXPECT_NE(message.find("ラベル"), std::string::npos) << message;
    const auto obj = ReadObj((dir_ / "figures.obj").string());
    EXPECT_EQ(obj.objects.count("P"), 0u);
    EXPECT_EQ(obj.objects.count("L2"), 1u) << "the polygon";
    EXPECT_EQ(obj.objects.count("L7"), 1u) << "the pyramid";

    MeshOptions points;
    // A point radius of 1.5 turns P into a sphere, which must be closed on its own.
    points.pointRadius = 1.5;
    ASSERT_TRUE(Export("points.obj", points).ok);
    const auto withPoints = ReadObj((dir_ / "points.obj").string());
    ASSERT_EQ(withPoints.objects.count("P"), 1u);
    EXPECT_TRUE(CheckSoundness(withPoints.objects.at("P").corners).ClosedSolid());
}

// The axes of the picture become 100 mm long unless a scale is given.
TEST_F(MeshExport, DefaultScaleMakesTheAxes100Millimetres) {
    Open("saddle");  // the saddle spans -3...3 in x and y: 6 of 11.2 axis units
    ASSERT_TRUE(Export("default.stl", {}).ok);
    const auto file = ReadStl((dir_ / "default.stl").string());
    // Only the x extent of all corners is measured.
    float lo = 1e9f, hi = -1e9f;
    for (const auto& c : file.corners) {
        lo = std::min(lo, c[0]);
        hi = std::max(hi, c[0]);
    }
    // 6 units out of 11.2, scaled so the 11.2 become 100 mm, give about 53.571 mm.
    EXPECT_NEAR(hi - lo, 6 * 100 / 11.2, 1e-3);
    MeshOptions tenPerUnit;
    // Ten millimetres per unit make the 6-unit saddle 60 mm wide and 60 mm deep, which the message
    // reports with one decimal.
    tenPerUnit.millimetresPerUnit = 10;
    const MeshExportResult scaled = Export("scaled.stl", tenPerUnit);
    EXPECT_NE(Narrow(scaled.message).find("60.0 × 60.0"), std::string::npos) << Narrow(scaled.message);
}

// Nothing is written, and an old file is kept whole, when the model cannot be made
// or the file cannot be written.
TEST_F(MeshExport, FailuresLeaveNoFileBehind) {
    Open("saddle");
    const fs::path old = dir_ / "old.stl";
    // The file that every failure must leave holding just "old".
    std::ofstream(old) << "old";
    MeshOptions thick;
    thick.thickness = 2;
    struct Case {
        const char* name;
        std::function<void()> prepare;
        MeshOptions options;
        fs::path target;
        const char* words;
    };
    // Each case prepares the document, then exports either onto old.stl or to a path that cannot
    // take a model. The words must appear in the failure message. The folding surface has x = s²
    // over s from -1 to 1.1, so it runs back over itself.
    const Case cases[] = {
        {"folding surface", [&] { SetSurface(1, u"(s^2,t,0)", u"-1", u"1.1", 0.1L); }, thick, old, "折り返して"},
        {"thicker than the surface", [&] { SetSurface(1, u"(s/100,t/100,s t/1000)", u"0", u"1", 0.25L); }, thick, old,
         "大きさを超えて"},
        {"huge coordinates", [&] { SetSurface(1, u"(s,t,10^7 s)", u"0", u"1", 0.25L); }, {}, old, "大きすぎます"},
        {"nothing with volume",
         [&] { SetSurface(1, u"(s,t,0)", u"0", u"-1", 0.25L); },
         {},
         old,
         "保存できる図形がありません"},
        {"folder that does not exist", [] {}, {}, dir_ / "missing" / "model.stl", "書き込めませんでした"},
        {"not a model file", [] {}, {}, dir_ / "model.png", ".stl か .obj"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reopened for each case, so a surface changed by one case does not carry over into the
        // next.
        Open("saddle");
        c.prepare();
        const MeshExportResult result = ExportMesh(session, c.target, c.options);
        EXPECT_FALSE(result.ok);
        EXPECT_NE(Narrow(result.message).find(c.words), std::string::npos) << Narrow(result.message);
        EXPECT_EQ(meshtest::ReadBytes(old.string()), "old");
        // A single entry means only old.stl is there: no temporary file was left, and the missing
        // folder was not created.
        EXPECT_EQ(FilesInDir(), 1u) << "no partial or temporary file";
    }
    // An OBJ that cannot replace its target (here a folder) leaves the old material file as it was.
    fs::create_directories(dir_ / "pair.obj");
    std::ofstream(dir_ / "pair.mtl") << "old material";
    Open("saddle");
    EXPECT_FALSE(ExportMesh(session, dir_ / "pair.obj", {}).ok);
    EXPECT_EQ(meshtest::ReadBytes((dir_ / "pair.mtl").string()), "old material");
    // Into a folder that cannot be written, an OBJ leaves no material file either.
    const fs::path locked = dir_ / "locked";
    fs::create_directories(locked);
    // Read and search rights only for the owner, so nothing can be created inside.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    // If the probe can be written, as it can for root, the check below is skipped.
    if (!std::ofstream(locked / "probe")) {  // root writes anyway
        Open("saddle");
        EXPECT_FALSE(ExportMesh(session, locked / "model.obj", {}).ok);
        EXPECT_TRUE(fs::is_empty(locked));
    }
    // Gives write permission back so TearDown can delete the folder.
    fs::permissions(locked, fs::perms::owner_all);
}

}  // namespace
}  // namespace vortan
