/*
 * Compiles and links shader programs from sources that work on both desktop GL and GL ES, and sets
 * up the vertex layout those programs expect. Failures are logged and come back as 0, which
 * callers can test. A GL context must be current for all of it.
 */
#include "engine/render/GlUtil.h"

#include <cstddef>

#include "engine/core/Log.h"

namespace orv::gl {

bool desktop() { return epoxy_is_desktop_gl(); }

static GLuint compile(GLenum kind, const char* name, const char* source) {
    const char* header = desktop() ? "#version 330 core\n"
                                   : "#version 300 es\nprecision highp float;\nprecision highp int;\n";
    // GLSL wants #version first, so the header goes in front and the sources must not carry a
    // version line.
    const char* parts[] = {header, source};
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 2, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char text[4096];
        glGetShaderInfoLog(s, sizeof text, nullptr, text);
        log("shader ", name, (kind == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)"), ": ", text);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

GLuint buildProgram(const char* name, const char* vertexSource, const char* fragmentSource) {
    GLuint vs = compile(GL_VERTEX_SHADER, name, vertexSource);
    GLuint fs = compile(GL_FRAGMENT_SHADER, name, fragmentSource);
    GLuint p = 0;
    if (vs && fs) {
        p = glCreateProgram();
        glAttachShader(p, vs);
        glAttachShader(p, fs);
        // Locations take effect only at linking, so they are bound before it. They must match the
        // 0, 1 and 2 in bindVertexLayout().
        glBindAttribLocation(p, 0, "a_position");
        glBindAttribLocation(p, 1, "a_normal");
        glBindAttribLocation(p, 2, "a_uv");
        glLinkProgram(p);
        GLint ok = 0;
        glGetProgramiv(p, GL_LINK_STATUS, &ok);
        if (!ok) {
            char text[4096];
            glGetProgramInfoLog(p, sizeof text, nullptr, text);
            log("shader ", name, " (link): ", text);
            glDeleteProgram(p);
            p = 0;
        }
    }
    // An attached shader is only marked here and goes when its program does.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return p;
}

// Gives -1 for a name the linked program does not use, which glUniform calls ignore.
GLint uniform(GLuint program, const char* name) { return glGetUniformLocation(program, name); }

// Records into the bound vertex array and reads from the bound array buffer, so both must be bound
// first.
void bindVertexLayout() {
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
}

bool checkErrors(const char* where) {
    bool clean = true;
    // Several errors can be waiting, so the loop reads until none is left.
    for (GLenum e; (e = glGetError()) != GL_NO_ERROR;) {
        log("OpenGL error 0x", std::hex, e, std::dec, " in ", where);
        clean = false;
    }
    return clean;
}

}  // namespace orv::gl
