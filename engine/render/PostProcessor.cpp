/*
 * Draws the scene into an off-screen texture, then carries it to the window through bloom and one
 * composite pass that applies the other effects. beginScene() must come first in a frame: it sizes
 * the targets and binds the scene's framebuffer, and finish() reads what was drawn there. Bloom
 * runs through a chain of ever smaller targets, and the composite shader is built on demand for
 * each combination of effects. When finishAtSceneSize asks for it, the composite is drawn at the
 * scene's size and a last pass stretches it to the window. Every pass draws three vertices with no
 * vertex data.
 */
#include "engine/render/PostProcessor.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/Shaders.h"

namespace orv {

// Each level halves the last, so a scene of 1920x1080 gets 960x540, 480x270, 240x135, 120x67 and
// 60x33. finish() uses level 2 directly, so there must be at least three.
static constexpr int bloomLevels = 5;

PostProcessor::PostProcessor() {
    // A core profile refuses to draw without a bound vertex array, even when the shader reads no
    // attributes.
    glGenVertexArrays(1, &emptyVao_);
    prefilter_ = makePass("bloom prefilter", shaders::bloomPrefilterFragment);
    down_ = makePass("bloom down", shaders::bloomDownFragment);
    up_ = makePass("bloom up", shaders::bloomUpFragment);
    copy_ = makePass("copy", shaders::copyFragment);
    thresholdLoc_ = gl::uniform(prefilter_.id, "u_threshold");
    upTapsLoc_ = gl::uniform(up_.id, "u_taps");
    // Every effect at once, so that a shader that does not build shows at the start.
    const unsigned everything[] = {Bloom | Chromatic | Grading | Vignette | Gamma,
                                   Stretch | Bloom | SmoothBloom | Chromatic | Grading | Vignette | Gamma};
    ready_ = prefilter_.id && down_.id && up_.id && copy_.id;
    // Built to check, then let go (the driver keeps a megabyte or two for each
    // program): the frames build the combinations they use.
    for (unsigned features : everything) {
        ready_ = ready_ && composite(features).pass.id;
        glDeleteProgram(composites_[features].pass.id);
        // Clearing the entry matters: composite() takes any nonzero id as built and would hand out
        // the deleted program.
        composites_[features] = {};
    }
}

const PostProcessor::Composite& PostProcessor::composite(unsigned features) {
    // The feature bits are the index, so each combination has its own slot. A failed build leaves
    // id 0 and is tried again at the next call.
    Composite& c = composites_[features];
    if (c.pass.id) return c;
    std::string source;
    // The defines go before the shader text; buildProgram() puts the version line in front of
    // them, where GLSL needs it.
    for (auto [bit, name] : {std::pair{Stretch, "STRETCH"}, {Bloom, "BLOOM"}, {Chromatic, "CHROMATIC"},
                             {Grading, "GRADING"}, {Vignette, "VIGNETTE"}, {SmoothBloom, "SMOOTH_BLOOM"},
                             {Gamma, "GAMMA"}})
        if (features & bit) source += std::string("#define ") + name + "\n";
    source += shaders::compositeFragment;
    c.pass = makePass("composite", source.c_str());
    const GLuint id = c.pass.id;
    // finish() writes nearly all of these whatever the features are. GL ignores writes to location
    // -1, its answer for a uniform that a program lacks.
    c.bloom = gl::uniform(id, "u_bloom"), c.bloomIntensity = gl::uniform(id, "u_bloomIntensity");
    c.chromatic = gl::uniform(id, "u_chromatic"), c.vignetteColor = gl::uniform(id, "u_vignetteColor");
    c.vignette = gl::uniform(id, "u_vignette"), c.colorFilter = gl::uniform(id, "u_colorFilter");
    c.grade = gl::uniform(id, "u_grade"), c.gamma = gl::uniform(id, "u_gamma");
    return c;
}

PostProcessor::~PostProcessor() {
    release(scene_);
    release(finished_);
    for (Target& t : bloom_) release(t);
    glDeleteRenderbuffers(1, &depthStencil_);
    glDeleteVertexArrays(1, &emptyVao_);
    for (Pass* p : {&prefilter_, &down_, &up_, &copy_}) glDeleteProgram(p->id);
    for (Composite& c : composites_) glDeleteProgram(c.pass.id);
}

PostProcessor::Pass PostProcessor::makePass(const char* name, const char* fragment) {
    Pass p;
    p.id = gl::buildProgram(name, shaders::fullscreenVertex, fragment);
    if (!p.id) return p;
    p.source = gl::uniform(p.id, "u_source");
    p.texel = gl::uniform(p.id, "u_texel");
    return p;
}

PostProcessor::Target PostProcessor::makeTarget(glm::ivec2 size, GLuint depthStencil) {
    Target t;
    t.size = size;
    glGenTextures(1, &t.texture);
    glBindTexture(GL_TEXTURE_2D, t.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Without clamping, samples past the border would wrap round to the opposite edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &t.fbo);
    // The new framebuffer stays bound, so callers must bind the one they want afterwards.
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.texture, 0);
    if (depthStencil)
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil);
    return t;
}

