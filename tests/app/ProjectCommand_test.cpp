/*
 * Runs the command-line entry points for calc, resave and open with string streams for output and
 * errors, and checks exit codes, output and messages. Each test works in its own temporary folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "app/CalcCommand.h"
#include "app/ProjectCommand.h"

namespace vortan {
namespace {

namespace fs = std::filesystem;

std::string Sample(const char* name) { return std::string(VORTAN_SAMPLE_DIR) + "/" + name; }

std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // Reads the whole file as raw bytes; a missing file gives an empty string.
    return {std::istreambuf_iterator<char>(in), {}};
}

class ProjectCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The random seed and test name make the folder unique; removing it first clears whatever
        // an interrupted run left.
        dir = fs::temp_directory_path() / ("vortan-cli-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
    std::ostringstream out, err;
};

TEST_F(ProjectCommandTest, CalcInTheContextOfAProject) {
    // helix.vt3 defines R = (cos a, sin a, a/4) and a user function f.
    EXPECT_EQ(RunCalcCommand({"--calc", "abs(R-(0,0,R.z))", "--project", Sample("helix.vt3")}, out, err), 0);
    // R − (0,0,R.z) is (cos a, sin a, 0), whose length is 1 for any a, so the result does not
    // depend on the stored a.
    EXPECT_EQ(out.str(), "1\n") << err.str();
}

TEST_F(ProjectCommandTest, CalcRefusesAnUnreadableProject) {
    // An unreadable project makes calc exit with 2 and name the missing file.
    EXPECT_EQ(RunCalcCommand({"--calc", "1", "--project", (dir / "missing.vt3").string()}, out, err), 2);
    EXPECT_NE(err.str().find("ファイルがありません"), std::string::npos);
}

TEST_F(ProjectCommandTest, ResaveRoundTripsTheSample) {
    const fs::path copy = dir / "copy.vt3";
    ASSERT_EQ(RunResaveCommand({"--resave", Sample("helix.vt3"), copy.string()}, out, err), 0) << err.str();
    // Resaving an unchanged sample must reproduce it byte for byte.
    EXPECT_EQ(Slurp(copy), Slurp(Sample("helix.vt3")));
}

TEST_F(ProjectCommandTest, ResaveOfAMissingOrNewerFileFailsAndWritesNothing) {
    const fs::path target = dir / "out.vt3";
    EXPECT_NE(RunResaveCommand({"--resave", (dir / "none.vt3").string(), target.string()}, out, err), 0);
    // A header with version 1.3 must be refused with the version message.
    std::ofstream(dir / "new.vt3", std::ios::binary) << "Vortan/3D 1.3\r\n[Don't Edit]\r\n----------\r\n";
    EXPECT_NE(RunResaveCommand({"--resave", (dir / "new.vt3").string(), target.string()}, out, err), 0);
    EXPECT_NE(err.str().find("対応できないバージョンです"), std::string::npos);
    // Neither failure may create the target.
    EXPECT_FALSE(fs::exists(target));
    // Without a target path the command exits with 2.
    EXPECT_EQ(RunResaveCommand({"--resave", Sample("helix.vt3")}, out, err), 2);
}

TEST_F(ProjectCommandTest, OpenPrintsASummaryOrTheMessage) {
    EXPECT_EQ(RunOpenCommand({Sample("helix.vt3")}, out, err), 0);
    EXPECT_FALSE(out.str().empty());
    // Reading never fails loudly: a damaged file gives a document with its defaults.
    std::ofstream(dir / "junk.vt3", std::ios::binary) << std::string(1000, '\x07');
    std::ostringstream out2, err2;
    // Junk still opens with exit 0; only a missing file exits with 1.
    EXPECT_EQ(RunOpenCommand({(dir / "junk.vt3").string()}, out2, err2), 0);
    std::ostringstream out3, err3;
    EXPECT_EQ(RunOpenCommand({(dir / "missing").string()}, out3, err3), 1);
    EXPECT_NE(err3.str().find("ファイルがありません"), std::string::npos);
}

}  // namespace
}  // namespace vortan
