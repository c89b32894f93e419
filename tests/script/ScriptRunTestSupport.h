/*
 * Shared support for the runner tests. A message sink records texts and answers questions from a
 * queue, and a sound fake records its calls. A headless host has a fake millisecond clock and a
 * stop key that is held after chosen lines. The fixture owns a session, that host and a runner
 * over both, zeroes every parameter, and lets tests load or run script lines written without '#'.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "formula/Compiler.h"
#include "formula/TokenTable.h"
#include "script/ScriptRunner.h"
#include "script/ScriptSplit.h"
#include "session/Session.h"

namespace vortan {

// Records every message; Confirm answers from a script of answers (then "cancelled").
class ScriptedMessages final : public MessageSink {
public:
    void ShowMessage(const std::u16string& text, MessageKind kind) override {
        texts.push_back(text);
        kinds.push_back(kind);
    }
    // Confirm and Acknowledge share Answer but are counted apart, so tests can tell which window
    // the runner used.
    bool Confirm(const std::u16string& text, MessageKind kind) override {
        ++questions;
        return Answer(text, kind);
    }
    // The OK-only window: false stands for closing it without OK.
    bool Acknowledge(const std::u16string& text, MessageKind kind) override {
        ++acknowledgements;
        return Answer(text, kind);
    }
    bool Answer(const std::u16string& text, MessageKind kind) {
        ShowMessage(text, kind);
        // Once the queued answers run out, every further question counts as cancelled.
        if (answers.empty()) return false;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    int Count(const std::u16string& text) const {
        int n = 0;
        for (const std::u16string& t : texts) n += t == text;
        return n;
    }
    std::vector<std::u16string> texts;
    std::vector<MessageKind> kinds;
    std::deque<bool> answers;
    int questions = 0;
    int acknowledgements = 0;
};

// What one Sample call carried: the statement code, the variable and the function's text.
struct RecordedSample {
    int statement = 0;
    int variable = 0;
    std::u16string function;
};

class FakeSound final : public ScriptSound {
public:
    void Sample(int statement, int variable, const TVortanfunction&, const TVortanfunction&,
                const TVortanfunction& function, const std::array<TValue, 4>&) override {
        samples.push_back({statement, variable, function.TextType});
    }
    void PlayCurrent() override { ++played; }
    void PlayRepeat() override { ++repeated; }
    void SetSampleRate(int rate) override { rates.push_back(rate); }
    void ClearAppend() override { ++appendsCleared; }

    std::vector<RecordedSample> samples;
    int played = 0;
    int repeated = 0;
    std::vector<int> rates;
    int appendsCleared = 0;
};

// A headless host with a fake clock: every handled line costs lineCost milliseconds,
// responsive waiting advances the clock by one millisecond per round, and the stop key
// is held right after the lines listed in stopAfterLines.
class FakeHost final : public ScriptHost {
public:
    void ProcessEvents() override {
        ++lines;
        now += lineCost;
        // The key is held only during a listed line and is released on the next line unless that
        // number is listed too.
        stopHeld = std::find(stopAfterLines.begin(), stopAfterLines.end(), lines) != stopAfterLines.end();
        if (onEvents) onEvents(lines);
    }
    void ProcessEventsUntil(std::uint32_t) override {
        ++responsiveRounds;
        now += 1;
    }
    bool StopKeyHeld() const override { return stopHeld; }
    std::uint32_t TickCount() const override { return now; }
    // Moves the clock straight to the deadline and records it, so bare waits take no real time.
    void WaitUntil(std::uint32_t deadline) override {
        bareWaits.push_back(deadline);
        now = deadline;
    }
    void ShowParameter() override { ++parametersShown; }
    void RepaintFigureRow(int slot) override { repaintedRows.push_back(slot); }
    void GridColumnChanged(int column, int rows) override { gridColumns.push_back({column, rows}); }
    void GridCellsChanged(int row, int column, int count) override { gridCells.push_back({row, column, count}); }
    ScriptSound& Sound() override { return sound; }

    std::uint32_t now = 5000;
    std::uint32_t lineCost = 0;
    int lines = 0;
    std::vector<int> stopAfterLines;
    bool stopHeld = false;
    std::function<void(int)> onEvents;
    int responsiveRounds = 0;
    std::vector<std::uint32_t> bareWaits;
    int parametersShown = 0;
    std::vector<int> repaintedRows;
    std::vector<std::vector<int>> gridColumns;
    std::vector<std::vector<int>> gridCells;
    FakeSound sound;
};

// Script lines are written without their "#"; an empty line separates blocks.
inline std::vector<std::u16string> NoteLines(const std::vector<std::u16string>& lines) {
    std::vector<std::u16string> note;
    // Empty lines stay empty to separate blocks. Every other line gets the '#' that marks a script
    // line.
    for (const std::u16string& line : lines) note.push_back(line.empty() ? line : u"#" + line);
    return note;
}

class ScriptRunFixture : public ::testing::Test {
protected:
    ScriptRunFixture() {
        for (int i = 1; i <= kParameterCount; ++i) session.doc.Params(i).value = 0;
    }
    void Load(const std::vector<std::u16string>& lines) {
        // The split's own messages are cleared, so a test sees only those from running.
        ASSERT_TRUE(SplitScript(session.script, NoteLines(lines), messages, {})) << Shown();
        messages.texts.clear();
        messages.kinds.clear();
    }
    // Loads the script and runs its first block.
    void Run(const std::vector<std::u16string>& lines) {
        Load(lines);
        runner.RunScript(0);
    }
    // Finds the letter's position in kParameterLetters and reads the parameter at that position
    // plus one. -999 marks an unknown letter.
    Real Param(char16_t letter) {
        for (int i = 0; kParameterLetters[i] != 0; ++i)
            if (kParameterLetters[i] == letter) return session.doc.Params(i + 1).value;
        return -999;
    }
    void SetParameter(char16_t letter, Real value) {
        for (int i = 0; kParameterLetters[i] != 0; ++i)
            if (kParameterLetters[i] == letter) session.doc.Params(i + 1).value = value;
    }
    // Gives the code that ChangedNames uses for a parameter letter, or 0 if the letter is unknown.
    static int ParamCode(char16_t letter) {
        for (int i = 0; kParameterLetters[i] != 0; ++i)
            if (kParameterLetters[i] == letter) return Tokens().parameterCodes[static_cast<std::size_t>(i + 1)];
        return 0;
    }
    // Makes the slot a one-equation point with the given position formula and compiles it into the
    // document.
    void DefinePoint(int slot, const std::u16string& position) {
        TPointFunction& f = session.doc.PointFunctions[static_cast<std::size_t>(slot)];
        f.kind = KindPoint;
        f.EquationDimension = 1;
        f.pV.TextType = position;
        session.doc.CompileFigure(slot, f);
    }
    std::string Shown() const {
        std::string all;
        // Non-ASCII characters become '?' so that failure output stays printable.
        for (const std::u16string& t : messages.texts)
            for (char16_t c : t) all += c < 128 ? static_cast<char>(c) : '?';
        return all;
    }

    // Members are built in declaration order: messages before the session that reports to it, and
    // the session and host before the runner that holds both.
    ScriptedMessages messages;
    Session session{messages};
    FakeHost host;
    ScriptRunner runner{session, host};
};

}  // namespace vortan
