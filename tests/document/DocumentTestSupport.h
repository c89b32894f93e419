/*
 * Shared helpers for the document tests: recorders for messages and observer callbacks, converters
 * between a TDocument and its written lines through WriteDocument and ReadDocument, byte builders
 * for UTF-16 and CP932 file images, a populated sample document and a self-removing temporary
 * folder. The usual path is to get written lines from Populate or PopulatedLines, edit a few of
 * them, and read them with ReadLines into a fresh document with a RecordingMessages sink. The
 * tests can then check both the fields that were read and the messages that were shown.
 */
#pragma once

#include <iconv.h>

#include <filesystem>
#include <initializer_list>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "document/Document.h"
#include "document/ProjectFile.h"
#include "document/StringData.h"
#include "formula/Messages.h"
#include "formula/TextCodec.h"

namespace vortan::testing {

// Keeps each message with its kind in the order shown, so a test can check that nothing was
// reported as well as the exact text of a report.
struct RecordingMessages : MessageSink {
    std::vector<std::pair<std::u16string, MessageKind>> shown;
    void ShowMessage(const std::u16string& text, MessageKind kind) override { shown.emplace_back(text, kind); }
    std::vector<std::u16string> Texts() const {
        std::vector<std::u16string> texts;
        for (const auto& m : shown) texts.push_back(m.first);
        return texts;
    }
};

// Counts the window-side effects that the document layer asks for.
struct RecordingObserver : DocumentObserver {
    int loaded = 0;
    int viewAreaRestored = 0;
    int panelGroupsChanged = 0;
    int noteReplaced = 0;
    int fitted = 0;
    std::vector<bool> angleLocks;
    std::vector<std::u16string> names;
    bool canUndo = false;
    bool canRedo = false;
    int undoStateUpdates = 0;

