#pragma once
// One row of the grid container: a plain array of elements. Converting a row
// to an array hands out the row's own storage, so writes through it show.
#include <cstddef>
#include <vector>

namespace gumbrawl {

template <class T> class GenericRow {
public:
    GenericRow() = default;
    explicit GenericRow(int size) : elements(static_cast<size_t>(size < 0 ? 0 : size)) {}
    GenericRow(const std::vector<T>& array) : elements(array) {}  // a copy

    T& operator[](int i) { return elements.at(static_cast<size_t>(i)); }
    const T& operator[](int i) const { return elements.at(static_cast<size_t>(i)); }
    int Length() const { return static_cast<int>(elements.size()); }

    operator std::vector<T>&() { return elements; }  // the row's own array, no copy
    std::vector<T>& AsArray() { return elements; }
    const std::vector<T>& AsArray() const { return elements; }

private:
    std::vector<T> elements;
};

}  // namespace gumbrawl
