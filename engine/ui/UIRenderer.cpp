/*
 * Draws a list of laid-out interface elements with OpenGL, later ones over earlier ones. draw
 * turns each visible graphic into triangles in one shared vertex array, append groups neighbours
 * that use the same texture into batches, and the whole array is uploaded once before the batches
 * are drawn. Textures come from two caches, one for sprites and one for rasterised text, which
 * forgetUnused prunes on the way. The GL objects belong to the context that was current at
 * construction.
 */
#include "engine/ui/UIRenderer.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <cmath>
#include <optional>

#include "engine/core/Log.h"
#include "engine/render/GlUtil.h"

namespace orv {

namespace {

// Written once for GLSL 3.30 core and ES 3.00: buildProgram puts the version line first.
constexpr const char* vertexShader = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* fragmentShader = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

// Measured in steps of frame_, which advances once a draw, not in time.
constexpr uint64_t keepUnusedTextFrames = 120;

GLuint makeTexture(int width, int height, const uint8_t* rgba, bool mipmaps) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    // At four bytes a pixel each tightly packed row is a multiple of four long, so this alignment
    // suits any width. It is set here because other uploads may have changed it.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    return t;
}

uint64_t slotKey(const Tracked& t) {
    auto h = t.slotHandle();
    // The generation fills the high half, so two components that use the same slot index at
    // different generations get separate cache entries.
    return (uint64_t(h.generation) << 32) | h.index;
}

// Restores the switches the 3D renderer may rely on.
class SavedCapability {
public:
    // The initialiser reads the old state before the body switches it, which is what lets the
    // destructor put it back.
    SavedCapability(GLenum cap, bool on) : cap_(cap), was_(glIsEnabled(cap)) { on ? glEnable(cap) : glDisable(cap); }
    SavedCapability(const SavedCapability&) = delete;
    ~SavedCapability() { was_ ? glEnable(cap_) : glDisable(cap_); }

private:
    GLenum cap_;
    bool was_;
};

}  // namespace

bool UIRenderer::contextCurrent() { return SDL_GL_GetCurrentContext() != nullptr; }

bool UIRenderer::madeForCurrentContext() const { return context_ && context_ == SDL_GL_GetCurrentContext(); }

UIRenderer::UIRenderer() : context_(SDL_GL_GetCurrentContext()) {
    program_ = gl::buildProgram("ui", vertexShader, fragmentShader);
    screenUniform_ = glGetUniformLocation(program_, "uScreen");
    glUseProgram(program_);
    // The sampler reads texture unit 0, the unit draw makes active before it binds a batch's
    // texture.
    glUniform1i(glGetUniformLocation(program_, "uTexture"), 0);

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    // The vertex array records this layout together with the buffer bound now, so draw only has to
    // refill vbo_.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, position));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, uv));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, color));
    glBindVertexArray(0);

    // Sampling white leaves the vertex colour unchanged, so images without a sprite can use the
    // same shader.
    const uint8_t whitePixel[4] = {255, 255, 255, 255};
    white_ = makeTexture(1, 1, whitePixel, false);
}

