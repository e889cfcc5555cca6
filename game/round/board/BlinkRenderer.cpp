#include "game/round/board/BlinkRenderer.h"

#include <iterator>

#include "engine/core/GameObject.h"

namespace gumbrawl {

void BlinkRenderer::Awake() {
    if (_defaultRenderer) Initialize(_defaultRenderer.Get());
}

namespace {

constexpr const char* kWhiteColors[] = {"_StartColor", "_EndColor", "_FresnelColor"};

void MakeWhite(engine::MaterialPropertyBlock& block) {
    block = engine::MaterialPropertyBlock{};
    for (const char* name : kWhiteColors) block.SetColor(name, engine::Color(1.0f));
}

bool IsWhite(const engine::MaterialPropertyBlock& block) {
    const engine::ShaderProperties& p = block.props;
    if (!p.floats.empty() || !p.ints.empty() || !p.textures.empty() || p.colors.size() != std::size(kWhiteColors))
        return false;
    for (const char* name : kWhiteColors) {
        auto it = p.colors.find(name);
        if (it == p.colors.end() || it->second != engine::Color(1.0f)) return false;
    }
    return true;
}

}  // namespace

// The white block is made with the unit (units are built ahead of play), so
// initialising a spawned unit's flash allocates nothing.
BlinkRenderer::BlinkRenderer() { MakeWhite(_whiteProp); }

void BlinkRenderer::Initialize(engine::Renderer* renderer) {
    _renderer = renderer;
    if (!renderer) return;
    renderer->GetPropertyBlock(_defaultProp);
    if (!IsWhite(_whiteProp)) MakeWhite(_whiteProp);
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
