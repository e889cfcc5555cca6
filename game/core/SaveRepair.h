#pragma once
// Checks a loaded save against the unit catalogue (card levels past a class's
// list, lineup classes the player does not own) and repairs what it can.
// Called by SaveController on its first frame, once the catalogue is up.
#include <string>
#include <vector>

namespace gumbrawl {

class SaveGame;
struct UnitDatabase;

// Returns one line per repaired or reported inconsistency.
std::vector<std::string> RepairAgainstDatabase(SaveGame& save, const UnitDatabase& database);
// Runs the check above against BlorbCollectionController's database, if any, and logs the lines.
void RepairAgainstCatalogue(SaveGame& save);

}  // namespace gumbrawl
