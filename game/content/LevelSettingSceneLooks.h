#pragma once
// What makes a level setting a place: its sky (a gradient backdrop that
// follows the camera; stars and a moon at night), its ground with the field
// running to the enemy, the lanes' paths with borders, and the props of
// primitives that frame the lanes (trees, candy, crates and water, lamps).
// Called by the setting scene's builder; pure look, no colliders.
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "game/content/Palette.h"

namespace engine {
class Camera;
}

namespace gumbrawl {

// A shared toon material of one colour, a touch darker at the bottom.
engine::MaterialPtr SettingToon(const std::string& name, const palette::Rgba& color);
// The sky backdrop under the camera's object, and its background colour.
void BuildSky(engine::Camera& camera, const palette::SettingLook& look);
// Ground, field, lane paths and props under `root`.
void BuildSettingDressing(engine::Transform* root, const palette::SettingLook& look);

}  // namespace gumbrawl
