/*
 * Holds a board unit's definition, star table and level, and derives its stats from them. SetData
 * stores the first two and SetLevel does the computing, fetching the table through StarBonus and
 * passing the level on to the visual. IsMergable is the equality test that hover feedback and the
 * merge manager share.
 */
#include "game/round/board/UnitOnBoard.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/reflection/Reflection.h"
#include "game/core/BlorbCollectionController.h"
#include "game/core/GlobalConsts.h"
#include "game/round/board/MergeVisual.h"
#include "game/round/board/UnitColoring.h"
#include "game/round/board/UnitDraggable.h"
#include "game/round/board/UnitDroppable.h"

namespace gumbrawl {

UnitDraggable* UnitOnBoard::Draggable() const { return _draggable.Get(); }
UnitDroppable* UnitOnBoard::Droppable() const { return _droppable.Get(); }
MergeVisual* UnitOnBoard::Visual() const { return _visual.Get(); }

void UnitOnBoard::Awake() {
    if (!_draggable) _draggable = gameObject()->GetComponent<UnitDraggable>();
    if (!_droppable) _droppable = gameObject()->GetComponent<UnitDroppable>();
    if (!_visual) _visual = gameObject()->GetComponentInChildren<MergeVisual>(true);
}

void UnitOnBoard::Start() {
    if (isSelfInit) ColorUnitByAllegiance(gameObject(), _unitData, AllegianceType::PLAYER);
}

std::shared_ptr<const gumbrawl::StarBonus> UnitOnBoard::StarBonus() {
    // A table already set wins over the database. One found there is kept until SetData replaces
    // it; passing null to SetData makes the next call look it up again.
    if (_starsData) return _starsData;
    if (!_unitData) return nullptr;
    const UnitMetadata* meta = BlorbCollectionController::Database().Find(_unitData->GetUnitClass());
    if (meta) _starsData = meta->starMulti;
    return _starsData;
}

void UnitOnBoard::SetData(std::shared_ptr<const gumbrawl::UnitData> unitData,
                          std::shared_ptr<const gumbrawl::StarBonus> starBonus, bool isUpdateStats) {
    _unitData = std::move(unitData);
    _starsData = std::move(starBonus);
    // Without isUpdateStats the old stats stay in place until the next SetLevel.
    if (isUpdateStats) SetLevel(_level);
}

void UnitOnBoard::SetLevel(int level) {
    // Out-of-range levels are pulled in, not refused: 0 becomes 1.
    _level = std::clamp(level, 1, GlobalConsts::unitMaxStar);
    if (_unitData) {
        auto table = StarBonus();
        // With no star table the unit keeps its definition's base stats at every level.
        _stats = table ? _unitData->GetUnitStats() * table->ForStar(_level) : _unitData->GetUnitStats();
    }
    // The visual counts from zero, so level 1 is sent as 0.
    if (_visual) _visual->SetLevel(_level - 1);
}

bool UnitOnBoard::IsMergable(const engine::Component* target) const {
    if (!_unitData || !target || !target->gameObject()) return false;
    const UnitOnBoard* other = dynamic_cast<const UnitOnBoard*>(target);
    if (!other) other = target->gameObject()->GetComponent<UnitOnBoard>();
    // Definitions are compared by pointer, so two separate objects with equal contents don't
    // match.
    return other && other->_level == _level && other->_unitData == _unitData;
}

}  // namespace gumbrawl

namespace gumbrawl {
namespace {

// The developer inspector's view of a board unit: class and star level.
void DescribeUnitOnBoard(UnitOnBoard& u, engine::FieldList& out) {
    // Edits go through SetLevel, so a typed level is clamped and the stats follow.
    out.Text("class", [&u] { return std::string(u.UnitData() ? ToString(u.UnitData()->GetUnitClass()) : "-"); })
        .Int(
            "starLevel", [&u] { return u.Level(); }, [&u](int v) { u.SetLevel(v); });
}
REFLECT_COMPONENT(UnitOnBoard, DescribeUnitOnBoard);

}  // namespace
}  // namespace gumbrawl
