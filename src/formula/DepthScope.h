#pragma once

namespace vortan {

// Counts one level of nesting for as long as it lives, so that every way out of a
// nested evaluation gives the level back.
class DepthScope {
public:
    explicit DepthScope(int& depth) : depth_(depth) { ++depth_; }
    ~DepthScope() { --depth_; }
    DepthScope(const DepthScope&) = delete;
    DepthScope& operator=(const DepthScope&) = delete;

private:
    int& depth_;
};

}  // namespace vortan
