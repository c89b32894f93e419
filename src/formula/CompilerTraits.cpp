/*
 * Builds, once and on first use, the per-code trait bits that the Is* tests read. The bits come
 * from the token sets of TokenTables. The table is a function-local static, so C++ initialises it
 * exactly once, even under concurrent first calls.
 */
#include "formula/CompilerInternal.h"

namespace vortan::compiler {

namespace {

void Mark(std::array<std::uint32_t, TTokenSet::kMax + 1>& traits, const TTokenSet& set, std::uint32_t trait) {
    for (int c = 0; c <= TTokenSet::kMax; ++c)
        if (set.InSet(c)) traits[static_cast<std::size_t>(c)] |= trait;
}

std::array<std::uint32_t, TTokenSet::kMax + 1> BuildTraits() {
    const TokenTables& t = Tokens();
    std::array<std::uint32_t, TTokenSet::kMax + 1> traits{};
    Mark(traits, t.constants, kTraitConstant);
    Mark(traits, t.classK, kTraitNamedValue);
    Mark(traits, t.classP, kTraitPoint);
    Mark(traits, t.classA, kTraitBinary);
    Mark(traits, t.classM, kTraitPostfix);
    Mark(traits, t.prefixFunctions, kTraitPrefix);
    Mark(traits, t.loops, kTraitLoop);
    Mark(traits, t.classG, kTraitMark);
    Mark(traits, t.classF, kTraitUserFunction);
    Mark(traits, t.classR, kTraitVariadic);
    Mark(traits, t.comparisons, kTraitComparison);
    Mark(traits, t.comparisonAndLogic, kTraitComparisonOrLogic);
    // Call functions are the union of these six sets, so a code in several of them is simply
    // marked more than once.
    for (const TTokenSet* set : {&t.plainOneArgument, &t.classQ, &t.classT, &t.classR, &t.loops, &t.classF})
        Mark(traits, *set, kTraitCall);
    // Derived from the bits set above, so every class must be marked before this loop runs.
    const std::uint32_t term = kTraitConstant | kTraitNamedValue | kTraitPoint | kTraitPrefix | kTraitPostfix |
                               kTraitLoop | kTraitMark;
    for (auto& bits : traits)
        if (bits & term) bits |= kTraitTerm;
    // Neither "^" nor "(" belongs to the classes above, yet both may continue an argument run.
    traits[tok::Pow] |= kTraitTerm;
    traits[tok::LParen] |= kTraitTerm;
    return traits;
}

}  // namespace

const std::array<std::uint32_t, TTokenSet::kMax + 1>& TokenTraits() {
    static const std::array<std::uint32_t, TTokenSet::kMax + 1> traits = BuildTraits();
    return traits;
}

}  // namespace vortan::compiler
