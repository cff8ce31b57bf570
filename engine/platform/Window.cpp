/*
 * Opens an SDL window with a GL context, trying the preferred kind first and the other one after
 * it. open() must succeed before swap(), toggleFullscreen() or setSwapInterval() is used. What it
 * creates is held in members that the destructor checks one by one, so an open() that failed
 * half-way is also cleaned up.
 */
#include "engine/platform/Window.h"

#include <epoxy/gl.h>

#include "engine/core/Log.h"

namespace orv {

// Looks for a part of the string, since drivers add details around the name.
bool isSoftwareRenderer(std::string_view glRenderer) {
    for (std::string_view name : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer", "GDI Generic"})
        if (glRenderer.find(name) != std::string_view::npos) return true;
    return false;
}

Window::~Window() {
    // The reverse of the order of creation: the context needs its window, and the window needs the
    // video subsystem.
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
}

bool Window::tryContext(const WindowOptions& o, bool gles) {
    // The attributes must be set before the window is made, because SDL chooses its pixel format
    // from them. So each try makes a window of its own.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | (o.resizable ? SDL_WINDOW_RESIZABLE : 0);
    window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
    if (window_) context_ = SDL_GL_CreateContext(window_);
    if (context_ && SDL_GL_MakeCurrent(window_, context_) == 0) {
        gles_ = gles;
        return true;
    }
    // Logged before the cleanup, whose calls could replace SDL's error text.
    log("window: no ", gles ? "OpenGL ES 3.0" : "OpenGL 3.3 core", " context: ", SDL_GetError());
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    // Cleared so that neither the next try nor the destructor meets a deleted handle.
    context_ = nullptr;
    window_ = nullptr;
    return false;
}

bool Window::open(const WindowOptions& o, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
        error = std::string("no display: ") + SDL_GetError();
        return false;
    }
    videoStarted_ = true;
    if (!tryContext(o, o.preferGles) && !tryContext(o, !o.preferGles)) {
        error = "this game needs OpenGL 3.3 or OpenGL ES 3.0, and neither is available (see the log)";
        return false;
    }
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    log("window: ", reinterpret_cast<const char*>(glGetString(GL_VERSION)), " on ", renderer);
    software_ = isSoftwareRenderer(renderer ? renderer : "");
    // swapInterval_ starts at -1, so this first 0 gets past the early return and reaches the
    // driver.
    setSwapInterval(0);
    return true;
}

glm::ivec2 Window::drawableSize() const {
    glm::ivec2 s(0);
    if (window_) SDL_GL_GetDrawableSize(window_, &s.x, &s.y);
    return s;
}

void Window::swap() { SDL_GL_SwapWindow(window_); }

void Window::toggleFullscreen() {
    const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void Window::setSwapInterval(int vSyncCount) {
    if (vSyncCount == swapInterval_) return;
    swapInterval_ = vSyncCount;
    // A driver that refuses 2 gets 1 instead. swapInterval_ keeps the number asked for, so
    // repeating the request does nothing.
    if (SDL_GL_SetSwapInterval(vSyncCount) != 0 && vSyncCount > 1) SDL_GL_SetSwapInterval(1);
}

}  // namespace orv
