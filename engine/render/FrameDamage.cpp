#include "engine/render/FrameDamage.h"

#include "engine/core/World.h"

namespace engine {

FrameDamage::FrameDamage(World& world) {
    // First in the render phase: the renderers report after this.
    world.AddFrameStep(FramePhase::Render, -3000, [this] { BeginFrame(); });
}

void FrameDamage::BeginFrame() {
    if (enabled && !_changed && !_heldBack) ++_skipped;
    // A held-back frame's fingerprints were never shown: the next frame is drawn.
    _changed = _forced || _heldBack;
    _forced = false;
    _heldBack = _holdNext;
    _holdNext = false;
}

void FrameDamage::Report(DamageSource source, uint64_t fingerprint) {
    uint64_t& last = _last[size_t(source)];
    if (last != fingerprint) _changed = true;
    last = fingerprint;
}

}  // namespace engine
