#pragma once
// A small grid of rows (element [x, y] is element x of row y) that lives in
// data assets: the board's cells and a level's starting units. Reshaping
// keeps the elements that still fit; a negative size is refused.
#include <algorithm>
#include <functional>
#include <glm/vec2.hpp>
#include <stdexcept>
#include <vector>

#include "game/core/GenericRow.h"

namespace gumbrawl {

template <class T> class TwoDimensionalArraylike {
public:
    TwoDimensionalArraylike() = default;
    TwoDimensionalArraylike(int sizeX, int sizeY) { SetSize(sizeX, sizeY); }

    // Throws std::logic_error (nothing changes) for a negative size.
    void SetSize(int sizeX, int sizeY) {
        if (sizeX < 0 || sizeY < 0) throw std::logic_error("TwoDimensionalArraylike: negative size is not implemented");
        std::vector<GenericRow<T>> fresh;
        fresh.reserve(static_cast<size_t>(sizeY));
        for (int y = 0; y < sizeY; ++y) {
            GenericRow<T> row(sizeX);
            if (y < static_cast<int>(rows.size())) {
                const GenericRow<T>& old = rows[static_cast<size_t>(y)];
                const int keep = std::min(sizeX, old.Length());
                for (int x = 0; x < keep; ++x) row[x] = old[x];
            }
            fresh.push_back(std::move(row));
        }
        rows = std::move(fresh);
        size = {sizeX, sizeY};
    }

    T& operator()(int x, int y) { return rows.at(static_cast<size_t>(y))[x]; }
    const T& operator()(int x, int y) const { return rows.at(static_cast<size_t>(y))[x]; }

    glm::ivec2 Size() const { return size; }
    void SetSize(glm::ivec2 s) { SetSize(s.x, s.y); }
    int RowCount() const { return static_cast<int>(rows.size()); }
    const GenericRow<T>& Row(int y) const { return rows.at(static_cast<size_t>(y)); }

    // First match scanning row 0 first, each row from x = 0; T{} when none.
    T Find(const std::function<bool(const T&)>& predicate) const {
        for (const auto& row : rows)
            for (int x = 0; x < row.Length(); ++x)
                if (predicate(row[x])) return row[x];
        return T{};
    }
    std::vector<T> FindAll(const std::function<bool(const T&)>& predicate) const {
        std::vector<T> found;
        for (const auto& row : rows)
            for (int x = 0; x < row.Length(); ++x)
                if (predicate(row[x])) found.push_back(row[x]);
        return found;
    }

private:
    std::vector<GenericRow<T>> rows;
    glm::ivec2 size{0, 0};
};

}  // namespace gumbrawl
