/*
 * Puts one menu unit on a platform and wires its tap to the collection. SetUnit looks up the
 * class, removes the former unit, has MenuUnitGenerator build the new one, then places, turns and
 * colours it. The model reference ties the methods together: PlayEquipEffect does nothing until
 * SetUnit has filled it, and ClearUnit empties it.
 */
#include "game/meta/MainMenuUnitSlot.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/core/BlorbCollectionController.h"
#include "game/meta/MainMenuController.h"
#include "game/meta/MainMenuScreen.h"
#include "game/meta/MenuUnitGenerator.h"
#include "game/meta/UnitMenu.h"
#include "game/round/board/AllegianceRecolorer.h"
#include "game/round/board/UnitGenerator.h"

namespace gumbrawl {

UnitMenu* MainMenuUnitSlot::CurrentModel() const {
    engine::GameObject* model = _currentModel.Get();
    return model ? model->GetComponent<UnitMenu>() : nullptr;
}

void MainMenuUnitSlot::SetUnit(UnitClass unitClass) {
    const UnitMetadata* meta = BlorbCollectionController::Database().Find(unitClass);
    // The old unit goes whether or not the class was found, so an unknown class leaves the
    // platform empty and its class Invalid.
    ClearUnit();
    if (!meta) {
        engine::LogError("MainMenuUnitSlot {}: {} has no unit metadata; the platform stays empty", myIndex,
                         ToString(unitClass));
        return;
    }
    _currentClass = unitClass;
    if (!_spawnPoint) _spawnPoint = transform();
    UnitGenerator* generator = UnitGenerator::Instance();
    UnitMenu* unit =
        generator ? MenuUnitGenerator::GenerateMenuUnit(*generator, _spawnPoint.Get(), meta->Model()) : nullptr;
    if (!unit) return;
    _currentModel = unit->gameObject();

    // Upright and facing the camera: only the turn about the vertical axis.
    engine::Transform* t = unit->transform();
    t->SetPosition(_spawnPoint->position());
    // The identity rotation, which stays in force when there is no camera or it stands right above
    // the unit.
    t->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // The menu's own camera, even while a page covering the screen has it
    // switched off (an equip re-spawns the lineup under the details page).
    engine::Camera* camera = engine::Camera::main();
    if (MainMenuController* menu = MainMenuController::Instance(); menu && menu->sceneCamera)
        camera = menu->sceneCamera.Get();
    if (camera) {
        const glm::vec3 toCamera = camera->transform()->position() - t->position();
        // Height is left out so the unit does not tilt. With the camera 3 away in both x and z,
        // atan2(3, 3) turns it by 45 degrees; with both near 0 there is no direction to face.
        if (std::abs(toCamera.x) + std::abs(toCamera.z) > 1e-6f)
            t->SetRotation(glm::angleAxis(std::atan2(toCamera.x, toCamera.z), glm::vec3(0.0f, 1.0f, 0.0f)));
    }

    // An index of -1 keeps the model's own colour; any other value must be a valid position in
    // SlotColors.
    if (myIndex != -1)
        if (auto* recolorer = unit->gameObject()->GetComponentInChildren<AllegianceRecolorer>(true))
            recolorer->SetColorForced(BlorbCollectionController::SlotColors().at(static_cast<size_t>(myIndex)));

    // The handler captures this copy and not the slot itself, so a later SetIndex does not change
    // what an already spawned unit reports.
    const int index = myIndex;
    unit->OnClicked.Add([index] {
        if (MainMenuController* menu = MainMenuController::Instance()) menu->SetInterrcatedSlot(index);
        if (MainMenuScreen* screen = MainMenuScreen::Instance()) screen->ClickCollection();
    });
}

void MainMenuUnitSlot::PlayEquipEffect() {
    engine::GameObject* model = _currentModel.Get();
    if (!model) return;
    engine::Transform* t = model->transform();
    const glm::vec3 scale = t->localScale();
    // The full scale is read before this line because it is the tween's target: a scale of 2
    // starts at 0.2, and OutBack carries it slightly past 2 before it settles.
    t->SetLocalScale(scale * 0.1f);
    _popping = engine::TweenScale(t, scale, 0.6f).SetEase(engine::Ease::OutBack).SetUnscaled(true);
    if (equipBurst && myIndex >= 0) equipBurst(_spawnPoint ? _spawnPoint.Get() : transform(), myIndex);
}

void MainMenuUnitSlot::ClearUnit() {
    _currentClass = UnitClass::Invalid;
    if (engine::GameObject* model = _currentModel.Get()) engine::Object::Destroy(model);
    _currentModel = nullptr;
}

}  // namespace gumbrawl
