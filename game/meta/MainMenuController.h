#pragma once
// The main menu's lineup: five platforms showing the lineup's units, kept in
// step with every lineup change, and the tap on a platform unit (the nearest
// hit of the picking ray) that opens the collection for that slot. A scene
// singleton of the main-menu scene; the units go when the scene unloads.
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Behaviour.h"
#include "game/core/GlobalConsts.h"
#include "game/core/MetaResourcesController.h"
#include "game/core/MonoPseudoSingleton.h"

namespace gumbrawl {

class MainMenuUnitSlot;

class MainMenuController : public MonoPseudoSingleton<MainMenuController> {
public:
    static constexpr int _slotsCount = GlobalConsts::slotsPlayerBlorbTypes;

    std::vector<engine::Ref<MainMenuUnitSlot>> unitSlots;  // lineup slot order
    // The menu scene's camera: switched off while the collection or the
    // details page covers the whole screen, so the hidden diorama costs no drawing.
    engine::Ref<engine::Camera> sceneCamera;

    // The lineup slot whose unit was tapped to reach the collection, or -1.
    int InterrcatedSlot() const { return _interrcatedSlot; }
    void SetInterrcatedSlot(int slot) { _interrcatedSlot = slot; }

protected:
    // First frame: numbers the platforms, shows the saved lineup, follows changes.
    void Start() override;
    // Each frame (Update): the scene camera follows whether a page covers the
    // screen; a press this frame that reaches no interface goes down the main
    // camera's ray; the nearest hit, when a menu unit, is tapped.
    void Update() override;
    void SingletonOnDestroy() override;

private:
    void Init();
    void ShowPlayerUnits();
    void ShowUnits(const MetaResourcesController::Lineup& unitClasses);
    void ClearPlatforms();
    bool PressReachesTheScene() const;
    void DrawSceneOnlyWhenSeen();

    int _interrcatedSlot = -1;
    bool _subscribed = false;
};

}  // namespace gumbrawl
