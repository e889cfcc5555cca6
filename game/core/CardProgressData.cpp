/*
 * Keeps card progress in a plain vector searched from the front, which preserves insertion order.
 * Only operator[] adds entries, and it looks first, so each class appears once.
 */
#include "game/core/CardProgressData.h"

#include <algorithm>

namespace gumbrawl {

CardProgressData* CardProgressTable::Find(UnitClass c) {
    for (auto& e : _entries)
        if (e.first == c) return &e.second;
    return nullptr;
}

const CardProgressData* CardProgressTable::Find(UnitClass c) const {
    for (const auto& e : _entries)
        if (e.first == c) return &e.second;
    return nullptr;
}

// Adding may reallocate the vector, so references and pointers from earlier lookups don't survive
// it.
CardProgressData& CardProgressTable::operator[](UnitClass c) {
    if (CardProgressData* found = Find(c)) return *found;
    _entries.emplace_back(c, CardProgressData{});
    return _entries.back().second;
}

bool CardProgressTable::Remove(UnitClass c) {
    auto it = std::find_if(_entries.begin(), _entries.end(), [c](const Entry& e) { return e.first == c; });
    if (it == _entries.end()) return false;
    _entries.erase(it);
    return true;
}

}  // namespace gumbrawl