UIRenderer::~UIRenderer() {
    // With its context gone, the driver has freed everything already.
    if (!madeForCurrentContext()) return;
    for (auto& [key, entry] : textures_) glDeleteTextures(1, &entry.second);
    for (auto& [key, entry] : texts_) glDeleteTextures(1, &entry.texture);
    glDeleteTextures(1, &white_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
    glDeleteProgram(program_);
}

unsigned UIRenderer::textureOf(const std::shared_ptr<Texture>& t) {
    auto it = textures_.find(t.get());
    // The address alone does not identify a texture, since a new one may be allocated where an old
    // one was freed. An expired reference shows that the entry belonged to the old one.
    if (it != textures_.end() && !it->second.first.expired()) return it->second.second;
    const std::vector<uint8_t> pixels = t->pixelsForUpload(false);
    // The fallback is not cached, so the pixels are asked for again at the next draw.
    if (pixels.empty() || t->width <= 0 || t->height <= 0) return white_;
    if (it != textures_.end()) glDeleteTextures(1, &it->second.second);  // a new texture at a freed address
    GLuint id = makeTexture(t->width, t->height, pixels.data(), true);
    textures_[t.get()] = {t, id};
    return id;
}

const UIRenderer::TextTexture* UIRenderer::textTextureOf(const Text& text, int pixelSize, int wrapWidth,
                                                         TextLineAlign align) {
    TextTexture& entry = texts_[slotKey(text)];
    entry.lastDrawn = frame_;
    if (entry.texture && entry.text == text.text && entry.pixelSize == pixelSize && entry.wrapWidth == wrapWidth &&
        entry.bold == text.bold && entry.align == align)
        return &entry;
    if (entry.texture) glDeleteTextures(1, &entry.texture);
    // The inputs are stored with texture 0 before rasterising. If that fails, the entry holds no
    // deleted texture name, and the zero makes the next draw try again.
    entry = {0, 0, 0, text.text, pixelSize, wrapWidth, text.bold, align, frame_};
    TextRaster raster;
    if (!fonts_.render(text.text, pixelSize, text.bold, wrapWidth, align, raster)) return nullptr;
    entry.texture = makeTexture(raster.width, raster.height, raster.rgba.data(), false);
    entry.width = raster.width;
    entry.height = raster.height;
    return &entry;
}

void UIRenderer::append(const std::vector<UIVertex>& triangles, unsigned texture, vec4 color) {
    if (triangles.empty()) return;
    // Only the last batch can grow. Elements with textures A, B, A need three batches, because
    // joining the two A's would change which element covers which.
    if (batches_.empty() || batches_.back().texture != texture)
        batches_.push_back({texture, int(vertices_.size()), 0});
    for (const UIVertex& v : triangles) vertices_.push_back({v.position, v.uv, color});
    batches_.back().count += int(triangles.size());
}

void UIRenderer::appendImage(const UIElement& e, const Image& image, vec4 color) {
    unsigned texture = image.sprite ? textureOf(image.sprite) : white_;
    Rect r = e.screenRect;
    if (image.preserveAspect && image.sprite && image.sprite->height > 0) {
        const Rect& local = e.layout.local;
        // local.min is -size * pivot, so this recovers the pivot: a size of 200 with a min of -50
        // gives 0.25. If either side is zero the division is impossible, and the centre is used.
        vec2 pivot = glm::all(glm::notEqual(local.size, vec2(0))) ? -local.min / local.size : vec2(0.5f);
        r = fitAspect(r, float(image.sprite->width) / float(image.sprite->height), pivot);
    }
    scratch_.clear();
    appendImageTriangles(image, r, scratch_);
    append(scratch_, texture, color);
}

void UIRenderer::appendText(const UIElement& e, const Text& text, vec4 color, float pixelRatio) {
    const Rect& r = e.screenRect;
    // Rasterised at the size it covers on screen, so that it stays sharp at any canvas scale.
    int pixelSize = int(std::lround(text.fontSize * std::abs(e.layout.scale.y) * pixelRatio));
    int wrapWidth = int(std::lround(r.width() * pixelRatio));
    // The alignments count along rows from the top left: 5 gives column 2 and row 1, right and
    // middle. The column is cast straight to TextLineAlign, so that enum has to stay in the order
    // left, center, right.
    int column = int(text.alignment) % 3, row = int(text.alignment) / 3;
    auto align = TextLineAlign(column);
    const TextTexture* t = textTextureOf(text, pixelSize, wrapWidth, align);
    if (!t || !t->texture) return;
    // From framebuffer pixels back to screen units: at a ratio of 2, a raster 300 wide covers 150.
    vec2 size = vec2(t->width, t->height) / pixelRatio;
    vec2 at;
    at.x = column == 0 ? r.x() : column == 1 ? r.x() + (r.width() - size.x) / 2 : r.max().x - size.x;
    // Screen y grows upwards, so the top row hangs from max().y and the bottom row starts at
    // r.y().
    at.y = row == 0 ? r.max().y - size.y : row == 1 ? r.y() + (r.height() - size.y) / 2 : r.y();
    at = glm::round(at * pixelRatio) / pixelRatio;  // whole pixels: texels land on pixels
    scratch_.clear();
    appendRectTriangles({at, size}, scratch_);
    append(scratch_, t->texture, color);
}

void UIRenderer::forgetUnused() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.first.expired()) {
            glDeleteTextures(1, &it->second.second);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (frame_ - it->second.lastDrawn > keepUnusedTextFrames) {
            if (it->second.texture) glDeleteTextures(1, &it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

void UIRenderer::draw(const std::vector<UIElement>& elements, vec2 screenSize) {
    if (!program_ || screenSize.x <= 0 || screenSize.y <= 0) return;
    ++frame_;
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    // Framebuffer pixels per screen unit, taken from the heights: a viewport 2160 high for a
    // screen of 1080 gives 2.
    const float pixelRatio = viewport[3] > 0 ? float(viewport[3]) / screenSize.y : 1.0f;

    vertices_.clear();
    batches_.clear();
    for (const UIElement& e : elements) {
        vec4 color = e.graphic->drawColor();
        color.w *= e.groupAlpha;
        // Skipped before anything is rasterised, so text that stays invisible also ages out of the
        // cache.
        if (color.w <= 0) continue;
        if (auto* image = dynamic_cast<const Image*>(e.graphic)) appendImage(e, *image, color);
        else if (auto* text = dynamic_cast<const Text*>(e.graphic)) appendText(e, *text, color, pixelRatio);
    }
    // Runs after the batches are built: text appended this frame has lastDrawn equal to frame_ and
    // keeps its texture. It comes before the early return so that the caches shrink even when
    // nothing is visible.
    forgetUnused();
    if (vertices_.empty()) return;

    // These switches are restored on leaving the function. The blend function, the program and the
    // texture binding are not, and stay as set below.
    SavedCapability depth(GL_DEPTH_TEST, false), cull(GL_CULL_FACE, false), blend(GL_BLEND, true),
        scissor(GL_SCISSOR_TEST, false);
    // Colours are written as given: no conversion by an sRGB framebuffer (desktop only; ES has no switch).
    std::optional<SavedCapability> srgb;
    if (epoxy_is_desktop_gl()) srgb.emplace(GL_FRAMEBUFFER_SRGB, false);
    // Alpha has its own factors so that coverage adds up: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 =
    // 0.75, where the colour factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_);
    glUniform2f(screenUniform_, screenSize.x, screenSize.y);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STREAM_DRAW);
    for (const Batch& b : batches_) {
        glBindTexture(GL_TEXTURE_2D, b.texture);
        glDrawArrays(GL_TRIANGLES, b.first, b.count);
    }
    glBindVertexArray(0);
}

}  // namespace orv