void PostProcessor::release(Target& t) {
    glDeleteFramebuffers(1, &t.fbo);
    glDeleteTextures(1, &t.texture);
    t = {};
}

void PostProcessor::resize(glm::ivec2 size) {
    if (scene_.size == size) return;
    release(scene_);
    release(finished_);
    for (Target& t : bloom_) release(t);
    bloom_.clear();
    glDeleteRenderbuffers(1, &depthStencil_);
    glGenRenderbuffers(1, &depthStencil_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthStencil_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
    scene_ = makeTarget(size, depthStencil_);
    glm::ivec2 level = size;
    for (int i = 0; i < bloomLevels; ++i) {
        // Keeps small scenes valid: 8x8 gives 4x4, 2x2 and then 1x1 three times.
        level = glm::max(level / 2, glm::ivec2(1));
        bloom_.push_back(makeTarget(level, 0));
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void PostProcessor::beginScene(glm::ivec2 renderSize) {
    // A size of 0 would leave the framebuffer incomplete, so at least one pixel is kept each way.
    resize(glm::max(renderSize, glm::ivec2(1)));
    glBindFramebuffer(GL_FRAMEBUFFER, scene_.fbo);
    glViewport(0, 0, scene_.size.x, scene_.size.y);
}

void PostProcessor::run(const Pass& pass, const Target& from, const Target& to) {
    glBindFramebuffer(GL_FRAMEBUFFER, to.fbo);
    glViewport(0, 0, to.size.x, to.size.y);
    glUseProgram(pass.id);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, from.texture);
    glUniform1i(pass.source, 0);
    glUniform2f(pass.texel, 1.0f / float(from.size.x), 1.0f / float(from.size.y));
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

int PostProcessor::finish(const PostProcessProfile& profile, glm::ivec2 screenSize, Detail detail, float gamma) {
    int draws = 0;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_CULL_FACE);
    // These stay off on return. Depth writes matter most: glClear leaves the depth buffer alone
    // while the mask is off, so it has to be on again before the next depth clear.
    glDepthMask(GL_FALSE);
    glBindVertexArray(emptyVao_);

    const auto& b = profile.bloom;
    const bool bloom = b.enabled && b.intensity > 0;
    // The cheap glow: a quarter-size threshold blurred once into an eighth.
    const bool cheapBloom = bloom && !detail.fullBloom;
    const Target& glow = cheapBloom ? bloom_[2] : bloom_[0];
    if (cheapBloom) {
        glDisable(GL_BLEND);
        glUseProgram(prefilter_.id);
        glUniform1f(thresholdLoc_, b.threshold);
        // Level 0 is skipped: the prefilter writes straight to the quarter-size level 1.
        run(prefilter_, scene_, bloom_[1]);
        run(down_, bloom_[1], bloom_[2]);
        draws += 2;
    } else if (bloom) {
        glDisable(GL_BLEND);
        glUseProgram(prefilter_.id);
        glUniform1f(thresholdLoc_, b.threshold);
        run(prefilter_, scene_, bloom_[0]);
        for (size_t i = 1; i < bloom_.size(); ++i) run(down_, bloom_[i - 1], bloom_[i]);
        // Back up the chain, each level added onto the one above.
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE);
        glUseProgram(up_.id);
        for (size_t i = bloom_.size() - 1; i > 0; --i) {
            // The last step up fills level 0, the largest of the chain, so it passes 1 instead of
            // 4.
            glUniform1i(upTapsLoc_, i == 1 ? 1 : 4);
            run(up_, bloom_[i], bloom_[i - 1]);
        }
        glDisable(GL_BLEND);
        // One prefilter, four steps down and four up: 9 draws for five levels.
        draws += int(2 * bloom_.size() - 1);
    }

    const bool blit = detail.finishAtSceneSize && scene_.size != screenSize;
    if (blit && !finished_.fbo) finished_ = makeTarget(scene_.size, 0);  // only the low qualities need it
    glBindFramebuffer(GL_FRAMEBUFFER, blit ? finished_.fbo : 0);
    glViewport(0, 0, blit ? scene_.size.x : screenSize.x, blit ? scene_.size.y : screenSize.y);
    const auto& ca = profile.chromaticAberration;
    const auto& v = profile.vignette;
    const auto& g = profile.colorGrading;
    const bool chromatic = detail.chromaticAberration && ca.enabled && ca.intensity > 0;
    const bool vignette = v.enabled && v.intensity > 0;
    // As made, the curve costs nothing.
    const bool bend = gamma > 0 && std::abs(gamma - 1) > 1e-3f;
    // Stretch is set only when this pass itself scales: a 1280x720 scene on a 1920x1080 screen has
    // it, unless blit leaves the scaling to the copy pass.
    const Composite& c = composite((scene_.size == screenSize || blit ? 0u : Stretch) | (bloom ? Bloom : 0u) |
                                   (cheapBloom ? SmoothBloom : 0u) | (chromatic ? Chromatic : 0u) |
                                   (g.enabled ? Grading : 0u) | (vignette ? Vignette : 0u) | (bend ? Gamma : 0u));
    glUseProgram(c.pass.id);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, scene_.texture);
    glUniform1i(c.pass.source, 0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, glow.texture);
    glUniform1i(c.bloom, 1);
    // The full chain sums five levels: scale it back to about one.
    glUniform1f(c.bloomIntensity, cheapBloom ? b.intensity : b.intensity / float(bloomLevels));
    glUniform1f(c.chromatic, std::min(ca.intensity, 1.0f) * 0.03f);
    // The screen's shape, even when drawing at scene size, because the result is stretched to the
    // screen later.
    const float aspect = float(screenSize.x) / float(std::max(screenSize.y, 1));
    glUniform3f(c.vignetteColor, v.color.x, v.color.y, v.color.z);
    glUniform3f(c.vignette, std::min(v.intensity, 1.0f), std::clamp(v.smoothness, 0.01f, 1.0f), aspect);
    // Exposure counts in stops: +1 doubles the colours, -1 halves them.
    const vec3 filter = vec3(g.colorFilter) * std::exp2(g.postExposure);
    glUniform3f(c.colorFilter, filter.x, filter.y, filter.z);
    glUniform2f(c.grade, g.saturation, g.contrast);
    // A gamma of 2.2 is sent as about 0.45; bend has already ruled out 0.
    if (bend) glUniform1f(c.gamma, 1 / gamma);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glActiveTexture(GL_TEXTURE0);
    if (blit) {
        // A pass of its own rather than glBlitFramebuffer, which software GL
        // runs as a heavier draw of its own making.
        const GLint filter = detail.nearestStretch ? GL_NEAREST : GL_LINEAR;
        glBindTexture(GL_TEXTURE_2D, finished_.texture);
        // Set each time, since makeTarget() starts with linear and the detail asked for may change
        // between frames.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glUseProgram(copy_.id);
        glUniform1i(copy_.source, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, screenSize.x, screenSize.y);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++draws;
    }
    return draws + 1;
}

}  // namespace orv
