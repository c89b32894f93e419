/*
 * Uses the sample helix project kept three folders above this file as a fixed reference. Opening
 * it must show no messages, and writing the opened document must reproduce exactly the decoded
 * lines of the file, which is UTF-16. Evaluating point 3 with parameter 1 set to 2 must give a
 * point on the helix.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>

#include "DocumentTestSupport.h"
#include "document/DocumentEnvironment.h"
#include "document/ProjectFiles.h"
#include "document/TextEncoding.h"
#include "formula/Evaluator.h"

namespace vortan {
namespace {

namespace fs = std::filesystem;

const fs::path kSample = fs::path(__FILE__).parent_path().parent_path().parent_path() / "sample" / "helix.vt3";

TEST(Sample, HelixProjectIsWhatTheWriterWrites) {
    TDocument doc;
    TProject project;
    testing::RecordingMessages messages;
    ASSERT_TRUE(OpenProject(project, doc, kSample, messages));
    EXPECT_TRUE(messages.shown.empty());

    std::ifstream in(kSample, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Starts at Cp932, so the check below shows that detection set UTF-16.
    TextEncoding encoding = TextEncoding::Cp932;
    EXPECT_EQ(testing::WrittenLines(doc), DecodeProjectText(bytes, encoding));
    EXPECT_EQ(encoding, TextEncoding::Utf16);
}

TEST(Sample, HelixProjectEvaluates) {
    TDocument doc;
    TProject project;
    testing::RecordingMessages messages;
    ASSERT_TRUE(OpenProject(project, doc, kSample, messages));
    EXPECT_EQ(doc.PointFunctions[1].kind, KindCurve);
    EXPECT_EQ(doc.PointFunctions[1].Caption, u"らせん");
    EXPECT_EQ(doc.PointFunctions[2].kind, KindSurface);
    EXPECT_EQ(doc.Segments.LastNo, 2);
    EXPECT_EQ(doc.Segments.Data[2].vertex[1], kOriginSlot);

    // With parameter 1 at 2, point 3 is expected at (cos 2, sin 2, 0.5); the 1e-12 tolerance
    // covers rounding in the long double evaluation.
    doc.Params(1).value = 2;
    DocumentEnvironment env(doc);
    Evaluator evaluator(env);
    const TValue r = evaluator.PointPosition(3);
    ASSERT_TRUE(IsDefinedVector(r));
    EXPECT_NEAR(static_cast<double>(r.value), std::cos(2.0), 1e-12);
    EXPECT_NEAR(static_cast<double>(r.Ivalue), std::sin(2.0), 1e-12);
    EXPECT_NEAR(static_cast<double>(r.JValue), 0.5, 1e-12);
}

}  // namespace
}  // namespace vortan
