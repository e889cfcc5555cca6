#pragma once
// Flashes a unit's body white for a moment (a hit). Owns two property blocks:
// the renderer's own one captured at initialisation, and a white one; the
// flash is a routine on this component, so it ends with the model.
#include "engine/core/Awaitables.h"
#include "engine/render/Renderer.h"

namespace gumbrawl {

class BlinkRenderer : public engine::Behaviour {
public:
    BlinkRenderer();
    engine::Ref<engine::Renderer> _defaultRenderer;  // taken over on creation when set
    engine::Color color{1.0f};                       // kept for the editor; the flash is white
    float time = 0.1f;                               // seconds of game time

    // Takes the renderer, captures its property block and applies it back.
    void Initialize(engine::Renderer* renderer);
    // Starts a flash unless one is running or the object is inactive.
    void Blink();
    bool IsBlinking() const { return _blinkHurtCoroutine.IsValid() && !_blinkHurtCoroutine.IsDone(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine BlinkHurt();
    engine::RoutineHandle _blinkHurtCoroutine;
    engine::MaterialPropertyBlock _whiteProp;
    engine::MaterialPropertyBlock _defaultProp;
    bool _whiteOnRenderer = false;  // the blocks are traded during a flash
    engine::Ref<engine::Renderer> _renderer;
};

}  // namespace gumbrawl
