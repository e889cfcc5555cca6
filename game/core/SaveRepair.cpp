/*
 * Fits a loaded save to the unit catalogue and reports what it changed or could not fix. Card
 * levels are clamped first, then the lineup is repaired with a stricter test than at load: a class
 * must also have card levels in the catalogue. Progress granted by that repair starts at level 0,
 * which is valid for any such class.
 */
#include "game/core/SaveRepair.h"

#include "engine/core/Log.h"
#include "game/core/BlorbCollectionController.h"
#include "game/core/SaveGame.h"

namespace gumbrawl {

std::vector<std::string> RepairAgainstDatabase(SaveGame& save, const UnitDatabase& database) {
    std::vector<std::string> lines;
    for (auto& [cls, progress] : save.cardProgresses) {
        const UnitMetadata* meta = database.Find(cls);
        // The entry itself is kept; only a line is added.
        if (!meta || meta->CardLevels().empty()) {
            lines.push_back("card progress of " + std::string(ToString(cls)) + " has no unit data in the catalogue");
            continue;
        }
        // Levels count from 0: with 5 card levels the last is 4, so 7 becomes 4 and -1 becomes 0.
        const int last = static_cast<int>(meta->CardLevels().size()) - 1;
        if (progress.level > last || progress.level < 0) {
            lines.push_back("card level " + std::to_string(progress.level) + " of " + std::string(ToString(cls)) +
                            " is past its " + std::to_string(last + 1) + " card levels; set to " +
                            std::to_string(progress.level < 0 ? 0 : last));
            progress.level = progress.level < 0 ? 0 : last;
        }
    }
    const auto playable = [&](UnitClass c) {
        const UnitMetadata* meta = database.Find(c);
        return meta && !meta->CardLevels().empty();
    };
    for (auto& line : save.RepairLineup(playable)) lines.push_back(std::move(line));
    for (size_t slot = 0; slot < save.classesInSlots.size(); ++slot) {
        const UnitClass cls = save.classesInSlots[slot];
        // Catches slots RepairLineup left unchanged because it found no replacement.
        if (!save.cardProgresses.Contains(cls) || !playable(cls))
            lines.push_back("lineup slot " + std::to_string(slot) + " holds " + std::string(ToString(cls)) +
                            ", which cannot be played, and no other class is left to put there");
    }
    return lines;
}

void RepairAgainstCatalogue(SaveGame& save) {
    auto* collection = BlorbCollectionController::Instance();
    // Without a collection or its database the save stays as loaded.
    if (!collection || !collection->_dataBase) return;
    for (const auto& line : RepairAgainstDatabase(save, *collection->_dataBase))
        engine::LogWarning("SaveController: save inconsistent with the catalogue: {}", line);
}

}  // namespace gumbrawl
