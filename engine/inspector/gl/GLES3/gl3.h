#pragma once
// What ImGui's OpenGL back-end includes for GL ES 3: epoxy's loader, so the
// same calls reach a desktop 3.3 core or an ES 3.0 context. Desktop-only
// enums that would steer the back-end to desktop-only calls are withdrawn.
#include <epoxy/gl.h>
#undef GL_POLYGON_MODE
