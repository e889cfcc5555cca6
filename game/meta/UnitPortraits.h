#pragma once
// The class portraits of the card faces: each class's model, neutral-skinned
// in a fixed pose, drawn once into a small texture with a see-through
// background. A service of the world (world.Service<UnitPortraits>()); a
// picture is drawn on its first request, at the start of that frame's render
// step, so asking costs nothing until a card shows the class.
#include <chrono>
#include <map>
#include <memory>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"
#include "game/core/UnitEnums.h"

namespace engine {
class World;
}

namespace gumbrawl {

// Layer that only the portrait camera draws.
inline constexpr int kUnitPortraitLayer = 13;

class UnitPortraits {
public:
    static constexpr int kPortraitPixels = 192;  // square

    explicit UnitPortraits(engine::World& world);
    // The portrait service of the current world.
    static UnitPortraits& Current();

    // A sprite for engine::Image showing the class's model (the texture is
    // ready now, the picture is in it before this frame's interface draws).
    // Empty (no texture) headless, in a world without GL, or for a class
    // without metadata or model: callers then draw their own flat face.
    engine::Sprite Portrait(UnitClass unitClass);
    // The texture behind a portrait; none before it was asked for, and headless.
    std::shared_ptr<engine::RenderTexture> PortraitTexture(UnitClass unitClass) const;

    // What drawing the portraits has cost so far (start-up budget).
    int drawnCount() const { return _drawn; }
    double drawMilliseconds() const { return _drawTime.count(); }

private:
    void DrawPending();  // render step, before the cameras
    void Draw(UnitClass unitClass, const std::shared_ptr<engine::RenderTexture>& target);

    engine::World& _world;
    std::map<UnitClass, std::shared_ptr<engine::RenderTexture>> _textures;
    std::vector<UnitClass> _pending;
    int _drawn = 0;
    std::chrono::duration<double, std::milli> _drawTime{0};
};

}  // namespace gumbrawl
