// Exports a sample project as EMF and WMF with the real program and reads the files
// back with independent readers (emf2svg-conv, wmf2svg), which turn them into SVG.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <algorithm>
#include <ostream>

namespace {

constexpr int kWidth = 400;
constexpr int kHeight = 300;

int RunProgram(const QString& program, const QStringList& arguments, QString* errors = nullptr) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000)) return -1;
    if (errors != nullptr) *errors = QString::fromLocal8Bit(process.readAllStandardError());
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// The WMF reader draws text with Type 1 names; point them at the Liberation faces.
QString WriteFontMap(const QTemporaryDir& dir) {
    const QString path = dir.filePath("Fontmap");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return {};
    const char* faces[][2] = {
        {"Times-Roman", "Serif-Regular"},      {"Times-Bold", "Serif-Bold"},
        {"Times-Italic", "Serif-Italic"},      {"Times-BoldItalic", "Serif-BoldItalic"},
        {"Helvetica", "Sans-Regular"},         {"Helvetica-Bold", "Sans-Bold"},
        {"Helvetica-Oblique", "Sans-Italic"},  {"Helvetica-BoldOblique", "Sans-BoldItalic"},
        {"Courier", "Mono-Regular"},           {"Courier-Bold", "Mono-Bold"},
        {"Courier-Oblique", "Mono-Italic"},    {"Courier-BoldOblique", "Mono-BoldItalic"},
        {"Symbol", "Serif-Regular"},           {"ZapfDingbats", "Sans-Regular"},
    };
    for (const auto& face : faces) file.write(QString("/%1 (Liberation%2.ttf) ;\n").arg(face[0], face[1]).toUtf8());
    return path;
}

struct SvgSummary {
    double width = 0;
    double height = 0;
    int shapes = 0;  // paths, polylines, polygons, ellipses, rectangles
    QStringList texts;
    QString styles;  // every attribute value, for looking up colours
    QByteArray raw;
    QString error;
};

SvgSummary Summarise(const QString& path) {
    SvgSummary s;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {0, 0, 0, {}, {}, {}, "no SVG written"};
    s.raw = file.readAll();
    // wmf2svg copies text bytes in the metafile's code page unconverted.
    QXmlStreamReader xml(QString::fromUtf8(s.raw));
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        const QString name = xml.name().toString();
        if (name == u"svg" && s.width == 0) {
            s.width = xml.attributes().value("width").toDouble();
            s.height = xml.attributes().value("height").toDouble();
        }
        for (const QXmlStreamAttribute& a : xml.attributes()) s.styles += a.value().toString().toLower() + ' ';
        if (name == u"path" || name == u"polyline" || name == u"polygon" || name == u"ellipse" || name == u"rect")
            ++s.shapes;
        if (name == u"text") s.texts << xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
    }
    if (xml.hasError()) s.error = xml.errorString();
    return s;
}

struct ReaderCase {
    const char* extension;
    const char* reader;
    QStringList (*arguments)(const QString& in, const QString& out, const QString& fontMap);
    QByteArray caption;  // the first letter of the sticker "鞍点曲面" as the reader writes it
};

void PrintTo(const ReaderCase& row, std::ostream* out) { *out << row.extension; }

QStringList EmfArguments(const QString& in, const QString& out, const QString&) { return {"-i", in, "-o", out}; }

QStringList WmfArguments(const QString& in, const QString& out, const QString& fontMap) {
    return {"--wmf-fontdir=/usr/share/fonts/truetype/liberation2", "--wmf-gs-fontmap=" + fontMap, "-o", out, in};
}

class ExportMetafile : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(ExportMetafile, ReadsBackAsThePicture) {
    const ReaderCase& row = GetParam();
    const QString reader = QStandardPaths::findExecutable(row.reader);
    if (reader.isEmpty()) GTEST_SKIP() << row.reader << " is not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString picture = dir.filePath(QString("saddle.") + row.extension);
    const QString svg = dir.filePath("saddle.svg");
    ASSERT_EQ(RunProgram(VORTAN_PROGRAM, {"--export", picture, VORTAN_SAMPLE_DIR "/saddle.vt3", "--size",
                                   QString("%1x%2").arg(kWidth).arg(kHeight)}),
              0);
    QString errors;
    ASSERT_EQ(RunProgram(reader, row.arguments(picture, svg, WriteFontMap(dir)), &errors), 0) << errors.toStdString();

    const SvgSummary s = Summarise(svg);
    ASSERT_TRUE(s.error.isEmpty()) << s.error.toStdString();
    // One reader counts the inclusive bounds, the other the placeable box.
    EXPECT_NEAR(s.width, kWidth, 1.01);
    EXPECT_NEAR(s.height, kHeight, 1.01);
    EXPECT_GT(s.shapes, 100) << "the surface's mesh";
    // The saddle is drawn in blue (both readers write pure colours by name or as hex).
    EXPECT_TRUE(s.styles.contains("#0000ff") || s.styles.contains("blue")) << "surface colour";
    EXPECT_TRUE(s.texts.contains("x") && s.texts.contains("y")) << "axis names";
    EXPECT_TRUE(s.raw.contains(row.caption)) << "the sticker's text";
}

INSTANTIATE_TEST_SUITE_P(Readers, ExportMetafile,
                         ::testing::Values(ReaderCase{"emf", "emf2svg-conv", EmfArguments,
                                                      QStringLiteral("鞍").toUtf8()},
                                           ReaderCase{"wmf", "wmf2svg", WmfArguments, "\x88\xC6"}),
                         [](const auto& info) { return std::string(info.param.extension); });

}  // namespace
