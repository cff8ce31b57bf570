#pragma once
// The frame's offscreen target and its post-processing into the default
// framebuffer: bloom (threshold, then blurred down and up a chain of smaller
// targets), chromatic aberration, colour grading and a vignette in one final
// pass, which also bends the brightness by the player's gamma. Targets are 8-bit RGBA, which OpenGL ES 3.0 can render to, so the
// bloom threshold is on the displayed brightness (0..1).
#include <array>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/GlUtil.h"
#include "engine/render/PostProcessProfile.h"

namespace orv {

class PostProcessor {
public:
    // What a frame can afford. The cheap bloom keeps the bright parts at a
    // quarter of the scene's size and blurs them once (to an eighth). A small
    // scene can be finished at its own size and then stretched by a plain
    // copy, cheaper than running the final pass on every pixel of the screen;
    // taking the nearest pixel for it is sharp, and on software GL costs
    // little more than half of filtering.
    struct Detail {
        bool fullBloom = true;
        bool chromaticAberration = true;
        bool finishAtSceneSize = false;
        bool nearestStretch = false;
    };

    PostProcessor();
    ~PostProcessor();
    PostProcessor(const PostProcessor&) = delete;
    bool ready() const { return ready_; }

    // Binds the scene target (colour, depth and stencil) at `renderSize`.
    void beginScene(glm::ivec2 renderSize);
    // Draws the scene target onto the default framebuffer at `screenSize`,
    // each colour c shown as c^(1/gamma). Returns the draw calls it made.
    int finish(const PostProcessProfile& profile, glm::ivec2 screenSize, Detail detail, float gamma = 1);

private:
    struct Target {
        GLuint fbo = 0, texture = 0;
        glm::ivec2 size{0};
    };
    struct Pass {
        GLuint id = 0;
        GLint source = -1, texel = -1;
    };
    static Target makeTarget(glm::ivec2 size, GLuint depthStencil);
    static void release(Target& t);
    void resize(glm::ivec2 renderSize);
    Pass makePass(const char* name, const char* fragment);
    void run(const Pass& pass, const Target& from, const Target& to);

    Target scene_, finished_;  // finished_: the final pass at the scene's size
    GLuint depthStencil_ = 0;
    std::vector<Target> bloom_;  // half size, then each half again
    GLuint emptyVao_ = 0;
    // The final pass, one build for each set of effects that are on, made on first use.
    static constexpr unsigned Stretch = 1, Bloom = 2, Chromatic = 4, Grading = 8, Vignette = 16, SmoothBloom = 32,
                              Gamma = 64;
    struct Composite {
        Pass pass;
        GLint bloom = -1, bloomIntensity = -1, chromatic = -1, vignetteColor = -1, vignette = -1;
        GLint colorFilter = -1, grade = -1, gamma = -1;
    };
    const Composite& composite(unsigned features);

    Pass prefilter_, down_, up_, copy_;
    std::array<Composite, 128> composites_{};
    GLint thresholdLoc_ = -1, upTapsLoc_ = -1;
    bool ready_ = false;
};

}  // namespace orv
