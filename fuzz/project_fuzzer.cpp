// Reads arbitrary bytes as a project file, then writes the document and reads
// that back: reading must never crash, hang or corrupt memory, and what was read
// must be written so that it reads back to the same text (after one more round
// when compiling a formula again still changes its text). Also restores the
// input as an undo snapshot in view-only mode over the document just read.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "document/Document.h"
#include "document/ProjectFile.h"
#include "document/StringData.h"
#include "document/TextEncoding.h"

namespace {

vortan::TstringData Written(const vortan::TDocument& doc) {
    vortan::TstringData text;
    vortan::WriteDocument(doc, text);
    return text;
}

// Every formula text of a document, as the reader leaves it after compiling.
std::vector<std::u16string> FormulaTexts(const vortan::TDocument& doc) {
    std::vector<std::u16string> texts = {vortan::TrimWhite(doc.view.BasePointFormula.TextType),
                                         vortan::TrimWhite(doc.table.formula.TextType)};
    for (const auto& f : doc.UserFunctions) texts.push_back(vortan::TrimWhite(f.TextType));
    for (const auto& figure : doc.PointFunctions)
        for (const auto* f : {&figure.pV, &figure.pr, &figure.prmLowStr, &figure.PrmHighStr, &figure.prm2LowStr,
                              &figure.Prm2HighStr})
            texts.push_back(vortan::TrimWhite(f->TextType));
    return texts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    using namespace vortan;
    const std::string_view data(reinterpret_cast<const char*>(bytes), size);
    TextEncoding encoding = TextEncoding::Utf16;
    TstringData input;
    input.Assign(DecodeProjectText(data, encoding));
    SilentMessages messages;

    TDocument doc;
    if (!ReadDocument(doc, input, false, messages)) return 0;
    const TstringData first = Written(doc);

    TDocument again;
    if (!ReadDocument(again, first, false, messages)) return 0;
    const TstringData second = Written(again);
    if (FormulaTexts(again) == FormulaTexts(doc)) {
        if (!second.SameLines(first)) __builtin_trap();
    } else {
        TDocument third;
        if (ReadDocument(third, second, false, messages) && !Written(third).SameLines(second)) __builtin_trap();
    }

    std::string encoded = EncodeProjectText(first.Lines(), encoding);
    TextEncoding found = TextEncoding::Utf16;
    TstringData decoded;
    decoded.Assign(DecodeProjectText(encoded, found));
    if (found != encoding || !decoded.SameLines(first)) __builtin_trap();

    ReadDocument(doc, input, true, messages);
    return 0;
}
