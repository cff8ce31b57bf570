/*
 * Rasterises text through SDL_ttf and copies the pixels into a tightly packed buffer. Fonts come
 * from a cache keyed by pixel size and weight, which owns them: a pointer from font() is good only
 * until a later call empties the cache, so render uses it at once and does not keep it.
 */
#include "engine/ui/TextRaster.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cstring>

#include "engine/core/Log.h"

namespace orv {

namespace {
constexpr const char* regularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* boldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr size_t maxOpenFonts = 24;  // sizes change with the window; old ones are let go
}  // namespace

FontLibrary::FontLibrary() {
    initialised_ = TTF_Init() == 0;
    if (!initialised_) log("ui: SDL_ttf did not start: ", TTF_GetError());
}

FontLibrary::~FontLibrary() {
    // Fonts have to be closed before TTF_Quit shuts the library down.
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
    if (initialised_) TTF_Quit();
}

TTF_Font* FontLibrary::font(int pixelSize, bool bold) {
    auto key = std::make_pair(pixelSize, bold);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    if (!initialised_) return nullptr;
    if (fonts_.size() >= maxOpenFonts) {
        // The whole cache goes at once, not just the oldest font; sizes still in use are opened
        // again when next asked for.
        for (auto& [k, f] : fonts_)
            if (f) TTF_CloseFont(f);
        fonts_.clear();
    }
    TTF_Font* f = TTF_OpenFont(bold ? boldFont : regularFont, pixelSize);
    if (!f && !reported_) log("ui: cannot open the font: ", TTF_GetError());
    reported_ = reported_ || !f;
    fonts_[key] = f;  // a failure too: not tried again every frame
    return f;
}

bool FontLibrary::render(const std::string& text, int pixelSize, bool bold, int wrapWidth, TextLineAlign align,
                         TextRaster& out) {
    out = {};
    if (text.empty() || pixelSize <= 0) return false;
    TTF_Font* f = font(pixelSize, bold);
    if (!f) return false;
    // The alignment is state of the font, which texts of the same size share, so it is set before
    // each rendering.
    TTF_SetFontWrappedAlign(f, align == TextLineAlign::Left     ? TTF_WRAPPED_ALIGN_LEFT
                               : align == TextLineAlign::Center ? TTF_WRAPPED_ALIGN_CENTER
                                                                : TTF_WRAPPED_ALIGN_RIGHT);
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                    Uint32(std::max(0, wrapWidth)));
    if (!s) return false;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba) return false;
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(size_t(out.width) * out.height * 4);
    SDL_LockSurface(rgba);
    // Copied row by row because SDL may pad a surface's rows, making pitch larger than width * 4.
    for (int y = 0; y < out.height; ++y)
        std::memcpy(&out.rgba[size_t(y) * out.width * 4], static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    size_t(out.width) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

}  // namespace orv
