/*
 * Keeps in memory the values a FormulaEnvironment answers during evaluation: parameter values and
 * steps, user function and point formulas, memoised point positions, view values, a sparse table,
 * pressed keys, and the angle, logarithm and random settings. The setters fill it before
 * evaluation, and the overrides answer the evaluator straight from these fields.
 */
#pragma once

#include <array>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <utility>

#include "formula/Environment.h"

namespace vortan {

// A self-contained environment: its own parameters, user functions, points,
// view values and table. Used by the command line and by tests.
class BasicEnvironment : public FormulaEnvironment {
public:
    BasicEnvironment();

    Real ParameterValue(int slot) const override;
    void SetParameterValue(int slot, Real value) override;
    Real ParameterStep(int slot) const override;
    void SetParameterStep(int slot, Real step);

    const TVortanfunction* UserFunction(int number) const override;
    void SetUserFunction(int number, const TVortanfunction& f);
    const TVortanfunction* PointFormula(int number) const override;
    void SetPointFormula(int number, const TVortanfunction& f);
    const TVortanfunction* BasePointFormula() const override;
    void SetBasePointFormula(const TVortanfunction& f);

    bool CachedPointPosition(int number, TValue& position) const override;
    void StorePointPosition(int number, const TValue& position) override;
    void InvalidatePoints();

    TValue ViewValue(int code) const override;
    void SetViewValue(int code, const TValue& v);
    Real DerivativeFallbackStep() const override { return fallbackStep_; }

    int TableRows() const override { return rows_; }
    int TableColumns() const override { return columns_; }
    bool Cell(int row, int column, Real& value) const override;
    void ResizeTable(int rows, int columns);
    void SetCell(int row, int column, std::optional<Real> value);
    Real CurrentCellColumn() const override { return cellColumn_; }
    Real CurrentCellRow() const override { return cellRow_; }
    void SetCurrentCell(Real row, Real column) { cellRow_ = row; cellColumn_ = column; }

    // True exactly when virtualKey is in keysDown_, so a key that was never recorded reads as up.
    bool KeyDown(int virtualKey) const override { return keysDown_.count(virtualKey) != 0; }
    void SetKeyDown(int virtualKey, bool down);

    AngleUnit Angles() const override { return angles_; }
    void SetAngles(AngleUnit unit) { angles_ = unit; }
    bool CommonLogarithm() const override { return commonLog_; }
    void SetCommonLogarithm(bool on) { commonLog_ = on; }
    bool AnglesFromZeroTo360() const override { return zeroTo360_; }
    void SetAnglesFromZeroTo360(bool on) { zeroTo360_ = on; }
    Real Random01() override;

private:
    std::array<Real, 16> params_{};  // slot + 1
    std::array<Real, 16> steps_{};
    // Nine optional slots for user functions, and twenty-three for points and their cached
    // positions. An empty optional marks a slot with no formula or no position yet.
    std::array<std::optional<TVortanfunction>, 9> userFunctions_;
    std::array<std::optional<TVortanfunction>, 23> points_;
    std::optional<TVortanfunction> basePoint_;
    std::array<std::optional<TValue>, 23> pointCache_;
    std::map<int, TValue> view_;
    // DerivativeFallbackStep returns this value. BatchContext::DerivativeRow takes it as the
    // second-attempt step for elements whose stencil samples came out undefined.
    Real fallbackStep_ = 10.0L / 400 / 10;
    int rows_ = 0;
    int columns_ = 0;
    // Cells are stored sparsely by (row, column). rows_ and columns_ hold the table size on their
    // own, so TableRows and TableColumns do not depend on how many cells are filled.
    std::map<std::pair<int, int>, Real> cells_;
    Real cellRow_ = 0;
    Real cellColumn_ = 0;
    std::set<int> keysDown_;
    AngleUnit angles_ = AngleUnit::Radians;
    bool commonLog_ = false;
    bool zeroTo360_ = false;
    // A fixed seed makes Random01 give the same sequence in every fresh environment, which keeps
    // test results repeatable.
    std::mt19937_64 random_{20261213};
};

}  // namespace vortan
