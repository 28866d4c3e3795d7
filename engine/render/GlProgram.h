#pragma once
// Compiling and linking an OpenGL program from a vertex and a fragment shader's source, for
// the renderer and the other passes that draw with programs of their own.
#include <epoxy/gl.h>

#include <string>

namespace engine {

// The linked program, or 0 with `error` saying which stage failed and the driver's log
// (label names the program in that message). Needs a current OpenGL context.
GLuint BuildGlProgram(const char* vertexSource, const char* fragmentSource, const char* label,
                      std::string& error);

}  // namespace engine
