#pragma once
// What the board's pieces ask of the round they play in: the materials a unit
// wears for each side and the lineup's units of this round. The round
// controller stands above the board, so the board reaches it through this
// seam; the round installs the link in force (RoundControllerLinks).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/core/UnitAssets.h"
#include "game/core/UnitEnums.h"

namespace gumbrawl {

class RoundForBoard {
public:
    using MaterialId = std::string;  // render material asset id
    using UnitMaterialTable = std::map<AllegianceType, MaterialId>;
    using UnitDataRef = std::shared_ptr<const UnitData>;

    virtual ~RoundForBoard() = default;
    // Writes the side -> material table of `unitData` into `table`; false
    // (table untouched) when no round is running.
    virtual bool FillUnitMaterialData(const UnitDataRef& unitData, UnitMaterialTable& table) const = 0;
    // The player material of each lineup slot; empty when no round is running.
    virtual std::vector<MaterialId> UnitMats() const = 0;
    // This round's lineup units (valid during the call); null when no round is running.
    virtual const std::vector<UnitDataRef>* AvailableUnits() const = 0;

    // The link in force, or null before the round installs one.
    static RoundForBoard* Current() { return Slot().get(); }
    static void Install(std::shared_ptr<RoundForBoard> round) { Slot() = std::move(round); }

private:
    static std::shared_ptr<RoundForBoard>& Slot() {
        static std::shared_ptr<RoundForBoard> slot;
        return slot;
    }
};

}  // namespace gumbrawl
