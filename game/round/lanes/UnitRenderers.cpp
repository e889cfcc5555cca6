/*
 * Hands a unit's body renderer to its recolorer and blinker, once.
 */
#include "game/round/lanes/UnitRenderers.h"

namespace gumbrawl {

void UnitRenderers::Awake() { Init(); }

void UnitRenderers::Init() {
    if (isInit) return;
    isInit = true;
    engine::MeshRenderer* body = _body.Get();
    if (_recolorer) _recolorer->Initialize(body);
    // Taken after the recolorer and before the blinker, so the order decides which materials are
    // kept; no body gives an empty list.
    _originalMaterials = body ? body->drawMaterials() : std::vector<engine::MaterialPtr>{};
    if (_blinker) _blinker->Initialize(body);
}

void UnitRenderers::SetupForIconsEditor() {
    if (_recolorer) _recolorer->Initialize(_body.Get());
}

}  // namespace gumbrawl
