#pragma once
// Everything that outlives the app process: level progress, streak, gold,
// profile, card progress, lineup and the four chest slots with the running
// chest timer. Held by SaveController for the whole run; other code changes
// it in place and asks SaveController for a save.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/core/CardProgressData.h"
#include "game/core/ChestConfiguration.h"
#include "game/core/GlobalConsts.h"

namespace gumbrawl {

enum class EnumPlayerIcons : int32_t { Bald = 0, Headphones = 1, PinkHair = 2 };

class SaveGame {
public:
    static constexpr int chestSlotsCount = GlobalConsts::slotsPlayerChests;
    // The longest profile name in characters (code points): the name field's
    // limit, and what a longer name read from a file is cut to.
    static constexpr size_t kProfileNameMaxLength = 16;

    int32_t lastCompletedLevel = -1;
    std::vector<int32_t> levelSequence;
    int32_t attempts = 0;
    int32_t winCombo = 0;
    int32_t gold = 500;
    std::string profileName = "USERNAME";
    EnumPlayerIcons profileIcon = EnumPlayerIcons::Bald;
    CardProgressTable cardProgresses;
    std::array<UnitClass, GlobalConsts::slotsPlayerBlorbTypes> classesInSlots = classesInSlotsDefault();
    std::array<std::optional<ChestConfiguration>, chestSlotsCount> chests;
    std::array<std::string, chestSlotsCount> chestsJsons;
    int32_t chestSlotOpening = -1;
    int64_t timeChestStarted = 0;

    // A record with every new-game value (five owned classes, default lineup).
    static SaveGame NewGame();
    static std::array<UnitClass, GlobalConsts::slotsPlayerBlorbTypes> classesInSlotsDefault();
    void SetDefaultClasses() { classesInSlots = classesInSlotsDefault(); }
    void SetDefaultProgress();

    // First empty slot gets the chest; with all four full the chest is lost.
    void AddChest(const ChestConfiguration& chest);
    void RemoveChest(int index);  // outside 0..3 changes nothing
    int FindNonEmptyChestIndex() const;

    // The file text; refreshes chestsJsons from chests first.
    std::string ToJSON();
    // Throws SaveFormatError for text that is not a save at all. Missing members
    // take new-game values; bad values are repaired and described in `repairs`.
    static SaveGame FromJSON(const std::string& json, std::vector<std::string>* repairs = nullptr);

    // Puts an owned class into every lineup slot whose class fails `usable`
    // (no card progress, or whatever the caller adds): first an owned usable
    // class not yet in the lineup, else a default class, given new-game card
    // progress. Returns one line per changed slot.
    std::vector<std::string> RepairLineup(const std::function<bool(UnitClass)>& usable);

    bool operator==(const SaveGame&) const = default;
};

}  // namespace gumbrawl
