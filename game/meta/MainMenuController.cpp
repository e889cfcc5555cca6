/*
 * Keeps the platforms in step with the chosen lineup and turns a press in the scene into a click
 * on the unit under it. Start numbers the platforms before filling them, because a platform takes
 * its colour and its tap target from its index. After that, a lineup change clears and refills the
 * whole row. Update first matches the scene camera to what covers the screen, then tests the
 * press, and casts a ray only when no screen or interface element has claimed it.
 */
#include "game/meta/MainMenuController.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/core/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/EventSystem.h"
#include "game/meta/MainMenuScreen.h"
#include "game/meta/MainMenuUnitSlot.h"
#include "game/meta/UnitMenu.h"

namespace gumbrawl {

namespace {
// The primary pointer (first touch, else the mouse) went down this frame.
bool PrimaryPointerDown() {
    // While a finger is down the mouse is not looked at, and a second finger does not count as a
    // new press, since touch 0 is past its Began phase by then.
    if (engine::Input::touchCount() > 0) return engine::Input::GetTouch(0).phase == engine::TouchPhase::Began;
    return engine::Input::GetMouseButtonDown(0);
}
}  // namespace

void MainMenuController::Start() {
    Init();
    ShowPlayerUnits();
    MetaResourcesController::OnChosenClassesChange.Add(this, &MainMenuController::ShowUnits);
    _subscribed = true;
}

void MainMenuController::SingletonOnDestroy() {
    // The flag covers an object destroyed before Start ran, which has no subscription to remove.
    if (_subscribed) MetaResourcesController::OnChosenClassesChange.Remove(this, &MainMenuController::ShowUnits);
    ClearPlatforms();
}

void MainMenuController::Init() {
    for (size_t i = 0; i < unitSlots.size(); ++i)
        if (MainMenuUnitSlot* slot = unitSlots[i].Get()) slot->SetIndex(static_cast<int>(i));
}

void MainMenuController::ShowPlayerUnits() { ShowUnits(MetaResourcesController::ClassesInSlots()); }

void MainMenuController::ShowUnits(const MetaResourcesController::Lineup& unitClasses) {
    // Cleared first, so platforms beyond the end of a shorter lineup end up empty instead of
    // keeping their old units.
    ClearPlatforms();
    // A scene with fewer platforms than slots shows what it can.
    const size_t count = std::min(unitClasses.size(), unitSlots.size());
    for (size_t i = 0; i < count; ++i)
        if (MainMenuUnitSlot* slot = unitSlots[i].Get()) slot->SetUnit(unitClasses[i]);
}

void MainMenuController::ClearPlatforms() {
    for (auto& slot : unitSlots)
        if (MainMenuUnitSlot* s = slot.Get()) s->ClearUnit();
}

bool MainMenuController::PressReachesTheScene() const {
    if (!PrimaryPointerDown()) return false;
    if (MainMenuScreen* screen = MainMenuScreen::Instance(); screen && !screen->IsClear()) return false;
    engine::EventSystem& events = engine::EventSystem::Get();
    if (events.currentSelectedGameObject()) return false;
    // Buttons take no selection here, so a press on any interface element
    // (a button, a dialog) stops before the scene too.
    return !events.Raycast(engine::Input::primaryPointerPosition()).gameObject.IsAlive();
}

void MainMenuController::DrawSceneOnlyWhenSeen() {
    engine::Camera* camera = sceneCamera.Get();
    if (!camera) return;
    const MainMenuScreen* screen = MainMenuScreen::Instance();
    // With no menu screen nothing can cover the scene, so it counts as seen.
    const bool seen = !screen || screen->IsClear();
    if (camera->enabled() != seen) camera->SetEnabled(seen);
}

void MainMenuController::Update() {
    DrawSceneOnlyWhenSeen();
    if (!PressReachesTheScene()) return;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    std::vector<engine::RaycastHit> hits =
        engine::Physics::RaycastAll(camera->ScreenPointToRay(engine::Input::primaryPointerPosition()));
    // min_element on an empty list returns end(), which must not be dereferenced below.
    if (hits.empty()) return;
    const auto nearest = std::min_element(hits.begin(), hits.end(),
                                          [](const auto& a, const auto& b) { return a.distance < b.distance; });
    // Only the nearest hit counts: a unit behind another is never tapped.
    if (UnitMenu* unit = nearest->collider->gameObject()->GetComponent<UnitMenu>()) unit->CallClicked();
}

}  // namespace gumbrawl
