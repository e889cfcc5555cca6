#pragma once
// Builds a GL program from vertex and fragment source. One place for the
// compile-and-link steps that the 3-D, UI and status-line renderers share,
// and the one place that writes a shader's header: the GLSL version line of
// the current context (desktop 3.3 core or OpenGL ES 3.0) and, on ES, the
// default precisions. Shader sources start at their first declaration.
// Needs a current GL context.
#include <string>

namespace engine {

enum class GlslDialect { Desktop330, Es300 };

// The dialect the current context speaks (ES for an OpenGL ES context).
GlslDialect CurrentGlslDialect();
// The text put before every shader stage for a dialect.
const char* GlslHeader(GlslDialect dialect);

// Throws std::runtime_error naming the program and quoting GL's log when a
// stage does not compile or the program does not link, or when a source
// carries its own #version line.
unsigned BuildGlProgram(const std::string& vertexSource, const std::string& fragmentSource, const std::string& name);

}  // namespace engine
