#include "game/round/board/DraggableSelfInit.h"

#include "game/round/board/UnitColoring.h"

namespace gumbrawl {

void DraggableSelfInit::Start() {
    if (auto* h = handler.Get()) h->AddDraggable(worldDraggable.Get(), worldDroppable.Get());
    // The recolourer takes unitClass and paints for `allegiance`.
    ColorUnitByAllegiance(gameObject(), nullptr, allegiance);
}

}  // namespace gumbrawl
