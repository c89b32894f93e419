#pragma once

#include "formula/Formula.h"
#include "formula/Value.h"

namespace vortan {

// Angle unit and logarithm base of the calculation (stored with the settings).
enum class AngleUnit { Radians = 1, Degrees = 2 };

// Everything outside a formula that evaluating or checking it reads: the
// parameters, user functions, point figures, the view, the table of cells, the
// keyboard and the calculation modes. The document and the view implement it;
// BasicEnvironment is a self-contained one for tests and the command line.
class FormulaEnvironment {
public:
    virtual ~FormulaEnvironment() = default;

    // Parameter slots: -1 is x, 0 is y (scratch slots), 1-14 are a ... v.
    virtual Real ParameterValue(int slot) const = 0;
    virtual void SetParameterValue(int slot, Real value) = 0;
    virtual Real ParameterStep(int slot) const = 0;  // Delta of parameter 1-14

    // User function 1-8 (f g h f1 ... f5); nullptr when the slot holds no formula.
    virtual const TVortanfunction* UserFunction(int number) const = 0;
    // Position formula of point figure 1-22; nullptr when the figure is not defined.
    virtual const TVortanfunction* PointFormula(int number) const = 0;
    // The base-point formula of the view (what baseP depends on); may be nullptr.
    virtual const TVortanfunction* BasePointFormula() const { return nullptr; }

    // Memo of evaluated point positions (the view's evaluated figure states).
    virtual bool CachedPointPosition(int number, TValue& position) const = 0;
    virtual void StorePointPosition(int number, const TValue& position) = 0;

    // viewH viewV viewD viewA baseP viewP (by token code).
    virtual TValue ViewValue(int code) const = 0;
    // Fallback step of numerical derivatives: (High - Low) / VHigh / 10 of the horizontal axis.
    virtual Real DerivativeFallbackStep() const = 0;

    // The table of cells: rows 0..TableRows(), columns 0..TableColumns(); rows 1.. hold data.
    virtual int TableRows() const = 0;
    virtual int TableColumns() const = 0;
    virtual bool Cell(int row, int column, Real& value) const = 0;  // false when empty or outside
    // j and l: column and row of the cell being computed by the table formula.
    virtual Real CurrentCellColumn() const = 0;
    virtual Real CurrentCellRow() const = 0;

    // True while the key with this virtual-key code is held down.
    virtual bool KeyDown(int virtualKey) const = 0;

    virtual AngleUnit Angles() const = 0;
    virtual bool CommonLogarithm() const = 0;     // one-argument log is base 10
    virtual bool AnglesFromZeroTo360() const = 0; // argH range [0, 360) instead of (-180, 180]
    virtual Real Random01() = 0;                   // uniform in [0, 1)
};

}  // namespace vortan
