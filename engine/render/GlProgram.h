#pragma once
// Builds a GL program from vertex and fragment source. One place for the
// compile-and-link steps that the 3-D, UI and status-line renderers share.
// Needs a current GL context.
#include <string>

namespace engine {

// Throws std::runtime_error naming the program and quoting GL's log when a
// stage does not compile or the program does not link.
unsigned BuildGlProgram(const std::string& vertexSource, const std::string& fragmentSource,
                        const std::string& name);

}  // namespace engine