    void DocumentLoaded() override { ++loaded; }
    void ViewAreaRestored() override { ++viewAreaRestored; }
    void AngleLockApplied(bool locked) override { angleLocks.push_back(locked); }
    void PanelGroupsChanged() override { ++panelGroupsChanged; }
    void NoteTextReplaced() override { ++noteReplaced; }
    void FitGraphToScreen() override { ++fitted; }
    void ProjectNameChanged(const std::u16string& name) override { names.push_back(name); }
    // Keeps only the latest pair of flags, but counts every call.
    void UndoStateChanged(bool undo, bool redo) override {
        canUndo = undo;
        canRedo = redo;
        ++undoStateUpdates;
    }
};

// Writes the whole document into a string buffer and copies its lines out as a plain vector that
// tests can edit and compare.
inline std::vector<std::u16string> WrittenLines(const TDocument& doc) {
    TstringData text;
    WriteDocument(doc, text);
    return {text.Lines().begin(), text.Lines().end()};
}

inline TstringData Buffer(std::vector<std::u16string> lines) {
    TstringData data;
    data.Assign(std::move(lines));
    return data;
}

// Passes false as the view-only flag, so the whole file is read; returns ReadDocument's success
// flag.
inline bool ReadLines(TDocument& doc, std::vector<std::u16string> lines, MessageSink& messages) {
    return ReadDocument(doc, Buffer(std::move(lines)), false, messages);
}

// Every line, the last included, ends with CR LF, so {"a","b"} becomes "a\r\nb\r\n".
inline std::u16string JoinCrLf(const std::vector<std::u16string>& lines) {
    std::u16string text;
    for (const auto& line : lines) text += line + u"\r\n";
    return text;
}

// Builds little-endian UTF-16 with a byte-order mark: each code unit goes low byte first, so u"A"
// (0x0041) gives FF FE 41 00.
inline std::string Utf16WithBom(const std::u16string& text) {
    std::string bytes = "\xFF\xFE";
    for (const char16_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    return bytes;
}

// Built independently of the program's encoder, straight through iconv.
inline std::string Cp932Bytes(const std::u16string& text) {
    const std::string utf8 = Utf16ToUtf8(text);
    iconv_t cd = iconv_open("CP932", "UTF-8");
    // The output buffer is twice the UTF-8 length plus 16 bytes, which leaves room for the
    // converted text.
    std::string out(utf8.size() * 2 + 16, '\0');
    char* in = const_cast<char*>(utf8.data());
    std::size_t inLeft = utf8.size();
    char* o = out.data();
    std::size_t outLeft = out.size();
    iconv(cd, &in, &inLeft, &o, &outLeft);
    iconv_close(cd);
    // outLeft is the part of the buffer iconv did not fill, so the size less outLeft is the number
    // of bytes written.
    out.resize(out.size() - outLeft);
    return out;
}

// The lines of a document with a little of everything, as the writer gives them.
inline void Populate(TDocument& doc) {
    // Copies of EmptyFigure keep the slot defaults, so only the listed fields differ from a fresh
    // slot. AppendOrder gives each figure the next order, so slots 1 and 3 get orders 1 and 2.
    TPointFunction curve = doc.EmptyFigure;
    curve.kind = KindCurve;
    curve.pV.TextType = u"(cos(t),sin(t),t/4)";
    curve.prmChar = u't';
    curve.prmD = 0.05L;
    curve.prmLowStr.TextType = u"0";
    curve.PrmHighStr.TextType = u"4Pi";
    // A non-ASCII caption checks that text survives the encoding on the way out and back.
    curve.Caption = u"らせん";
    doc.PointFunctions[1] = curve;
    TDocument::AppendOrder(doc.figureRows, 1);

    TPointFunction point = doc.EmptyFigure;
    point.kind = KindPoint;
    point.pV.TextType = u"(cos(a),sin(a),a/4)";
    point.Caption = u"R";
    point.PColorNo = 255;
    doc.PointFunctions[3] = point;
    TDocument::AppendOrder(doc.figureRows, 3);

    doc.UserFunctions[2].TextType = u"x^2/4";
    TDocument::AppendOrder(doc.userFunctionRows, 2);

    Tsegment s;
    s.SegType = ShapeArrow;
    // The vertex list is 1-based and ends at the first 0. After the fill, the two entries make a
    // figure from slot 22, the origin, to slot 3; the writer puts the origin down as 252.
    s.vertex.fill(0);
    s.vertex[1] = 22;
    s.vertex[2] = 3;
    s.caption = u"OR";
    s.colorno = 12345;
    doc.Segments.Data[1] = s;
    doc.Segments.LastNo = 1;

    doc.Params(1).value = 2.5L;
    // A tiny step of 1e-20 checks that long double values survive the text form.
    doc.Params(2).Delta = 1e-20L;
    doc.Params(3).Dsum = false;
    doc.parameterRows[1].order = 1;
    doc.options.AngleMode = 2;
    doc.options.AnimationSpeed = 120;
    doc.view.ViewH = -45;
    doc.view.x = {-3, 7};
    doc.view.AngleLocked = true;
    doc.view.presets[2].ViewV = 33;
    doc.panelGroups[3].position = 200;
    doc.panelGroups[5].shown = false;
    // The note has leading spaces and an empty last line, and the read-back must keep both.
    doc.note.lines = {u"らせんと点R", u"  indented line", u""};
    doc.note.background = 2;
    doc.stickers[2] = TStickerPlace{40, 50, true, false};
    // "1.5" and "-4" are numeric cells while "label" is text; on reading, -4 comes back as a value
    // but the text cell gives none.
    doc.table.SetCellText(2, 1, u"1.5");
    doc.table.SetCellText(2, 3, u"label");
    doc.table.SetCellText(7, 2, u"-4");
    doc.table.columnWidths[2] = 90;
    doc.simpleMemo = {u"memo line"};
}

inline std::vector<std::u16string> PopulatedLines() {
    TDocument doc;
    Populate(doc);
    return WrittenLines(doc);
}

// A fresh folder under the system's temporary folder, removed afterwards.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::random_device random;
        // The name carries a random number so that folders from separate runs don't collide.
        path_ = std::filesystem::temp_directory_path() / ("vortan-doc-test-" + std::to_string(random()));
        std::filesystem::create_directories(path_);
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        // Owner permissions are restored first so that remove_all can enter a folder a test made
        // unreadable. Both calls report through ignored rather than throwing from the destructor.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace vortan::testing
