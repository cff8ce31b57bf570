// The interface drawn by OpenGL 3.3 and by OpenGL ES 3.0 (the phones' API) in
// a window of its own, read back pixel by pixel.
#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "UiFixture.h"

namespace orv::test {
namespace {

constexpr int width = 640, height = 360;  // half the canvas's 1280 x 720: everything at scale 0.5
const vec4 background{0.1f, 0.1f, 0.15f, 1};

// The parameter: an OpenGL ES 3.0 context rather than a desktop 3.3 core one.
class UiScreenshotTest : public UiFixture, public testing::WithParamInterface<bool> {
protected:
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    GLuint framebuffer = 0, colour = 0;
    std::vector<uint8_t> pixels;  // RGBA, rows from the bottom like the screen

    void SetUp() override {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no display: " << SDL_GetError();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es() ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es() ? 0 : 3);
        window = SDL_CreateWindow("ui", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (window) context = SDL_GL_CreateContext(window);
        if (!context) GTEST_SKIP() << "no " << (es() ? "OpenGL ES 3.0" : "OpenGL 3.3 core") << " context: " << SDL_GetError();
        ASSERT_EQ(epoxy_is_desktop_gl(), !es());
        // Drawn into a framebuffer of our own: a hidden window's pixels are not ours to read.
        glGenRenderbuffers(1, &colour);
        glBindRenderbuffer(GL_RENDERBUFFER, colour);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
        ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
        glViewport(0, 0, width, height);
        UiFixture::SetUp();
        world->input.setScreenSize({width, height});
    }
    void TearDown() override {
        world.reset();  // the interface lets go of its GL objects while the context lives
        if (context) {
            glDeleteFramebuffers(1, &framebuffer);
            glDeleteRenderbuffers(1, &colour);
            SDL_GL_DeleteContext(context);
        }
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }

    static bool es() { return GetParam(); }
    void draw() {
        frame();
        glClearColor(background.x, background.y, background.z, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        ui->render();
        pixels.assign(size_t(width) * height * 4, 0);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    }
    vec4 at(int x, int y) const {
        const uint8_t* p = &pixels[(size_t(y) * width + x) * 4];
        return vec4(p[0], p[1], p[2], p[3]) / 255.0f;
    }
    bool isBackground(int x, int y) const { return glm::all(glm::lessThan(glm::abs(at(x, y) - background), vec4(0.02f))); }
    // The box of pixels that differ from the background inside a screen rectangle.
    Rect changedBox(const Rect& area, int* count = nullptr) const {
        vec2 lo{1e9f}, hi{-1e9f};
        int n = 0;
        for (int y = int(area.y()); y < int(area.max().y); ++y)
            for (int x = int(area.x()); x < int(area.max().x); ++x)
                if (!isBackground(x, y)) {
                    lo = glm::min(lo, vec2(x, y));
                    hi = glm::max(hi, vec2(x + 1, y + 1));
                    ++n;
                }
        if (count) *count = n;
        return n ? Rect{lo, hi - lo} : Rect{};
    }
    void save() const {
        stbi_flip_vertically_on_write(1);
        std::string path = std::string(ORVELLA_GENERATED_ROOT) + (es() ? "/ui_screenshot_gles.png" : "/ui_screenshot.png");
        EXPECT_TRUE(stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4)) << path;
    }
};

TEST_P(UiScreenshotTest, LabelAndButtonAreDrawnWhereTheyBelong) {
    SceneObject* root = canvas();
    // The title: 800 x 120 units, 150 above the centre; on screen x 120..520, y 225..285.
    Text* title = element("Title", root, {0, 150}, {800, 120})->add<Text>();
    title->text = "ORVELLA";
    title->fontSize = 72;
    title->alignment = TextAnchor::MiddleCenter;
    title->bold = true;
    // The button: 300 x 100 units, 100 below the centre; on screen x 245..395, y 105..155.
    Image* play = image("Play", root, {0, -100}, {300, 100});
    play->color = {0.8f, 0.2f, 0.2f, 1};
    play->object().add<Button>();
    // A hold timer, half filled clockwise from the top: its right half shows. On screen x 520..580, y 100..160.
    Image* timer = image("Timer", root, {460, -100}, {120, 120});
    timer->color = {0.2f, 0.9f, 0.3f, 1};
    timer->imageType = ImageType::Filled;
    timer->fillOrigin = 2;
    timer->fillAmount = 0.5f;
    // A note wrapped in a narrow box at the bottom left: on screen x 10..160, y 10..110.
    Text* note = element("Note", root, {20, 20}, {300, 200}, vec2(0), vec2(0), vec2(0))->add<Text>();
    note->text = "Find the keys before the fifth day ends";
    note->fontSize = 28;
    note->color = {0.9f, 0.8f, 0.5f, 1};

    draw();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    save();

    const Rect titleArea{{120, 225}, {400, 60}};
    int inked = 0;
    Rect text = changedBox(titleArea, &inked);
    EXPECT_GT(inked, 500) << "the title is drawn";
    EXPECT_NEAR(text.center().x, 320, 3) << "centred across its box";
    EXPECT_NEAR(text.center().y, 255, 6) << "centred up and down";
    EXPECT_GT(text.height(), 18) << "72 units at scale 0.5 make letters over 18 pixels tall";
    EXPECT_LT(text.height(), 40);
    int stray = 0;
    changedBox({{0, 170}, {640, 50}}, &stray);
    EXPECT_EQ(stray, 0) << "nothing between the title and the button";

    vec4 button = at(320, 130);
    EXPECT_NEAR(button.x, 0.8f, 0.01f);
    EXPECT_NEAR(button.y, 0.2f, 0.01f);
    EXPECT_NEAR(button.z, 0.2f, 0.01f);
    EXPECT_TRUE(isBackground(240, 130)) << "the button ends at its edge";
    EXPECT_NEAR(at(570, 140).y, 0.9f, 0.01f) << "the filled half of the timer";
    EXPECT_TRUE(isBackground(530, 140)) << "the empty half of the timer";

    Rect wrapped = changedBox({{0, 0}, {240, 120}});
    EXPECT_GE(wrapped.x(), 10);
    EXPECT_LE(wrapped.max().x, 160) << "wrapped at the box's width";
    EXPECT_NEAR(wrapped.max().y, 108, 4) << "from the top of the box";
    EXPECT_GT(wrapped.height(), 24) << "two lines of 14 pixel letters, not one";

    // Pressed, the button darkens by its pressed colour; a new text is drawn afresh.
    down(1, {320, 130});
    title->text = "O";
    draw();
    EXPECT_NEAR(at(320, 130).x, 0.8f * 0.78f, 0.01f);
    Rect shorter = changedBox(titleArea);
    EXPECT_LT(shorter.width(), text.width() / 3);
    EXPECT_NEAR(shorter.center().x, 320, 3);
}

INSTANTIATE_TEST_SUITE_P(Contexts, UiScreenshotTest, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "GlEs30" : "Gl33Core"; });

}  // namespace
}  // namespace orv::test
