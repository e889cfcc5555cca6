#pragma once
// Materials as named assets: content registers the shared materials (skins,
// props) in the asset database under an id, and game data refers to them by
// that id. A lookup hands out the shared material itself; whoever wants to
// change one for a single renderer makes an instance first.
#include <string>

#include "engine/render/Material.h"

namespace engine {

class AssetDatabase;

// Registers (or replaces) `material` under `id`.
void RegisterMaterial(AssetDatabase& assets, const std::string& id, MaterialPtr material);
// The material registered under `id`; none when there is none.
MaterialPtr FindMaterial(const std::string& id);

}  // namespace engine
