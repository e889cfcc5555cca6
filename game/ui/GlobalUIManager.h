#pragma once
// Owns the top-level interface roots: one per scene state and the loading
// screen. Lives in the boot scene. (The hideable-panel registry and the
// omnihide arrive with the UI shell.)
#include "engine/core/GameObject.h"
#include "game/flow/GameSceneState.h"
#include "game/flow/MonoPseudoSingleton.h"

namespace gumbrawl {

class GlobalUIManager : public MonoPseudoSingleton<GlobalUIManager> {
public:
    engine::Ref<engine::GameObject> mainMenuUIGO;
    engine::Ref<engine::GameObject> boardUIGO;
    engine::Ref<engine::GameObject> loadingScreen;

    // Switches both state roots off, then on the one of `state` (none for Invalid).
    void SetState(GameSceneState state);
    void ShowLoadingScreen(bool state);
};

}  // namespace gumbrawl
