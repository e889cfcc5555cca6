#pragma once
// Clips everything below its object (drawing and pointer hits) to its own
// rectangle. Used by scroll views.
#include "engine/core/Behaviour.h"

namespace engine {

class RectMask : public Behaviour {};

}  // namespace engine
