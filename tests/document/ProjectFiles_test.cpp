/*
 * Checks project-file naming, opening and saving through ProjectFileName, OpenProject, SaveProject
 * and SaveProjectAs, using a real temporary folder. Each test gets a fresh fixture: a document
 * with a RecordingObserver attached, an unnamed project, and a RecordingMessages that collects
 * every user-visible message as a text and kind pair. After each call the tests inspect raw file
 * bytes and sorted folder listings to check the encoding, line endings, leftover files, file modes
 * and symlinks. They also check the document's modified flag, the observer's name, fit and load
 * counts, and the undo history. Failures are driven by missing files, unsupported version lines, a
 * lowered file-size limit and a read-only folder.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <iterator>

#include "DocumentTestSupport.h"
#include "document/ProjectFiles.h"
#include "document/UndoHistory.h"

namespace vortan {
namespace {

namespace fs = std::filesystem;
using testing::RecordingMessages;
using testing::RecordingObserver;
using testing::TemporaryFolder;

// Reads the whole file as raw bytes, so byte order marks and CR/LF pairs are compared exactly as
// written; a file that cannot be opened yields an empty string.
std::string FileBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Binary mode writes the given bytes unchanged, which the version and encoding tests rely on when
// they build files by hand.
void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary);
    out << bytes;
}

// Observer names and message texts are UTF-16, so paths are converted from their narrow form
// before comparison.
std::u16string PathText(const fs::path& path) { return Utf8ToUtf16(path.string()); }

// Sorted so comparisons do not depend on directory iteration order; the tests use it to show that
// no temporary or extra file remains after a save.
std::vector<std::string> FolderEntries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class ProjectFilesTest : public ::testing::Test {
protected:
    // Attached in the constructor so the observer sees every call made in a test body, including
    // the first.
    ProjectFilesTest() { document.SetObserver(&observer); }

    TemporaryFolder folder;
    TDocument document;
    TProject project;
    RecordingMessages messages;
    RecordingObserver observer;
};

// The extension is added only when the path does not already end in it, and the comparison ignores
// case, so "a/B.VT3" is kept as given. A ".vt3" inside a folder name such as "x.vt3.d" does not
// count. Name() strips the extension again whatever its case, giving "dir/name".
TEST_F(ProjectFilesTest, ProjectFileNames) {
    EXPECT_EQ(ProjectFileName("a/b"), fs::path("a/b.vt3"));
    EXPECT_EQ(ProjectFileName("a/b.vt3"), fs::path("a/b.vt3"));
    EXPECT_EQ(ProjectFileName("a/B.VT3"), fs::path("a/B.VT3"));
    EXPECT_EQ(ProjectFileName("x.vt3.d/b"), fs::path("x.vt3.d/b.vt3"));
    project.file = "dir/name.Vt3";
    EXPECT_EQ(project.Name(), u"dir/name");
}

TEST_F(ProjectFilesTest, SaveAsThenOpenGivesTheSameProject) {
    testing::Populate(document);
    document.DocumentModified = true;
    // A different extension is replaced rather than kept, so "らせん.txt" is saved as "らせん.vt3"; the
    // non-ASCII name also checks path conversion.
    ASSERT_TRUE(SaveProjectAs(project, document, folder.path() / "らせん.txt", messages));
    const fs::path file = folder.path() / "らせん.vt3";
    EXPECT_EQ(project.file, file);
    EXPECT_FALSE(document.DocumentModified);
    // The observer is given the project name, which is the full path without ".vt3".
    EXPECT_EQ(observer.names.back(), PathText(folder.path() / "らせん"));
    const std::string bytes = FileBytes(file);
    ASSERT_GE(bytes.size(), 4u);
    // FF FE is the UTF-16 little-endian byte order mark; 'V' followed by a zero byte is the first
    // character of the version line. The last four bytes are CR LF in UTF-16.
    EXPECT_EQ(bytes.substr(0, 4), std::string("\xFF\xFEV\0", 4)) << "a new project is written as UTF-16";
    EXPECT_EQ(bytes.substr(bytes.size() - 4), std::string("\r\0\n\0", 4));
    // Only the project file is left, so whatever the save wrote along the way has been renamed or
    // removed.
    EXPECT_EQ(FolderEntries(folder.path()), std::vector<std::string>{"らせん.vt3"});

    TDocument opened;
    TProject reopened;
    RecordingObserver openedObserver;
    opened.SetObserver(&openedObserver);
    // The receiving document starts marked modified and with a snapshot taken, so the later checks
    // show that opening resets both.
    opened.DocumentModified = true;
    UndoHistory history(opened, reopened.buffer);
    history.TakeSnapshot();
    // The name is passed without an extension, and OpenProject completes it by the same rule used
    // for saving.
    ASSERT_TRUE(OpenProject(reopened, opened, folder.path() / "らせん", messages, &history));
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(testing::WrittenLines(opened), testing::WrittenLines(document));
    EXPECT_EQ(reopened.file, file);
    EXPECT_EQ(reopened.encoding, TextEncoding::Utf16);
    EXPECT_FALSE(opened.DocumentModified);
    EXPECT_FALSE(history.CanUndo()) << "opening clears the history";
    // One open must give exactly one fit notification, one load notification and one name.
    EXPECT_EQ(openedObserver.fitted, 1);
    EXPECT_EQ(openedObserver.loaded, 1);
    EXPECT_EQ(openedObserver.names, std::vector<std::u16string>{PathText(folder.path() / "らせん")});
}

// Opening a CP932 file records that encoding in the project, and saving then writes byte-identical
// CP932. Once the document holds a character CP932 cannot encode, the save switches the project to
// UTF-16 and writes a byte order mark.
TEST_F(ProjectFilesTest, AShiftJisProjectIsSavedAsShiftJis) {
    TDocument source;
    testing::Populate(source);
    const fs::path file = folder.path() / "old.vt3";
    // The file is built from the writer's own lines joined with CRLF and encoded as CP932, with no
    // byte order mark.
    WriteBytes(file, testing::Cp932Bytes(testing::JoinCrLf(testing::WrittenLines(source))));
    ASSERT_TRUE(OpenProject(project, document, file, messages));
    EXPECT_EQ(project.encoding, TextEncoding::Cp932);
    EXPECT_EQ(document.PointFunctions[1].Caption, u"らせん");
    ASSERT_TRUE(SaveProject(project, document, messages));
    EXPECT_EQ(FileBytes(file), testing::Cp932Bytes(testing::JoinCrLf(testing::WrittenLines(document))));

    // U+1F600 lies outside the BMP and has no CP932 form, which forces the switch to UTF-16.
    document.PointFunctions[1].Caption = u"\U0001F600";
    ASSERT_TRUE(SaveProject(project, document, messages));
    EXPECT_EQ(project.encoding, TextEncoding::Utf16) << "rather than lose a character";
    EXPECT_EQ(FileBytes(file).substr(0, 2), "\xFF\xFE");
}

// The message names the completed path, with ".vt3" appended to "none", and has the Error kind.
// The project stays unnamed and the observer receives no name at all.
TEST_F(ProjectFilesTest, MissingFile) {
    ASSERT_FALSE(OpenProject(project, document, folder.path() / "none", messages));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].first, u"ファイルがありません" + PathText(folder.path() / "none.vt3"));
    EXPECT_EQ(messages.shown[0].second, MessageKind::Error);
    EXPECT_FALSE(project.HasName());
    EXPECT_TRUE(observer.names.empty());
}

TEST_F(ProjectFilesTest, NewerVersionsAreRefused) {
    const fs::path file = folder.path() / "new.vt3";
    // Later versions (1.3 and 2.0), a 1.21 line with a trailing letter, and a line that is no
    // version at all are each refused with a single Warning. After each refusal the project stays
    // unnamed, the observer is given an empty name, and the user function in slot 1 stays as it
    // was.
    for (const char16_t* version : {u"Vortan/3D 1.3", u"Vortan/3D 1.21a", u"Vortan/3D 2.0", u"hello"}) {
        WriteBytes(file, testing::Utf16WithBom(testing::JoinCrLf({version, u"[Don't Edit]", u"----------",
                                                                   u"UserFunction", u"1 1 1", u"x", u"----------"})));
        // Cleared each round so the single-message check applies to this version alone.
        messages.shown.clear();
        ASSERT_FALSE(OpenProject(project, document, file, messages)) << Utf16ToUtf8(version);
        EXPECT_EQ(messages.Texts(), std::vector<std::u16string>{u"対応できないバージョンです"});
        EXPECT_EQ(messages.shown[0].second, MessageKind::Warning);
        EXPECT_FALSE(project.HasName());
        EXPECT_EQ(observer.names.back(), u"");
        EXPECT_EQ(document.UserFunctions[1].TextType, u"") << "the document stays as it was";
    }
    // A 1.2 header with no further sections is accepted.
    WriteBytes(file, testing::Utf16WithBom(testing::JoinCrLf({u"Vortan/3D 1.2", u"[Don't Edit]", u"----------"})));
    EXPECT_TRUE(OpenProject(project, document, file, messages));
}

// Saving an unnamed project returns false without showing a message or creating any file.
TEST_F(ProjectFilesTest, SaveWithoutANameDoesNothing) {
    EXPECT_FALSE(SaveProject(project, document, messages));
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(FolderEntries(folder.path()).empty());
}

// Saving must never cost the old file: the new text goes to a temporary file first.
TEST_F(ProjectFilesTest, AFailedSaveLeavesTheOldFileIntact) {
    const fs::path file = folder.path() / "kept.vt3";
    WriteBytes(file, "old content");
    project.file = file;
    testing::Populate(document);
    document.DocumentModified = true;

    // Lowers the soft file-size limit to 100 bytes so that writing the populated document fails
    // partway. SIGXFSZ is ignored so that exceeding the limit makes the write fail instead of
    // ending the process. Both the limit and the handler are restored before any check, so a
    // failed expectation cannot leave them in place for later tests.
    struct rlimit old {};
    getrlimit(RLIMIT_FSIZE, &old);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 100;
    setrlimit(RLIMIT_FSIZE, &small);
    const bool saved = SaveProject(project, document, messages);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(saved);
    EXPECT_EQ(FileBytes(file), "old content");
    EXPECT_EQ(FolderEntries(folder.path()), std::vector<std::string>{"kept.vt3"}) << "no temporary file is left";
    // The document stays marked modified because nothing was saved.
    EXPECT_TRUE(document.DocumentModified);
    ASSERT_EQ(messages.shown.size(), 1u);
    // The error text ends with the full path of the file that could not be written.
    EXPECT_EQ(messages.shown[0].first, u"保存できませんでした: " + PathText(file));
    EXPECT_EQ(messages.shown[0].second, MessageKind::Error);
}

TEST_F(ProjectFilesTest, AReadOnlyFolderRefusesTheSave) {
    const fs::path file = folder.path() / "kept.vt3";
    WriteBytes(file, "old content");
    // With only read and execute on the folder, no new file can be created beside the old one.
    fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec);
    // A user who can write despite the mode bits, such as root, would make the save succeed, so
    // the test is skipped in that case.
    if (::access(folder.path().c_str(), W_OK) == 0) GTEST_SKIP() << "this user may write anywhere";
    project.file = "elsewhere.vt3";
    EXPECT_FALSE(SaveProjectAs(project, document, file, messages));
    EXPECT_EQ(FileBytes(file), "old content");
    // Save-as changes the project's file name only after the write succeeds.
    EXPECT_EQ(project.file, fs::path("elsewhere.vt3")) << "a failed save-as keeps the old name";
    EXPECT_EQ(messages.shown.size(), 1u);
}

// Saving through a symlink must replace the target's content while the link stays a link. The
// target must also keep its owner read/write and group read mode after the save.
TEST_F(ProjectFilesTest, SavingKeepsTheFileModeAndWritesThroughLinks) {
    const fs::path file = folder.path() / "real.vt3";
    WriteBytes(file, "old");
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink(file, folder.path() / "link.vt3");
    project.file = folder.path() / "link.vt3";
    ASSERT_TRUE(SaveProject(project, document, messages));
    EXPECT_TRUE(fs::is_symlink(folder.path() / "link.vt3"));
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // This project was never opened from a file, so it is written as UTF-16 with a byte order
    // mark.
    EXPECT_EQ(FileBytes(file).substr(0, 2), "\xFF\xFE");
}

}  // namespace
}  // namespace vortan
