#pragma once
// A short list kept on the stack: the first N items live inline and only a
// longer list spills to the heap. Snapshots taken every frame (an object's
// handlers, its children) are almost always short, so they allocate nothing.
#include <array>
#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

template <class T, std::size_t N> class InlineList {
public:
    void push_back(T value) {
        if (_count < N) _inline[_count] = std::move(value);
        else _spill.push_back(std::move(value));
        ++_count;
    }
    template <class... A> void emplace_back(A&&... args) { push_back(T(std::forward<A>(args)...)); }
    std::size_t size() const { return _count; }
    bool empty() const { return _count == 0; }
    T& operator[](std::size_t i) { return i < N ? _inline[i] : _spill[i - N]; }
    const T& operator[](std::size_t i) const { return i < N ? _inline[i] : _spill[i - N]; }

    // Visits every item in order.
    template <class F> void ForEach(F&& fn) {
        for (std::size_t i = 0; i < _count; ++i) fn((*this)[i]);
    }

private:
    std::array<T, N> _inline {};
    std::vector<T> _spill;
    std::size_t _count = 0;
};

}  // namespace engine
