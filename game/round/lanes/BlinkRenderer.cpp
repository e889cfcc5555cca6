#include "game/round/lanes/BlinkRenderer.h"

#include "engine/core/GameObject.h"

namespace gumbrawl {

void BlinkRenderer::Awake() {
    if (_defaultRenderer) Initialize(_defaultRenderer.Get());
}

void BlinkRenderer::Initialize(engine::Renderer* renderer) {
    _renderer = renderer;
    if (!renderer) return;
    renderer->GetPropertyBlock(_defaultProp);
    _whiteProp = engine::MaterialPropertyBlock{};
    const engine::Color white(1.0f);
    _whiteProp.SetColor("_StartColor", white);
    _whiteProp.SetColor("_EndColor", white);
    _whiteProp.SetColor("_FresnelColor", white);
    renderer->SetPropertyBlock(_defaultProp);
}

void BlinkRenderer::OnEnable() {
    if (_renderer) _renderer->SetPropertyBlock(_defaultProp);
}

void BlinkRenderer::OnDisable() {
    // A flash cut short (the routine stops with the object) takes the white block back.
    if (_whiteOnRenderer && _renderer) _renderer->SwapPropertyBlock(_whiteProp);
    _whiteOnRenderer = false;
    _blinkHurtCoroutine = {};
}

void BlinkRenderer::Blink() {
    if (IsBlinking() || !gameObject()->activeInHierarchy() || !_renderer) return;
    _blinkHurtCoroutine = StartRoutine(BlinkHurt());
}

// The white block and the renderer's own trade places for the flash and back,
// so a hit copies no property block.
engine::Routine BlinkRenderer::BlinkHurt() {
    _renderer->SwapPropertyBlock(_whiteProp);
    _whiteOnRenderer = true;
    co_await engine::WaitForSeconds(time);
    if (_renderer && _whiteOnRenderer) _renderer->SwapPropertyBlock(_whiteProp);
    _whiteOnRenderer = false;
}

}  // namespace gumbrawl
