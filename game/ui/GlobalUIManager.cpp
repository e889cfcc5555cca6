/*
 * Switches the interface roots and screens on and off, and hides or restores the registered panels
 * as one group. Hiding the group records each panel's shown state in a second list, and restoring
 * replays that list. While the group is hidden, a request to show or hide one panel only edits its
 * record, so it takes effect at the restore.
 */
#include "game/ui/GlobalUIManager.h"

#include <algorithm>

#include "game/ui/UIHideable.h"

namespace gumbrawl {

void GlobalUIManager::Start() {
    // A busy round's panels and unit labels: registering one, or hiding them all, allocates nothing.
    _hideables.reserve(256);
    _hideablesStateBeforeOmnihide.reserve(256);
    _walk.reserve(256);
    _restoring.reserve(256);
    ShowSettingsScreen(false, false);
}

void GlobalUIManager::SetState(GameSceneState state) {
    _state = state;
    if (mainMenuUIGO) mainMenuUIGO->SetActive(false);
    if (boardUIGO) boardUIGO->SetActive(false);
    if (state == GameSceneState::MainMenu && mainMenuUIGO) mainMenuUIGO->SetActive(true);
    if (state == GameSceneState::BoardGame && boardUIGO) boardUIGO->SetActive(true);
}

void GlobalUIManager::ShowLoadingScreen(bool state) {
    if (loadingScreen) loadingScreen->SetActive(state);
}

// Every state but BoardGame gets the menu's screen, Invalid included.
engine::GameObject* GlobalUIManager::CurrentSettingsScreen() const {
    const bool board = _state == GameSceneState::BoardGame;
    return board ? settingsScreenBoard.Get() : settingsScreenMenu.Get();
}

void GlobalUIManager::ShowSettingsScreen(bool state, bool /*saveTimescale*/) {
    if (auto* screen = CurrentSettingsScreen()) screen->SetActive(state);
}

// The result points into the vector, so it holds only until the next insertion or clear; null
// means `h` has no record.
bool* GlobalUIManager::FindSaved(UIHideable* h) {
    for (auto& [ref, value] : _hideablesStateBeforeOmnihide)
        if (ref.Get() == h) return &value;
    return nullptr;
}

void GlobalUIManager::HideAllUI(bool state) {
    // Repeating the current state must do nothing: a second hide would clear the records and save
    // panels already told to hide as their earlier state.
    if (state == isOmnihidden) return;
    isOmnihidden = state;
    if (state) {
        _hideablesStateBeforeOmnihide.clear();
        // Showing may register or unregister panels; walk a copy (kept room:
        // a nested call returns at once, the omnihide being on already).
        _walk.assign(_hideables.begin(), _hideables.end());
        for (const auto& h : _walk) {
            if (!h || FindSaved(h.Get())) continue;
            // IsActive is read before Show(false) can change it.
            _hideablesStateBeforeOmnihide.emplace_back(h, h->IsActive());
            h->Show(false, false).Forget();
        }
        _walk.clear();
        return;
    }
    // Swapped, not moved out: both lists keep their room for the next omnihide.
    std::swap(_restoring, _hideablesStateBeforeOmnihide);
    for (const auto& [h, wasActive] : _restoring)
        if (h) h->Show(wasActive, false).Forget();
    _restoring.clear();
}

void GlobalUIManager::SetUIHidden(engine::Component* target, bool hidden) {
    if (!target || !target->gameObject()) return;
    // The target may itself be the hideable; failing that, one on its object is used. With
    // neither, the object is switched directly, even during an omnihide.
    auto* h = dynamic_cast<UIHideable*>(target);
    if (!h) h = target->gameObject()->GetComponent<UIHideable>();
    if (!h) {
        target->gameObject()->SetActive(!hidden);
        return;
    }
    if (isOmnihidden) {
        // A panel recorded as shown and then hidden here has its record turned to false, so the
        // restore leaves it hidden.
        if (bool* v = FindSaved(h)) *v = !hidden;
        else _hideablesStateBeforeOmnihide.emplace_back(h, !hidden);
        return;
    }
    h->Show(!hidden, false).Forget();
}

void GlobalUIManager::RegisterHidable(UIHideable* hideable) {
    if (!hideable) return;
    for (const auto& h : _hideables)
        if (h.Get() == hideable) return;
    _hideables.emplace_back(hideable);
}

void GlobalUIManager::UnRegisterHidable(UIHideable* hideable) {
    std::erase_if(_hideables, [hideable](const engine::Ref<UIHideable>& h) { return !h || h.Get() == hideable; });
}

}  // namespace gumbrawl
