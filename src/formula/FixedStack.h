#pragma once

#include <memory>
#include <new>
#include <type_traits>

namespace vortan::detail {

// A stack of at most N trivially copyable values in storage that is left
// uninitialised until a value is pushed, so that creating one costs nothing.
template <class T, int N>
class FixedStack {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

public:
    FixedStack() {}
    FixedStack(const FixedStack&) = delete;
    FixedStack& operator=(const FixedStack&) = delete;

    int size() const { return size_; }
    bool empty() const { return size_ == 0; }
    bool full() const { return size_ == N; }

    // The caller checks full() first.
    T& push(const T& v) { return *std::construct_at(&slots_[size_++].value, v); }
    // The caller checks full() first. The new top is initialised from the
    // arguments in place, with no temporary to copy.
    template <class... Args>
    T& emplace(Args... args) {
        return *::new (&slots_[size_++].value) T{args...};
    }
    // The caller checks empty() first.
    T pop() { return slots_[--size_].value; }
    T& top() { return slots_[size_ - 1].value; }
    void drop(int count) { size_ -= count; }
    // Element i counted from the bottom.
    T* at(int i) { return &slots_[i].value; }

private:
    union Slot {
        Slot() {}
        T value;
    };
    Slot slots_[N];
    int size_ = 0;
};

}  // namespace vortan::detail
