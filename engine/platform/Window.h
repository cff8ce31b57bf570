#pragma once
// The game window and its OpenGL context: OpenGL 3.3 core, or OpenGL ES 3.0
// where that is all there is (the renderer's shaders build for both).
#include <string>
#include <string_view>

#include <SDL.h>
#include <glm/vec2.hpp>

namespace orv {

struct WindowOptions {
    std::string title = "Orvella";
    int width = 1280, height = 720;
    bool resizable = true;
    bool preferGles = false;  // try OpenGL ES 3.0 first (tests of the ES shaders)
};

// True for the names Mesa and others give their processor-drawn OpenGL.
bool isSoftwareRenderer(std::string_view glRenderer);

class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // False with the reason when neither context can be made.
    bool open(const WindowOptions& options, std::string& error);
    SDL_Window* sdl() const { return window_; }
    bool gles() const { return gles_; }
    // The OpenGL in use is drawn by the processor (no graphics card).
    bool software() const { return software_; }
    glm::ivec2 drawableSize() const;
    void swap();
    void toggleFullscreen();
    // 0: no vertical sync, 1: every refresh, 2: every second one.
    void setSwapInterval(int vSyncCount);

private:
    bool tryContext(const WindowOptions& options, bool gles);
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool gles_ = false, videoStarted_ = false, software_ = false;
    int swapInterval_ = -1;
};

}  // namespace orv
