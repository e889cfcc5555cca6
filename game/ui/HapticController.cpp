/*
 * Gates haptic impulses behind a static switch backed by the settings store. SingletonAwake loads
 * it, and SetVibroAllowed updates memory first and the store second.
 */
#include "game/ui/HapticController.h"

#include "engine/core/World.h"
#include "engine/haptics/Haptics.h"
#include "engine/platform/SettingsStore.h"

namespace gumbrawl {

void HapticController::SingletonAwake() {
    SetVibroAllowed(engine::SettingsStore::Default().GetInt(VibrationAllowedKey, 1) != 0);
}

void HapticController::SetVibroAllowed(bool state) {
    isVibroAllowed = state;
    SaveState(state);
}

void HapticController::SaveState(bool state) {
    engine::SettingsStore::Default().SetInt(VibrationAllowedKey, state ? 1 : 0);
}

void HapticController::CauseHaptic(HapticTypes kind) {
    if (!isVibroAllowed) return;
    // With no current world the impulse is dropped.
    if (engine::World* world = engine::World::CurrentOrNull()) world->Service<engine::Haptics>().Impulse(kind);
}

}  // namespace gumbrawl
