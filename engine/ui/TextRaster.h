#pragma once
// Text to pixels with SDL_ttf and DejaVu Sans: white glyphs on transparent,
// wrapped at a width, so that one raster serves every colour.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace orv {

enum class TextLineAlign { Left, Center, Right };

struct TextRaster {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // rows from the top
};

class FontLibrary {
public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // False (out left empty) for empty text or when the font cannot be read.
    // wrapWidth in pixels; 0 breaks lines only at '\n'.
    bool render(const std::string& text, int pixelSize, bool bold, int wrapWidth, TextLineAlign align,
                TextRaster& out);

private:
    TTF_Font* font(int pixelSize, bool bold);
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    bool initialised_ = false;
    bool reported_ = false;  // a missing font is logged once
};

}  // namespace orv
