#pragma once
// Draws a frame's UI geometry on the GPU: the one shader of rounded quads,
// sprites and font glyphs. The installed device (engine/window) makes it for
// the current context; the UI renderer, and the window's status line through
// it, draw with it. Never made headless.
#include <cstddef>

#include "engine/ui/UiDrawList.h"

namespace engine {

class UiDrawer {
public:
    virtual ~UiDrawer() = default;
    // False when its shader could not be built (logged): nothing is drawn.
    virtual bool ready() const = 0;
    // An RGBA8 texture for sprites; 0 on failure.
    virtual unsigned CreateTexture(const unsigned char* rgba, int width, int height) = 0;
    // Draws the list over the screen of the given size; returns the draw calls.
    virtual size_t Draw(const UiDrawList& list, int width, int height) = 0;
};

}  // namespace engine
