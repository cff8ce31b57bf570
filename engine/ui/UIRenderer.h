#pragma once
// Draws laid-out canvases with OpenGL 3.3 (shaders within what OpenGL ES 3.0
// runs) over whatever the frame holds: one textured, coloured triangle list,
// split where the texture changes. Needs a current GL context.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/ui/ImageMesh.h"
#include "engine/ui/TextRaster.h"
#include "engine/ui/UIService.h"

namespace orv {

class UIRenderer {
public:
    static bool contextCurrent();

    UIRenderer();
    ~UIRenderer();
    UIRenderer(const UIRenderer&) = delete;
    UIRenderer& operator=(const UIRenderer&) = delete;

    bool madeForCurrentContext() const;
    // screenSize: the size the layout was made for (input pixels); drawn over the current viewport.
    void draw(const std::vector<UIElement>& elements, vec2 screenSize);

private:
    struct Vertex {
        vec2 position, uv;
        vec4 color;
    };
    struct Batch {
        unsigned texture;
        int first, count;
    };
    // One Text's raster, made again when what it shows changes.
    struct TextTexture {
        unsigned texture = 0;
        int width = 0, height = 0;
        std::string text;
        int pixelSize = 0, wrapWidth = 0;
        bool bold = false;
        TextLineAlign align = TextLineAlign::Left;
        uint64_t lastDrawn = 0;
    };

    unsigned textureOf(const std::shared_ptr<Texture>& t);
    const TextTexture* textTextureOf(const Text& text, int pixelSize, int wrapWidth, TextLineAlign align);
    void appendImage(const UIElement& e, const Image& image, vec4 color);
    void appendText(const UIElement& e, const Text& text, vec4 color, float pixelRatio);
    void append(const std::vector<UIVertex>& triangles, unsigned texture, vec4 color);
    void forgetUnused();

    void* context_ = nullptr;
    unsigned program_ = 0, vao_ = 0, vbo_ = 0, white_ = 0;
    int screenUniform_ = -1;
    std::map<const Texture*, std::pair<std::weak_ptr<Texture>, unsigned>> textures_;
    std::unordered_map<uint64_t, TextTexture> texts_;  // by the Text component's slot
    FontLibrary fonts_;
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
    std::vector<UIVertex> scratch_;
    uint64_t frame_ = 0;
};

}  // namespace orv
