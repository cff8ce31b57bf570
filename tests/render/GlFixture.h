#pragma once
// A window with a GL context and a windowed world, for the tests that draw.
// Skipped only when no display can be opened at all; a display without a
// usable context fails.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/core/World.h"
#include "engine/platform/Window.h"
#include "engine/render/Screenshot.h"
#include "support/TestWorld.h"

namespace orv::test {

class GlTest : public ::testing::Test {
protected:
    virtual bool gles() const { return false; }
    glm::ivec2 size{320, 180};

    void SetUp() override {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no display: " << SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        window = std::make_unique<Window>();
        std::string error;
        ASSERT_TRUE(window->open({"render test", size.x, size.y, false, gles()}, error)) << error;
        WorldConfig c = testConfig(true);
        c.headless = false;
        world = std::make_unique<World>(c);
        world->input.setScreenSize(vec2(window->drawableSize()));
    }
    void TearDown() override {
        world.reset();
        window.reset();
    }
    // Draws one frame and reads it back.
    Pixels frame() {
        world->render();
        Pixels p = readScreen();
        window->swap();
        return p;
    }
    // Asks for the keyboard focus, again every tenth of a second (a window
    // not yet on screen cannot take it), until the window has it, for five
    // seconds at most: on a busy shared display it can come late. The events
    // stay queued for the test.
    bool takeFocus() {
        for (int i = 0; i < 500; ++i) {
            if (i % 10 == 0) {
                SDL_RaiseWindow(window->sdl());
                SDL_SetWindowInputFocus(window->sdl());
            }
            SDL_PumpEvents();
            if (SDL_GetWindowFlags(window->sdl()) & SDL_WINDOW_INPUT_FOCUS) return true;
            SDL_Delay(10);
        }
        return false;
    }
    // Where the tests leave their pictures for a person to look at.
    static std::filesystem::path picture(const std::string& name) {
        auto dir = std::filesystem::temp_directory_path() / "orvella-render-tests";
        std::filesystem::create_directories(dir);
        return dir / (name + ".png");
    }

    std::unique_ptr<Window> window;
    std::unique_ptr<World> world;
};

inline vec3 rgb(const Pixels& p, vec2 at) {
    int x = std::clamp(int(at.x), 0, p.width - 1), y = std::clamp(int(at.y), 0, p.height - 1);
    const uint8_t* c = p.at(x, y);
    return vec3(c[0], c[1], c[2]) / 255.0f;
}
inline float luma(vec3 c) { return 0.2126f * c.x + 0.7152f * c.y + 0.0722f * c.z; }

}  // namespace orv::test
