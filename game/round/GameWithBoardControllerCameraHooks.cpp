// The round controller's camera hooks: while the player drags a unit the
// board camera pulls back, and comes in again when the drag ends. The drag
// handler comes and goes with the level's setting scene, so the hooks rebind.
#include "game/core/ManagerCrutch.h"
#include "game/round/CameraController.h"
#include "game/round/GameWithBoardController.h"
#include "libs/world_dragndrop/WorldDragnDropHandler.h"

namespace gumbrawl {

void GameWithBoardController::BindDragHooks() {
    ManagerCrutch* crutch = ManagerCrutch::Instance();
    auto* handler = crutch ? crutch->DragnDropHandler() : nullptr;
    if (handler == _hookedHandler.Get()) return;
    UnbindDragHooks();
    if (!handler) return;
    handler->OnDragStarted.Add(this, &GameWithBoardController::DistantiateCamera);
    handler->OnDragEnded.Add(this, &GameWithBoardController::UndistantiateCamera);
    _hookedHandler = handler;
}

void GameWithBoardController::UnbindDragHooks() {
    if (auto* handler = _hookedHandler.Get()) {
        handler->OnDragStarted.Remove(this, &GameWithBoardController::DistantiateCamera);
        handler->OnDragEnded.Remove(this, &GameWithBoardController::UndistantiateCamera);
    }
    _hookedHandler = nullptr;
}

void GameWithBoardController::DistantiateCamera(Tovik::WorldDragndrop::WorldDraggable*) {
    if (auto* cameras = CameraController::Instance()) cameras->SetDistancedCameraActive(true);
}

void GameWithBoardController::UndistantiateCamera(Tovik::WorldDragndrop::WorldDraggable*,
                                                  Tovik::WorldDragndrop::WorldDroppable*) {
    if (auto* cameras = CameraController::Instance()) cameras->SetDistancedCameraActive(false);
}

}  // namespace gumbrawl
