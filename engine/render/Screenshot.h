#pragma once
// Reading back the picture on screen (tests, tools, the lead's look at the game).
#include <cstdint>
#include <filesystem>
#include <vector>

namespace orv {

struct Pixels {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // rows from the bottom, as OpenGL reads them
    const uint8_t* at(int x, int y) const { return &rgba[(size_t(y) * width + x) * 4]; }
};

// The default framebuffer of the current context as drawn so far this frame
// (call it before the buffers are swapped). Empty without a context.
Pixels readScreen();
// Writes readScreen() as a PNG (top row first). False when it cannot.
bool saveScreenshot(const std::filesystem::path& png);
bool savePng(const Pixels& pixels, const std::filesystem::path& png);

}  // namespace orv
