/*
 * Holds the values that formulas are evaluated against. These are parameter values and steps,
 * eight user functions, 22 point formulas with a cache of their positions, a base point formula,
 * view values keyed by token code, a sparse cell table, the pressed keys and a random source.
 * Getters give null, zero, Undefined or false for a number out of range or unset, and setters
 * ignore numbers out of range.
 */
#include "formula/BasicEnvironment.h"

#include "formula/TokenTable.h"

namespace vortan {

namespace {
// Slots -1 to 14, 16 in all; `SlotIndex` maps -1 to 0.
bool ValidSlot(int slot) { return slot >= -1 && slot <= 14; }
std::size_t SlotIndex(int slot) { return static_cast<std::size_t>(slot + 1); }
}  // namespace

BasicEnvironment::BasicEnvironment() {
    // Every parameter starts with a step of 0.1.
    steps_.fill(0.1L);
    // Start values for the view codes; any other code reads as Undefined until it is set.
    view_[tok::ViewH] = Scalar(30);
    view_[tok::ViewV] = Scalar(20);
    view_[tok::ViewD] = Scalar(40);
    view_[tok::ViewA] = Scalar(15);
    view_[tok::BaseP] = Vector(0, 0, 0);
    view_[tok::ViewP] = Vector(0, 0, 0);
}

Real BasicEnvironment::ParameterValue(int slot) const { return ValidSlot(slot) ? params_[SlotIndex(slot)] : 0; }

void BasicEnvironment::SetParameterValue(int slot, Real value) {
    if (ValidSlot(slot)) params_[SlotIndex(slot)] = value;
}

Real BasicEnvironment::ParameterStep(int slot) const { return ValidSlot(slot) ? steps_[SlotIndex(slot)] : 0; }

void BasicEnvironment::SetParameterStep(int slot, Real step) {
    if (ValidSlot(slot)) steps_[SlotIndex(slot)] = step;
}

const TVortanfunction* BasicEnvironment::UserFunction(int number) const {
    // Arrays are indexed by the number itself, so index 0 is never used.
    if (number < 1 || number > 8 || !userFunctions_[static_cast<std::size_t>(number)]) return nullptr;
    return &*userFunctions_[static_cast<std::size_t>(number)];
}

void BasicEnvironment::SetUserFunction(int number, const TVortanfunction& f) {
    if (number >= 1 && number <= 8) userFunctions_[static_cast<std::size_t>(number)] = f;
}

const TVortanfunction* BasicEnvironment::PointFormula(int number) const {
    if (number < 1 || number > 22 || !points_[static_cast<std::size_t>(number)]) return nullptr;
    return &*points_[static_cast<std::size_t>(number)];
}

void BasicEnvironment::SetPointFormula(int number, const TVortanfunction& f) {
    if (number < 1 || number > 22) return;
    points_[static_cast<std::size_t>(number)] = f;
    // Changing any point formula drops every cached position.
    InvalidatePoints();
}

const TVortanfunction* BasicEnvironment::BasePointFormula() const { return basePoint_ ? &*basePoint_ : nullptr; }

void BasicEnvironment::SetBasePointFormula(const TVortanfunction& f) { basePoint_ = f; }

bool BasicEnvironment::CachedPointPosition(int number, TValue& position) const {
    if (number < 1 || number > 22 || !pointCache_[static_cast<std::size_t>(number)]) return false;
    position = *pointCache_[static_cast<std::size_t>(number)];
    return true;
}

void BasicEnvironment::StorePointPosition(int number, const TValue& position) {
    if (number >= 1 && number <= 22) pointCache_[static_cast<std::size_t>(number)] = position;
}

void BasicEnvironment::InvalidatePoints() {
    for (auto& p : pointCache_) p.reset();
}

TValue BasicEnvironment::ViewValue(int code) const {
    auto it = view_.find(code);
    return it == view_.end() ? Undefined() : it->second;
}

void BasicEnvironment::SetViewValue(int code, const TValue& v) { view_[code] = v; }

bool BasicEnvironment::Cell(int row, int column, Real& value) const {
    // Bounds are inclusive: rows 0 to `rows_` and columns 0 to `columns_`.
    if (row < 0 || row > rows_ || column < 0 || column > columns_) return false;
    auto it = cells_.find({row, column});
    if (it == cells_.end()) return false;
    value = it->second;
    return true;
}

void BasicEnvironment::ResizeTable(int rows, int columns) {
    // Shrinking erases no cells; cells outside the new bounds are just unreachable through `Cell`.
    rows_ = rows < 0 ? 0 : rows;
    columns_ = columns < 0 ? 0 : columns;
}

void BasicEnvironment::SetCell(int row, int column, std::optional<Real> value) {
    // No bounds check is made here; an empty value erases the cell.
    if (value)
        cells_[{row, column}] = *value;
    else
        cells_.erase({row, column});
}

void BasicEnvironment::SetKeyDown(int virtualKey, bool down) {
    if (down)
        keysDown_.insert(virtualKey);
    else
        keysDown_.erase(virtualKey);
}

Real BasicEnvironment::Random01() {
    // Shifting by 11 and dividing by 2^53 gives a value in [0, 1) when the engine yields 64-bit
    // values.
    return static_cast<Real>(random_() >> 11) / static_cast<Real>(1ULL << 53);
}

}  // namespace vortan
