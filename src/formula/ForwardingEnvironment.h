/*
 * Passes every query and update of the formula environment through to one base environment held by
 * reference, so a subclass can replace only the answers it changes and inherit the rest. Writes
 * such as SetParameterValue and StorePointPosition go to the base as well, so whoever else uses
 * that base sees them. Only a reference is kept, so the base must outlive the forwarding object.
 */
#pragma once

#include "formula/Environment.h"

namespace vortan {

// An environment that answers everything from another one; environments that differ
// in a few answers (point memos, the table grid's cells) override only those.
class ForwardingEnvironment : public FormulaEnvironment {
public:
    // The base is bound once here and cannot be changed later.
    explicit ForwardingEnvironment(FormulaEnvironment& base) : base_(base) {}

    Real ParameterValue(int slot) const override { return base_.ParameterValue(slot); }
    void SetParameterValue(int slot, Real value) override { base_.SetParameterValue(slot, value); }
    Real ParameterStep(int slot) const override { return base_.ParameterStep(slot); }
    const TVortanfunction* UserFunction(int number) const override { return base_.UserFunction(number); }
    const TVortanfunction* PointFormula(int number) const override { return base_.PointFormula(number); }
    const TVortanfunction* BasePointFormula() const override { return base_.BasePointFormula(); }
    bool CachedPointPosition(int number, TValue& position) const override {
        return base_.CachedPointPosition(number, position);
    }
    void StorePointPosition(int number, const TValue& position) override { base_.StorePointPosition(number, position); }
    TValue ViewValue(int code) const override { return base_.ViewValue(code); }
    Real DerivativeFallbackStep() const override { return base_.DerivativeFallbackStep(); }
    int TableRows() const override { return base_.TableRows(); }
    int TableColumns() const override { return base_.TableColumns(); }
    bool Cell(int row, int column, Real& value) const override { return base_.Cell(row, column, value); }
    Real CurrentCellColumn() const override { return base_.CurrentCellColumn(); }
    Real CurrentCellRow() const override { return base_.CurrentCellRow(); }
    bool KeyDown(int virtualKey) const override { return base_.KeyDown(virtualKey); }
    AngleUnit Angles() const override { return base_.Angles(); }
    bool CommonLogarithm() const override { return base_.CommonLogarithm(); }
    bool AnglesFromZeroTo360() const override { return base_.AnglesFromZeroTo360(); }
    // Random01 is non-const, and each draw made through the wrapper is a draw from the base.
    Real Random01() override { return base_.Random01(); }

protected:
    // Lets an overriding class fall back to the base's answer in the cases it does not handle
    // itself.
    FormulaEnvironment& Base() const { return base_; }

private:
    FormulaEnvironment& base_;
};

}  // namespace vortan
