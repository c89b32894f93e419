/*
 * Checks that compiled execution code leaves exactly one operand, by replaying it on a counter
 * instead of values. Simulate adds what each token pushes and removes what it pops, reading the
 * argument count of variadic functions from the constant just before them. CheckOperandBalance
 * then pops the final result and reports an underflow or a surplus.
 */
#include <algorithm>

#include "formula/CompilerInternal.h"

namespace vortan::compiler {

namespace {

// Arguments that a variadic function takes for the count it is given.
long ArgumentsTaken(int function, long count) {
    switch (function) {
        // Example: Mid given 3 arguments takes 2, given 4 or more takes 4.
        case tok::Mid: return count < 4 ? 2 : 4;
        case tok::Ptan: return count < 3 ? 2 : 3;
        case tok::Icentr:
        case tok::Ccentr:
        case tok::PerpLen:
        case tok::PerpFoot: return count < 4 ? 3 : 4;
        case tok::Symmetry: return std::clamp(count, 2L, 4L);
        case tok::Intr:
        case tok::IntrP: return std::clamp(count, 4L, 6L);
        case tok::Hcentr: return 3;
        case tok::Solut4: return count < 6 ? 5 : 6;
        case tok::Lnrmap:
        case tok::Invmap: return 4;
        default: return count;
    }
}

// The argument count that precedes a variadic function: a constant, 0 otherwise.
long CountBefore(const std::u16string& exec, std::size_t i, const TConstValueList& values) {
    // No constant before the function, or a count that is undefined, not an integer or negative,
    // gives 0.
    if (i == 0 || !IsConstant(exec[i - 1])) return 0;
    const TValue& v = values[static_cast<std::size_t>(ConstNumber(exec[i - 1]) + 1)];
    long long n = 0;
    return v.effective && RoundedInteger(v.value, n) ? static_cast<long>(std::max(0LL, n)) : 0;
}

class CountingStack {
public:
    void Push() { ++depth_; }
    void Pop(long k) {
        // An underflow stays flagged and empties the stack, so later pops and pushes continue from
        // zero.
        if (depth_ < k) {
            underflow_ = true;
            depth_ = 0;
        } else {
            depth_ -= k;
        }
    }
    long Depth() const { return depth_; }
    bool Underflow() const { return underflow_; }

private:
    long depth_ = 0;
    bool underflow_ = false;
};

void Simulate(const std::u16string& exec, std::size_t i, const TConstValueList& values, CountingStack& stack) {
    const int c = exec[i];
    const char cls = TokenClass(c);
    if (IsConstant(c) || cls == 'k' || cls == 'p') {
        stack.Push();
        return;
    }
    // These pop three operands and push nothing; Cof and Sol below pop one.
    if (c == tok::Sum || c == tok::Product || c == tok::Intgr) return stack.Pop(3);
    if (c == tok::Cof || c == tok::Sol) return stack.Pop(1);
    long pops = 0;
    switch (cls) {
        case 'n':
        case 'o':
        case 'm':
        case 'Z': pops = 1; break;
        case 'a':
        case 'q': pops = 2; break;
        case 't': pops = 3; break;
        case 'f': pops = 5; break;
        // The count constant itself is popped too: Mid after the constant 2 pops 1 + 2 = 3 and
        // pushes its result.
        case 'r': pops = 1 + ArgumentsTaken(c, CountBefore(exec, i, values)); break;
        // Tokens of other classes leave the depth unchanged.
        default: return;
    }
    stack.Pop(pops);
    stack.Push();
}

}  // namespace

void CheckOperandBalance(const std::u16string& exec, const TConstValueList& values, bool& underflow,
                         bool& leftover) {
    CountingStack stack;
    for (std::size_t i = 0; i < exec.size(); ++i) Simulate(exec, i, values, stack);
    // Removes the formula's result; an empty stack here sets underflow, and anything still left
    // sets leftover.
    stack.Pop(1);
    underflow = stack.Underflow();
    leftover = stack.Depth() > 0;
}

}  // namespace vortan::compiler
