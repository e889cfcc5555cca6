#pragma once
// Owns the top-level interface roots (one per scene state), the loading
// screen and the two settings screens, and the registry of hideable panels
// that the omnihide fades out together and later restores as they were.
// A scene singleton in the boot scene.
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/core/GameSceneState.h"
#include "game/core/MonoPseudoSingleton.h"

namespace gumbrawl {

class UIHideable;

class GlobalUIManager : public MonoPseudoSingleton<GlobalUIManager> {
public:
    engine::Ref<engine::GameObject> mainMenuUIGO;
    engine::Ref<engine::GameObject> boardUIGO;
    engine::Ref<engine::GameObject> loadingScreen;
    engine::Ref<engine::GameObject> settingsScreenBoard;
    engine::Ref<engine::GameObject> settingsScreenMenu;
    bool isOmnihidden = false;

    // Switches both state roots off, then on the one of `state` (none for Invalid).
    void SetState(GameSceneState state);
    // The state the roots follow (set by the state machine through SetState).
    GameSceneState State() const { return _state; }
    void ShowLoadingScreen(bool state);
    // The settings screen of the current state; saveTimescale has no effect.
    void ShowSettingsScreen(bool state, bool saveTimescale);
    // Omnihide on: every registered panel fades out, remembering whether it
    // was shown; off: each surviving panel goes back to what it was.
    void HideAllUI(bool state);
    void SetUIHidden(engine::Component* target, bool state);
    void RegisterHidable(UIHideable* hideable);
    void UnRegisterHidable(UIHideable* hideable);

    const std::vector<engine::Ref<UIHideable>>& hideables() const { return _hideables; }

protected:
    void Start() override;

private:
    engine::GameObject* CurrentSettingsScreen() const;
    bool* FindSaved(UIHideable* h);

    GameSceneState _state = GameSceneState::Invalid;
    std::vector<engine::Ref<UIHideable>> _hideables;
    // Kept in insertion order (the restore walks it in that order).
    std::vector<std::pair<engine::Ref<UIHideable>, bool>> _hideablesStateBeforeOmnihide;
    // Scratch of HideAllUI: the panels being hidden, the states being restored.
    std::vector<engine::Ref<UIHideable>> _walk;
    std::vector<std::pair<engine::Ref<UIHideable>, bool>> _restoring;
};

}  // namespace gumbrawl
