#pragma once
// The ramp lighting settings asset, found by name ("RampRenderSettings") in
// the engine's resource store when the game starts. Enabling (loading) it
// pushes its values; `instance` keeps the one loaded for the run.
#include <memory>

#include "libs/ramp_shading/RampSettings.h"

namespace Tovik::RampShading {

class RampRenderSettings {
public:
    static constexpr const char* AssetName = "RampRenderSettings";
    RampSettings settings;
    static std::shared_ptr<const RampRenderSettings> instance;

    // The loaded asset, loading it from the resource store once (may be none).
    static std::shared_ptr<const RampRenderSettings> GetInstance();
    // Pushes the asset's values, or logs that there is none.
    static void InitializeShaders();
    // The game's start-up hook calls this once.
    static void InitializeOnGameStart();
    // What the engine runs when the asset is enabled (loaded).
    void OnEnable() const;
};

}  // namespace Tovik::RampShading
