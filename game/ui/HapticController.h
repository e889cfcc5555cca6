#pragma once
// Sends haptic impulses (light, medium, heavy) while vibration is allowed and
// keeps that switch in the settings store ("VibrationAllowed"). A boot-scene
// singleton whose switch is static, so callers need no instance.
#include "engine/haptics/HapticKind.h"
#include "game/core/MonoPseudoSingleton.h"

namespace gumbrawl {

using HapticTypes = engine::HapticKind;

class HapticController : public MonoPseudoSingleton<HapticController> {
public:
    static constexpr const char* VibrationAllowedKey = "VibrationAllowed";

    static bool IsVibroAllowed() { return isVibroAllowed; }
    // Stores the switch, then saves it.
    static void SetVibroAllowed(bool state);
    static void SaveState(bool state);
    // Through the world's haptics service, only while vibration is allowed.
    static void CauseHaptic(HapticTypes kind);

    static inline bool isVibroAllowed = true;

protected:
    // On creation: reads "VibrationAllowed" (missing = on) through SetVibroAllowed.
    void SingletonAwake() override;
};

}  // namespace gumbrawl
