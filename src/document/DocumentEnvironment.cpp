/*
 * Answers the formula engine's lookups from one document: parameter values and steps by slot,
 * user-function and figure formulas by number, view values, table cells and calculation modes.
 * Point positions are cached either in a PointMemo set by the caller, which then takes over every
 * lookup and store, or in a local per-figure array of optionals. Numbers out of range give zero,
 * nullptr or false without touching the tables.
 */
#include "document/DocumentEnvironment.h"

#include <cmath>

#include "formula/TokenTable.h"

namespace vortan {

void DocumentEnvironment::InvalidatePoint(int number) {
    // Clears only the local array; a PointMemo set with SetPointMemo keeps its entries.
    if (number >= 1 && number <= kFigureCount) pointMemo_[static_cast<std::size_t>(number)].reset();
}

Real DocumentEnvironment::ParameterValue(int slot) const {
    // Slots -1..14 all hold values, matching the params_ table that Index maps from slot + 1.
    return slot >= -1 && slot <= kParameterCount ? doc_.Params(slot).value : 0;
}

void DocumentEnvironment::SetParameterValue(int slot, Real value) {
    if (slot >= -1 && slot <= kParameterCount) doc_.Params(slot).value = value;
}

Real DocumentEnvironment::ParameterStep(int slot) const {
    // Only slots 1..14 report a step; slots -1 and 0 give 0 even though they have values.
    return slot >= 1 && slot <= kParameterCount ? doc_.Params(slot).Delta : 0;
}

const TVortanfunction* DocumentEnvironment::UserFunction(int number) const {
    if (number < 1 || number > kUserFunctionCount) return nullptr;
    return &doc_.UserFunctions[static_cast<std::size_t>(number)];
}

const TVortanfunction* DocumentEnvironment::PointFormula(int number) const {
    if (number < 1 || number > kFigureCount) return nullptr;
    const TPointFunction& figure = doc_.PointFunctions[static_cast<std::size_t>(number)];
    // An empty slot gives nullptr, so a formula that names an undefined figure fails the lookup.
    return figure.kind == KindEmpty ? nullptr : &figure.pV;
}

bool DocumentEnvironment::CachedPointPosition(int number, TValue& position) const {
    // With a PointMemo set, it decides alone, including the range check; the local array is
    // ignored.
    if (memo_ != nullptr) return memo_->Cached(number, position);
    if (number < 1 || number > kFigureCount || !pointMemo_[static_cast<std::size_t>(number)]) return false;
    position = *pointMemo_[static_cast<std::size_t>(number)];
    return true;
}

void DocumentEnvironment::StorePointPosition(int number, const TValue& position) {
    if (memo_ != nullptr) return memo_->Store(number, position);
    if (number >= 1 && number <= kFigureCount) pointMemo_[static_cast<std::size_t>(number)] = position;
}

TValue DocumentEnvironment::EyePoint() const {
    const TViewSettings& v = doc_.view;
    // Degrees to radians. The eye lies ViewD from BasePoint at azimuth h and elevation e: ViewH
    // 90, ViewV 0, ViewD 10 and a base at the origin give about (0, 10, 0).
    const Real h = v.ViewH * kPi / 180;
    const Real e = v.ViewV * kPi / 180;
    const TValue& b = v.BasePoint;
    return Vector(b.value + v.ViewD * std::cos(e) * std::cos(h), b.Ivalue + v.ViewD * std::cos(e) * std::sin(h),
                  b.JValue + v.ViewD * std::sin(e));
}

TValue DocumentEnvironment::ViewValue(int code) const {
    const TViewSettings& v = doc_.view;
    switch (code) {
        case tok::ViewH: return Scalar(v.ViewH);
        case tok::ViewV: return Scalar(v.ViewV);
        case tok::ViewD: return Scalar(v.ViewD);
        case tok::ViewA: return Scalar(v.ViewA);
        case tok::BaseP: return v.BasePoint;
        case tok::ViewP: return EyePoint();
        default: return Undefined();
    }
}

Real DocumentEnvironment::DerivativeFallbackStep() const {
    // A tenth of the x-range per pixel: x from -5 to 5 over 400 pixels gives 10 / 400 / 10 =
    // 0.0025; SetHorizontalPixels keeps the divisor at least 1.
    return (doc_.view.x.High - doc_.view.x.Low) / horizontalPixels_ / 10;
}

Real DocumentEnvironment::Random01() {
    // The top 53 bits over 2^53 give a value in [0, 1) that never reaches 1.
    return static_cast<Real>(random_() >> 11) / static_cast<Real>(1ULL << 53);
}

}  // namespace vortan
