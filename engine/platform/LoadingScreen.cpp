/*
 * Draws one word of text, centred on black, straight into the window's back buffer. The
 * constructor starts SDL_ttf and builds the program; draw() has makeText() rebuild the text
 * texture when the window's height calls for another font size, and show() adds the swap. The GL
 * objects are made and deleted here, so the window's context must be current from construction
 * through destruction.
 */
#include "engine/platform/LoadingScreen.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Window.h"
#include "engine/render/Shaders.h"

namespace orv {

namespace {
// The corners come from gl_VertexID alone, with no vertex buffer: 0 to 3 give (0,0), (1,0), (0,1),
// (1,1), in triangle strip order. v is flipped because a surface's first row is its top.
const char* const quadVertex = R"(
uniform vec4 u_rect;  // left, bottom, right, top in clip space
out vec2 v_uv;
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1));
    v_uv = vec2(corner.x, 1.0 - corner.y);
    gl_Position = vec4(mix(u_rect.xy, u_rect.zw, corner), 0.0, 1.0);
}
)";
}  // namespace

LoadingScreen::LoadingScreen(World& world, Window& window) : world_(world), window_(window) {
    ttfStarted_ = TTF_Init() == 0;
    if (!ttfStarted_) log("loading screen: no fonts: ", TTF_GetError());
    program_ = gl::buildProgram("loading text", quadVertex, shaders::copyFragment);
    glGenVertexArrays(1, &vao_);
}

LoadingScreen::~LoadingScreen() {
    glDeleteTextures(1, &texture_);
    glDeleteVertexArrays(1, &vao_);
    glDeleteProgram(program_);
    if (font_) TTF_CloseFont(font_);
    if (ttfStarted_) TTF_Quit();
}

void LoadingScreen::makeText(int pixelHeight) {
    if (!ttfStarted_ || pixelHeight == fontPixels_) return;
    // Remembered before the font is opened, so that a size that fails is not tried again every
    // frame.
    fontPixels_ = pixelHeight;
    if (font_) TTF_CloseFont(font_);
    font_ = TTF_OpenFont(fontFile, pixelHeight);
    if (!font_) {
        log("loading screen: ", TTF_GetError());
        return;
    }
    SDL_Surface* text = TTF_RenderUTF8_Blended(font_, "Loading", SDL_Color{235, 235, 235, 255});
    SDL_Surface* rgba = text ? SDL_ConvertSurfaceFormat(text, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (rgba) {
        if (!texture_) glGenTextures(1, &texture_);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // Row length counts pixels while pitch counts bytes, four to a pixel, and rows may be
        // padded. It goes back to 0 below because later uploads share this state.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        textWidth_ = rgba->w;
        textHeight_ = rgba->h;
    }
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(text);
}

void LoadingScreen::draw() {
    const glm::ivec2 size = glm::max(window_.drawableSize(), glm::ivec2(1));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, size.x, size.y);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    makeText(std::max(12, size.y / 20));
    if (texture_ && program_) {
        // Clip space is 2 wide, so text width over screen width is half the quad's width: 128
        // pixels of 1280 run from -0.1 to 0.1.
        const float w = float(textWidth_) / float(size.x), h = float(textHeight_) / float(size.y);
        glUseProgram(program_);
        glUniform4f(gl::uniform(program_, "u_rect"), -w, -h, w, h);
        glUniform1i(gl::uniform(program_, "u_source"), 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glBindVertexArray(vao_);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        glBindVertexArray(0);
        glDisable(GL_BLEND);
        glUseProgram(0);
    }
}

void LoadingScreen::show() {
    draw();
    window_.swap();
}

void LoadingScreen::lateFrame(float) {
    // The switch to a scene the game asked for happens at the end of this step.
    // A scene with a loading view of its own has it on screen already.
    if (!world_.pendingScene().empty() && !world_.app.loadingViewShown) show();
}

}  // namespace orv
