/*
 * Passes a unit model's body renderer to its recolourer and blinker, once per unit.
 */
#include "game/round/board/UnitRenderers.h"

namespace gumbrawl {

void UnitRenderers::Awake() { Init(); }

void UnitRenderers::Init() {
    if (isInit) return;
    isInit = true;
    engine::MeshRenderer* body = _body.Get();
    if (_recolorer) _recolorer->Initialize(body);
    // Read after the recolourer's Initialize, so the list holds whatever materials the body has
    // then.
    if (body) _originalMaterials = body->drawMaterials();  // into the room made with the unit
    else _originalMaterials.clear();
    if (_blinker) _blinker->Initialize(body);
}

void UnitRenderers::SetupForIconsEditor() {
    if (_recolorer) _recolorer->Initialize(_body.Get());
}

}  // namespace gumbrawl
