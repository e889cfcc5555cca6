#pragma once
// The player's progress with one unit class, and the table of them in the
// order the entries were added (that order is kept through the save file).
#include <cstdint>
#include <utility>
#include <vector>

#include "game/core/UnitEnums.h"

namespace gumbrawl {

struct CardProgressData {
    bool isUnlocked = false;
    int32_t parts = 0;
    int32_t level = 0;
    bool isNew = false;
    bool operator==(const CardProgressData&) const = default;
};

// UnitClass -> CardProgressData, enumerated in insertion order.
class CardProgressTable {
public:
    using Entry = std::pair<UnitClass, CardProgressData>;
    CardProgressData* Find(UnitClass c);
    const CardProgressData* Find(UnitClass c) const;
    bool Contains(UnitClass c) const { return Find(c) != nullptr; }
    // The entry for c, added (empty) at the end when missing.
    CardProgressData& operator[](UnitClass c);
    bool Remove(UnitClass c);
    size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    auto begin() { return _entries.begin(); }
    auto end() { return _entries.end(); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }
    bool operator==(const CardProgressTable&) const = default;

private:
    std::vector<Entry> _entries;
};

}  // namespace gumbrawl
