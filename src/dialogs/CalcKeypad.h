#pragma once

#include <string>
#include <vector>

namespace vortan {

// What a calculator button puts into the formula line: the text that replaces the
// selection, and how many characters back from its end the caret then goes.
struct CalcInsertion {
    std::u16string text;
    int caretBack = 0;
};

// A calculator button: its caption, what it inserts and the hint shown for it.
struct CalcKey {
    std::u16string caption;
    CalcInsertion insertion;
    std::u16string hint;
};

// The caption with all blanks removed (" x " inserts "x").
CalcInsertion PlainKey(const std::u16string& caption);
// name + "(" + arguments - 1 commas + ")" with the caret right after "(".
CalcInsertion TemplateKey(const std::u16string& name, int arguments);
// The function name behind a geometric button label ("外心" is Ccentr); empty for other labels.
std::u16string GeometryFunctionName(const std::u16string& label);

// The buttons of function page 0-3 ("関数1" ... "関数4"), of the point keypad and of the right keypad.
std::vector<std::u16string> FunctionPageCaptions();
std::vector<CalcKey> FunctionPage(int page);
std::vector<CalcKey> PointKeys();
std::vector<CalcKey> RightKeys(char16_t decimalSeparator);
// Whether the key's caption names a variable (x y z w X Y Z W): these are disabled for figure formulas.
bool IsVariableKey(const std::u16string& caption);

// The formula line as the editing keys see it.
struct CalcLine {
    std::u16string text;
    int caret = 0;
    int selectionStart = 0;
    int selectionLength = 0;
};

void InsertKey(CalcLine& line, const CalcInsertion& insertion);
void MoveCaret(CalcLine& line, int step);
void Backspace(CalcLine& line);
void DeleteForward(CalcLine& line);

// The guard against runaway input: when the normalised text grew by more than 4
// characters, typing is throttled; every fourth printable key is then dropped.
class TypingGuard {
public:
    void AfterChange(std::size_t typedLength, std::size_t normalisedLength);
    // True when a key press of this character must be dropped (the count then goes up).
    bool DropKey(char16_t character);
    int InputErrorCount = 0;
};

// The picture's left edge after laying out a formula of this width.
int PictureLeftAfterLayout(int left, int formulaWidth, int panelWidth);
// The picture's left edge when dragged to `wanted`.
int DraggedPictureLeft(int wanted, int panelWidth, int pictureWidth);

}  // namespace vortan
