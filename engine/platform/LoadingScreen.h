#pragma once
// The "Loading" frame: white text in the middle of a black screen, shown
// while a scene loads. As a service of the windowed world it shows itself
// when the game asks for another scene, just before the switch, unless the
// scene shows a loading view of its own (world.app.loadingViewShown).
#include <SDL_ttf.h>

#include "engine/core/Service.h"
#include "engine/render/GlUtil.h"

namespace orv {

class Window;
class World;

class LoadingScreen : public Service {
public:
    static constexpr const char* fontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    LoadingScreen(World& world, Window& window);
    ~LoadingScreen() override;
    // Draws the frame (into the back buffer)...
    void draw();
    // ...and shows it at once.
    void show();
    void lateFrame(float) override;

private:
    void makeText(int pixelHeight);
    World& world_;
    Window& window_;
    bool ttfStarted_ = false;
    TTF_Font* font_ = nullptr;
    int fontPixels_ = 0;
    GLuint program_ = 0, vao_ = 0, texture_ = 0;
    int textWidth_ = 0, textHeight_ = 0;
};

}  // namespace orv
