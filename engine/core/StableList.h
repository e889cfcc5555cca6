#pragma once
// A list whose items never move while it grows (blocks of a few items; an
// item's address holds until it is erased), and whose blocks are kept when
// items go: an event that gains and loses a handler per unit stops
// allocating once it has held its busiest count. Items beyond size() are
// default values.
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <class T, std::size_t Block = 4> class StableList {
public:
    // The first block is made with the list (with the object that owns it,
    // which may be built ahead of play), not on the first push.
    StableList() { _blocks.push_back(std::make_unique<T[]>(Block)); }
    std::size_t size() const { return _size; }
    // Items the blocks made so far hold.
    std::size_t capacity() const { return _blocks.size() * Block; }
    bool empty() const { return _size == 0; }
    T& operator[](std::size_t i) { return _blocks[i / Block][i % Block]; }
    const T& operator[](std::size_t i) const { return _blocks[i / Block][i % Block]; }
    T& back() { return (*this)[_size - 1]; }

    // Makes blocks for `count` items, so that pushes up to it allocate nothing.
    void reserve(std::size_t count) {
        while (capacity() < count) _blocks.push_back(std::make_unique<T[]>(Block));
    }

    void push_back(T value) {
        if (_size == capacity()) _blocks.push_back(std::make_unique<T[]>(Block));
        (*this)[_size] = std::move(value);
        ++_size;
    }

    // Erases the items `dead` picks, keeping the order of the rest; returns how many went.
    template <class Pred> std::size_t erase_if(Pred dead) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < _size; ++i) {
            if (dead((*this)[i])) continue;
            if (kept != i) (*this)[kept] = std::move((*this)[i]);
            ++kept;
        }
        const std::size_t gone = _size - kept;
        for (std::size_t i = kept; i < _size; ++i) (*this)[i] = T{};  // lets go of what they held
        _size = kept;
        return gone;
    }

private:
    std::vector<std::unique_ptr<T[]>> _blocks;
    std::size_t _size = 0;
};

}  // namespace engine
