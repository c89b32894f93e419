#pragma once

#include <array>
#include <optional>

#include "document/Document.h"
#include "formula/Environment.h"

namespace vortan {

// The formula environment of a running script: the document's, except that point
// positions are not taken from the last redraw. A script may just have rewritten a
// point, so each evaluation computes the points it uses afresh from their formulas;
// within one evaluation a point is computed once.
class ScriptEnvironment final : public FormulaEnvironment {
public:
    explicit ScriptEnvironment(FormulaEnvironment& document) : doc_(document) {}

    // Called before every evaluation of a script expression.
    void ForgetPoints() { points_.fill(std::nullopt); }
    // Off: no point is remembered even within one evaluation, for callers that change
    // parameters between evaluations without telling (sound sampling).
    void SetRemembering(bool on) {
        remembering_ = on;
        ForgetPoints();
    }

    Real ParameterValue(int slot) const override { return doc_.ParameterValue(slot); }
    void SetParameterValue(int slot, Real value) override { doc_.SetParameterValue(slot, value); }
    Real ParameterStep(int slot) const override { return doc_.ParameterStep(slot); }
    const TVortanfunction* UserFunction(int number) const override { return doc_.UserFunction(number); }
    const TVortanfunction* PointFormula(int number) const override { return doc_.PointFormula(number); }
    const TVortanfunction* BasePointFormula() const override { return doc_.BasePointFormula(); }
    bool CachedPointPosition(int number, TValue& position) const override;
    void StorePointPosition(int number, const TValue& position) override;
    TValue ViewValue(int code) const override { return doc_.ViewValue(code); }
    Real DerivativeFallbackStep() const override { return doc_.DerivativeFallbackStep(); }
    int TableRows() const override { return doc_.TableRows(); }
    int TableColumns() const override { return doc_.TableColumns(); }
    bool Cell(int row, int column, Real& value) const override { return doc_.Cell(row, column, value); }
    Real CurrentCellColumn() const override { return doc_.CurrentCellColumn(); }
    Real CurrentCellRow() const override { return doc_.CurrentCellRow(); }
    bool KeyDown(int virtualKey) const override { return doc_.KeyDown(virtualKey); }
    AngleUnit Angles() const override { return doc_.Angles(); }
    bool CommonLogarithm() const override { return doc_.CommonLogarithm(); }
    bool AnglesFromZeroTo360() const override { return doc_.AnglesFromZeroTo360(); }
    Real Random01() override { return doc_.Random01(); }

private:
    FormulaEnvironment& doc_;
    std::array<std::optional<TValue>, kFigureCount + 1> points_;
    bool remembering_ = true;
};

}  // namespace vortan
