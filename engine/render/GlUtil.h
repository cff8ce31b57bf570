#pragma once
// Small OpenGL helpers shared by the renderer and the loading screen.
// Every shader is written once, for GLSL 3.30 core and GLSL ES 3.00 alike:
// the version line (and the default precision on ES) is put in front here.
#include <string>

#include <epoxy/gl.h>

namespace orv::gl {

// True when the current context is OpenGL (not OpenGL ES).
bool desktop();
// Compiles and links; 0 with the compiler's messages in the log.
GLuint buildProgram(const char* name, const char* vertexSource, const char* fragmentSource);
GLint uniform(GLuint program, const char* name);
// The one vertex layout of meshes: position, normal, uv (32 bytes).
struct Vertex {
    float position[3];
    float normal[3];
    float uv[2];
};
void bindVertexLayout();
// Calls GL until no error is left; logs them under `where`. True when there was none.
bool checkErrors(const char* where);

}  // namespace orv::gl
