#pragma once
// The camera component lives with the renderer that draws it
// (engine/render/Camera.h); this path stays for the virtual cameras and the
// game code that aim one.
#include "engine/render/Camera.h"
