/*
 * Loads each bundled demonstration project from the sample directory and splits its note into
 * script blocks. The test expects no message at all and at least one block. A collecting sink
 * stands in for the message windows, so any text that the loader or splitter emits fails the test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/Document.h"
#include "document/ProjectFiles.h"
#include "formula/TokenTable.h"
#include "script/ScriptModel.h"
#include "script/ScriptSplit.h"

namespace vortan {
namespace {

// Records every text. Confirm answers no, so any question raised while loading is both recorded
// and declined.
struct Collected final : MessageSink {
    std::vector<std::u16string> texts;
    void ShowMessage(const std::u16string& text, MessageKind) override { texts.push_back(text); }
    bool Confirm(const std::u16string& text, MessageKind) override {
        texts.push_back(text);
        return false;
    }
};

class DemoSamples : public ::testing::TestWithParam<const char*> {};

// The demonstration projects offered under "サンプルを開く" load and translate cleanly.
TEST_P(DemoSamples, LoadAndTranslateWithoutMessages) {
    InitTokenTables();
    Collected messages;
    TDocument doc;
    TProject project;
    project.file = std::string(VORTAN_SAMPLE_DIR "/") + GetParam() + ".vt3";
    ASSERT_TRUE(LoadProjectFile(project, doc, messages));
    Tmacrocommand script;
    EXPECT_TRUE(SplitScript(script, doc.note.lines, messages, {}));
    EXPECT_TRUE(messages.texts.empty()) << std::string(messages.texts.front().begin(), messages.texts.front().end());
    EXPECT_GE(script.count(), 1);
}

INSTANTIATE_TEST_SUITE_P(Samples, DemoSamples,
                         ::testing::Values("demo-afterimages", "demo-build", "demo-onchange"));

}  // namespace
}  // namespace vortan
