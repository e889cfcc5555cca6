#pragma once
// Animator controllers of the procedural models: the unit controller (idle,
// walk by "MoveSpeed", the looping attack on layer 1 raising "AttackTrigger"
// once per blow, "Win", "Recruited", and the board's "Holding" and "Ready" on
// the base layer),
// the wall segment's ("Hit", "Destroyed") and the mine cart's ("ForceStart").
#include "engine/anim/AnimatorController.h"

namespace gumbrawl {

// One per class; `heavy` swings slower and lower (big units).
engine::AnimatorControllerPtr UnitModelController(const std::string& className, bool heavy);
engine::AnimatorControllerPtr WallSegmentController();
engine::AnimatorControllerPtr MineCartController();

}  // namespace gumbrawl
