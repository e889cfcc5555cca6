// The browser build's GL header: WebGL2 is OpenGL ES 3.0, whose functions
// emscripten links directly, so no loader stands between (the desktop build
// loads them through libepoxy under this same include). Of epoxy's own
// functions the engine asks only which kind of GL it runs on.
#pragma once
#include <GLES3/gl3.h>
// The extensions header needs the core types first.
#include <GLES2/gl2ext.h>

static inline int epoxy_is_desktop_gl(void) { return 0; }

// Desktop-only names that shared code passes only on a desktop context.
#ifndef GL_BACK_LEFT
#define GL_BACK_LEFT 0x0402
#endif
