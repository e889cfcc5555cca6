#include "engine/window/GlProgram.h"

#include <epoxy/gl.h>

#include <stdexcept>

namespace engine {

GlslDialect CurrentGlslDialect() { return epoxy_is_desktop_gl() ? GlslDialect::Desktop330 : GlslDialect::Es300; }

const char* GlslHeader(GlslDialect dialect) {
    // ES fragment stages have no default float precision; highp in both stages
    // also keeps uniforms shared by the two stages at one precision.
    if (dialect == GlslDialect::Es300) return "#version 300 es\nprecision highp float;\nprecision highp int;\n";
    return "#version 330 core\n";
}

namespace {

// Returns a shader object that the caller must delete. GL reads the two strings as one text, so
// the header comes first without copying the source. A second #version would break the rule that
// it precedes everything else, hence the early check.
GLuint CompileStage(GLenum type, const std::string& source, const std::string& name) {
    if (source.find("#version") != std::string::npos)
        throw std::runtime_error("shader " + name + " carries its own #version line; the program builder writes it");
    GLuint stage = glCreateShader(type);
    const char* texts[2] = {GlslHeader(CurrentGlslDialect()), source.c_str()};
    glShaderSource(stage, 2, texts, nullptr);
    glCompileShader(stage);
    GLint ok = 0;
    glGetShaderiv(stage, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // Longer logs are cut to fit the buffer. The log is read before the stage is deleted, as
        // it goes with it.
        char log[2048] = {};
        glGetShaderInfoLog(stage, sizeof log, nullptr, log);
        glDeleteShader(stage);
        throw std::runtime_error("shader " + name + " does not compile: " + log);
    }
    return stage;
}

}  // namespace

unsigned BuildGlProgram(const std::string& vertexSource, const std::string& fragmentSource, const std::string& name) {
    const GLuint vertex = CompileStage(GL_VERTEX_SHADER, vertexSource, name);
    GLuint fragment = 0;
    try {
        fragment = CompileStage(GL_FRAGMENT_SHADER, fragmentSource, name);
    } catch (...) {
        glDeleteShader(vertex);
        throw;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Detached, the stages go now: an attached one lives (with its compiled
    // code) as long as the program does.
    glDetachShader(program, vertex);
    glDetachShader(program, fragment);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        glDeleteProgram(program);
        throw std::runtime_error("shader " + name + " does not link: " + log);
    }
    return program;
}

}  // namespace engine
