#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "formula/Value.h"

namespace vortan::detail {

// Values per batch: the fixed size of every batch array.
inline constexpr int kBatchCapacity = 2012;

// The values of one row, one array per component, plus the dimension and the
// definedness of each element.
struct RowStorage {
    Real component[3][kBatchCapacity];
    std::uint8_t dimension[kBatchCapacity];
    bool effective[kBatchCapacity];
};

enum class RowKind : std::uint8_t {
    Uniform,  // one value stands for every element
    Scalars,  // every element a defined scalar: only component 0 is stored, the others are 0
    Vectors,  // every element a defined vector
    Mixed,    // anything: every array is valid
};

// One operand of the batch stack machine. The arrays may belong to somebody
// else (the parameter values, a cached point or trigonometric row); only owned
// storage is written and returned to the pool.
struct Row {
    RowKind kind = RowKind::Uniform;
    TValue uniform = Undefined();
    const Real* component[3] = {nullptr, nullptr, nullptr};
    const std::uint8_t* dimension = nullptr;
    const bool* effective = nullptr;
    RowStorage* owned = nullptr;
    bool stable = false;  // the arrays keep their values until the batch ends

    bool IsUniform() const { return kind == RowKind::Uniform; }
    bool IsDefinedScalarRow() const { return kind == RowKind::Scalars || (IsUniform() && IsDefinedScalar(uniform)); }

    TValue At(int k) const {
        switch (kind) {
            case RowKind::Uniform: return uniform;
            case RowKind::Scalars: return Scalar(component[0][k]);
            case RowKind::Vectors: return Vector(component[0][k], component[1][k], component[2][k]);
            case RowKind::Mixed: break;
        }
        return TValue{dimension[k], component[0][k], component[1][k], component[2][k], effective[k]};
    }
};

inline Row UniformRow(const TValue& v) {
    Row row;
    row.uniform = v;
    return row;
}

// Rows that point at storage; the kind says which arrays are valid.
inline Row StorageRow(RowKind kind, RowStorage* storage, bool owned) {
    Row row;
    row.kind = kind;
    for (int c = 0; c < 3; ++c) row.component[c] = storage->component[c];
    row.dimension = storage->dimension;
    row.effective = storage->effective;
    row.owned = owned ? storage : nullptr;
    return row;
}

// Another view of the same arrays that does not own them.
inline Row Borrowed(Row row) {
    row.owned = nullptr;
    return row;
}

inline Row ScalarSourceRow(const Real* values) {
    Row row;
    row.kind = RowKind::Scalars;
    row.component[0] = values;
    row.stable = true;
    return row;
}

// Storage for rows, kept between evaluations so that a batch allocates nothing
// once the pool has grown to the depth its formulas need. The pool is capped:
// a formula that would need more falls back to evaluating one value at a time.
class RowPool {
public:
    static constexpr int kMaxRows = 160;

    RowPool() { free_.reserve(kMaxRows); }

    // nullptr when the cap is reached.
    RowStorage* Acquire() {
        if (!free_.empty()) {
            RowStorage* s = free_.back();
            free_.pop_back();
            return s;
        }
        if (static_cast<int>(all_.size()) >= kMaxRows) return nullptr;
        all_.push_back(std::make_unique<RowStorage>());
        return all_.back().get();
    }
    void Release(RowStorage* s) {
        if (s != nullptr) free_.push_back(s);
    }
    void Release(const Row& row) { Release(row.owned); }


private:
    std::vector<std::unique_ptr<RowStorage>> all_;
    std::vector<RowStorage*> free_;
};

}  // namespace vortan::detail
