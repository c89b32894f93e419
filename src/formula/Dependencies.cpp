/*
 * Answers two questions about references between formulas. The first is whether following point
 * figures and user functions from a formula leads back to one still being followed; this is a
 * circular reference, reported as an error. The second is whether a formula uses a given token
 * code, directly or through what it refers to. NodeOf maps each referenced formula to a node
 * number, and FormulaOf fetches that formula from the FormulaEnvironment. ReferenceWalker does
 * both walks; its visited set lasts as long as the walker, so FormulasDependOn visits each
 * referenced formula at most once over the whole list.
 */
#include <array>

#include "formula/CompilerInternal.h"

namespace vortan {

namespace {

// The formulas that others refer to: 22 point figures, 8 user functions and the base point.
constexpr int kPointNodes = 22;
constexpr int kFunctionNodes = 8;
// Node layout: 1-22 are point figures, 23-30 are user functions 1-8 and 31 is the base point;
// kNodeCount of 32 sizes the per-node arrays.
constexpr int kBasePointNode = kPointNodes + kFunctionNodes + 1;
constexpr int kNodeCount = kBasePointNode + 1;  // node 0 unused

int NodeOf(int code) {
    if (PointNumber(code) > 0) return PointNumber(code);
    if (UserFunctionNumber(code) > 0) return kPointNodes + UserFunctionNumber(code);
    // Codes that are neither a point, a user function nor baseP map to node 0; neither walker ever
    // asks for such a node.
    return code == tok::BaseP ? kBasePointNode : 0;
}

const TVortanfunction* FormulaOf(int node, const FormulaEnvironment& env) {
    if (node <= kPointNodes) return env.PointFormula(node);
    // For example, node 25 is user function 3, and any node from 31 up is the base point.
    if (node < kBasePointNode) return env.UserFunction(node - kPointNodes);
    return env.BasePointFormula();
}

// The display string up to unrecognised text, which is plain characters, not tokens.
std::u16string_view RecognisedTokens(const std::u16string& disp) {
    // With no Error token, find gives npos and substr keeps the whole string.
    const std::size_t error = disp.find(static_cast<char16_t>(tok::Error));
    return std::u16string_view(disp).substr(0, error);
}

// Walks the formulas a formula refers to. References are followed through the
// executable form for circularity and through both token strings for
// dependencies; every formula is visited once, so that neither shared
// references nor cycles make the walk explode.
class ReferenceWalker {
public:
    explicit ReferenceWalker(const FormulaEnvironment& env) : env_(env) {}

    bool DependsOn(int code, const TVortanfunction& F) {
        // For a code in the local ranges the walk does not enter user functions, though points and
        // the base point are still followed.
        const bool throughFunctions = !IsLocalVariable(code);
        // The vector is used as a stack; the order of the visits does not matter for a yes or no
        // answer.
        std::vector<const TVortanfunction*> queue{&F};
        while (!queue.empty()) {
            const TVortanfunction* f = queue.back();
            queue.pop_back();
            const std::u16string_view disp = RecognisedTokens(f->DispType);
            if (f->ExecType.find(static_cast<char16_t>(code)) != std::u16string::npos ||
                disp.find(static_cast<char16_t>(code)) != std::u16string_view::npos)
                return true;
            QueueReferences(f->ExecType, throughFunctions, queue);
            QueueReferences(disp, throughFunctions, queue);
        }
        return false;
    }

    // True when following references from F comes back to a formula still being followed.
    bool HasCycle(const TVortanfunction& F) {
        struct Frame {
            int node;
            std::size_t next;
        };
        std::vector<Frame> stack;
        // A node in state 2 is never entered again, so each formula's references are scanned at
        // most once per call.
        std::array<int, kNodeCount> state{};  // 0 unvisited, 1 being followed, 2 done
        auto enter = [&](int node) -> bool {
            // Meeting a node that is still on the stack closes a cycle.
            if (state[node] == 1) return true;
            // A node with no formula stays 0 and is skipped each time it is met.
            if (state[node] == 0 && FormulaOf(node, env_)) {
                state[node] = 1;
                stack.push_back({node, 0});
            }
            return false;
        };
        // F has no node of its own: its references seed the stack, and a cycle is found only when
        // some referenced formula leads back to a node still on the stack.
        for (char16_t c : F.ExecType)
            if (Referenced(c) && enter(NodeOf(c))) return true;
        while (!stack.empty()) {
            // top is fetched again on each pass because enter can push and move the stack's
            // storage.
            Frame& top = stack.back();
            const std::u16string& exec = FormulaOf(top.node, env_)->ExecType;
            if (top.next >= exec.size()) {
                // All references of this node are scanned, so it is finished and popped.
                state[top.node] = 2;
                stack.pop_back();
                continue;
            }
            const int c = exec[top.next++];
            if (Referenced(c) && enter(NodeOf(c))) return true;
        }
        return false;
    }

private:
    static bool IsLocalVariable(int code) {
        return (code >= tok::W && code <= tok::Y) || (code >= tok::PointX && code <= tok::PointW);
    }
    static bool Referenced(int c) { return PointNumber(c) > 0 || UserFunctionNumber(c) > 0; }

    void Queue(int node, std::vector<const TVortanfunction*>& queue) {
        // A node is queued only once per walker, even across several DependsOn calls.
        if (visited_[static_cast<std::size_t>(node)]) return;
        visited_[static_cast<std::size_t>(node)] = true;
        if (const TVortanfunction* f = FormulaOf(node, env_)) queue.push_back(f);
    }

    void QueueReferences(std::u16string_view codes, bool throughFunctions, std::vector<const TVortanfunction*>& queue) {
        for (char16_t c : codes) {
            if (c == tok::PointFn) {
                // A point chosen by number can be any of the 22 figures, so all of them are
                // queued.
                for (int p = 1; p <= kPointNodes; ++p) Queue(p, queue);
            } else if (PointNumber(c) > 0 || c == tok::BaseP || (throughFunctions && UserFunctionNumber(c) > 0)) {
                Queue(NodeOf(c), queue);
            }
        }
    }

    const FormulaEnvironment& env_;
    std::array<bool, kNodeCount> visited_{};
};

}  // namespace

bool CheckCircularReference(const TVortanfunction& F, const FormulaEnvironment& env, MessageSink& messages) {
    if (!ReferenceWalker(env).HasCycle(F)) return false;
    messages.ShowMessage(CompileErrorMessage(CompileError::CircularReference), MessageKind::Error);
    return true;
}

bool DependsOn(int Code, const TVortanfunction& F, const FormulaEnvironment& env) {
    return ReferenceWalker(env).DependsOn(Code, F);
}

bool FormulasDependOn(int Code, const std::vector<const TVortanfunction*>& formulas, const FormulaEnvironment& env) {
    ReferenceWalker walker(env);
    for (const TVortanfunction* f : formulas)
        if (f && walker.DependsOn(Code, *f)) return true;
    return false;
}

}  // namespace vortan
