// Fuzz target: the save loader. Text that is no save is refused with a
// SaveFormatError; any other text reads as a usable record (owned, distinct
// lineup classes; chest indices inside the slots) that writes back the same.
#include <set>

#include "FuzzCheck.h"
#include "game/core/SaveGame.h"
#include "game/core/SaveJson.h"
#include "tests/game/support/SaveRoundTrip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace gumbrawl;
    SaveGame s;
    try {
        s = SaveGame::FromJSON(fuzz::Text(data, size));
    } catch (const SaveFormatError&) {
        return 0;
    }
    const std::set<UnitClass> lineup(s.classesInSlots.begin(), s.classesInSlots.end());
    if (lineup.size() != s.classesInSlots.size()) fuzz::Broken("the lineup repeats a class");
    for (UnitClass c : lineup)
        if (!IsKnownUnitClass(c) || !s.cardProgresses.Contains(c)) fuzz::Broken("the lineup holds a class not owned");
    for (const auto& [cls, progress] : s.cardProgresses)
        if (!IsKnownUnitClass(cls) || progress.level < 0 || progress.parts < 0) fuzz::Broken("bad card progress");
    if (s.chestSlotOpening < -1 || s.chestSlotOpening >= SaveGame::chestSlotsCount ||
        (s.chestSlotOpening >= 0 && !s.chests[static_cast<size_t>(s.chestSlotOpening)]))
        fuzz::Broken("the opening chest slot is not a chest");
    if (s.gold < 0) fuzz::Broken("negative gold");
    if (const auto problem = testing_support::WriteBackProblem(s)) fuzz::Broken(*problem);
    return 0;
}
