/*
 * Compiles the two stages, links them into one program and hands the driver's log back through
 * `error`, leaving no shader or program object behind when a step fails.
 */
#include "engine/render/GlProgram.h"

namespace engine {
namespace {

GLuint CompileShader(GLenum kind, const char* source, const char* label, std::string& error) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = std::string("shader ") + label + " does not compile: " + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

GLuint BuildGlProgram(const char* vertexSource, const char* fragmentSource, const char* label,
                      std::string& error) {
    GLuint v = CompileShader(GL_VERTEX_SHADER, vertexSource, label, error);
    // A failed vertex stage skips the fragment stage, so its message stays in `error`.
    GLuint f = v ? CompileShader(GL_FRAGMENT_SHADER, fragmentSource, label, error) : 0;
    if (!f) {
        if (v) glDeleteShader(v);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // An attached shader is only marked for deletion and lives until its program is deleted, so
    // both can be let go here whether or not the link worked.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        error = std::string("program ") + label + " does not link: " + log;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

}  // namespace engine
