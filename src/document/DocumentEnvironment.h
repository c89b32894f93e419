#pragma once

#include <array>
#include <optional>
#include <random>

#include "document/Document.h"
#include "formula/Environment.h"

namespace vortan {

// Key state as the platform reports it; the engine never reads the keyboard itself.
class KeyState {
public:
    virtual ~KeyState() = default;
    virtual bool KeyDown(int virtualKey) const = 0;
};

// Where evaluated point positions are kept between evaluations: the view's
// evaluated figure states, which decide when a position must be evaluated again.
class PointMemo {
public:
    virtual ~PointMemo() = default;
    virtual bool Cached(int number, TValue& position) const = 0;
    virtual void Store(int number, const TValue& position) = 0;
};

// The formula engine's view of a document: parameters, user functions, point
// figures, view values, the table of cells and the calculation modes.
class DocumentEnvironment : public FormulaEnvironment {
public:
    explicit DocumentEnvironment(TDocument& document) : doc_(document) {}

    TDocument& Document() { return doc_; }
    void SetKeyState(const KeyState* keys) { keys_ = keys; }
    // The horizontal axis' extent in pixels, for the fallback derivative step.
    void SetHorizontalPixels(int pixels) { horizontalPixels_ = pixels > 0 ? pixels : 1; }
    void SetCurrentCell(Real row, Real column) { cellRow_ = row; cellColumn_ = column; }
    // The memo of point positions; nullptr (the default) keeps them here.
    void SetPointMemo(PointMemo* memo) { memo_ = memo; }
    // Forget the positions kept here (a memo set with SetPointMemo keeps its own).
    void InvalidatePoints() { pointMemo_.fill(std::nullopt); }
    void InvalidatePoint(int number);

    Real ParameterValue(int slot) const override;
    void SetParameterValue(int slot, Real value) override;
    Real ParameterStep(int slot) const override;
    const TVortanfunction* UserFunction(int number) const override;
    const TVortanfunction* PointFormula(int number) const override;
    const TVortanfunction* BasePointFormula() const override { return &doc_.view.BasePointFormula; }
    bool CachedPointPosition(int number, TValue& position) const override;
    void StorePointPosition(int number, const TValue& position) override;
    TValue ViewValue(int code) const override;
    Real DerivativeFallbackStep() const override;
    int TableRows() const override { return doc_.table.Rows(); }
    int TableColumns() const override { return doc_.table.Columns(); }
    bool Cell(int row, int column, Real& value) const override { return doc_.table.CellValue(row, column, value); }
    Real CurrentCellColumn() const override { return cellColumn_; }
    Real CurrentCellRow() const override { return cellRow_; }
    bool KeyDown(int virtualKey) const override { return keys_ && keys_->KeyDown(virtualKey); }
    AngleUnit Angles() const override {
        return doc_.options.AngleMode == 2 ? AngleUnit::Degrees : AngleUnit::Radians;
    }
    bool CommonLogarithm() const override { return doc_.options.LogMode != 2; }
    bool AnglesFromZeroTo360() const override { return doc_.options.AngleArea == 2; }
    Real Random01() override;

    // viewP: the eye's position from the view settings.
    TValue EyePoint() const;

private:
    TDocument& doc_;
    const KeyState* keys_ = nullptr;
    PointMemo* memo_ = nullptr;
    int horizontalPixels_ = 400;
    Real cellRow_ = 0;
    Real cellColumn_ = 0;
    std::array<std::optional<TValue>, kFigureCount + 1> pointMemo_;
    std::mt19937_64 random_{std::random_device{}()};
};

}  // namespace vortan
