/*
 * Copies the default framebuffer's back buffer into memory as RGBA bytes and writes such pixels
 * out as a PNG; with no window or context the picture stays zero-sized, which savePng refuses, so
 * saveScreenshot then returns false.
 */
#include "engine/render/Screenshot.h"

#include <SDL.h>

#include <epoxy/gl.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace orv {

Pixels readScreen() {
    Pixels p;
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    if (!window || !SDL_GL_GetCurrentContext()) return p;
    SDL_GL_GetDrawableSize(window, &p.width, &p.height);
    p.rgba.resize(size_t(p.width) * p.height * 4);
    // The default framebuffer stays bound for reading afterwards.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, p.width, p.height, GL_RGBA, GL_UNSIGNED_BYTE, p.rgba.data());
    return p;
}

bool savePng(const Pixels& p, const std::filesystem::path& png) {
    if (p.width <= 0 || p.height <= 0) return false;
    stbi_flip_vertically_on_write(1);  // the last row in memory is the top of the picture
    return stbi_write_png(png.string().c_str(), p.width, p.height, 4, p.rgba.data(), p.width * 4) != 0;
}

bool saveScreenshot(const std::filesystem::path& png) { return savePng(readScreen(), png); }

}  // namespace orv
