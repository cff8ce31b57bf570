#pragma once
// The windowed renderer: draws the main camera's view of the scene into an
// offscreen target, then post-processes it onto the default framebuffer.
//
//   opaque meshes, nearest first (static ones merged by StaticBatcher)
//   → the sky (skybox material, else the camera's clear colour)
//   → transparent meshes, furthest first → particles → outlines
//   → bloom, chromatic aberration, colour grading, vignette (PostProcessProfile)
//     and the brightness curve of world.app.gamma
//
// "Standard" and "Transparent" are lit by the ambient light, the lightmap tint
// and the strongest lights reaching each draw (8, 4 at qualities 0 and 1),
// per pixel; at quality 0 only the strongest lamp is (its pool of light, not
// its shine), the others per vertex.
// A lit shader is built for 0, 1, 2, 4 and 8 lights; a draw with a number
// between takes the next, its spare lights black.
// Every shader fogs. From quality 1 a depth pass first lets each pixel be
// shaded only once.
// With the camera's useOcclusionCulling, what walls hide is skipped (see
// OcclusionCuller): a cell of static batches is asked about as a whole, its
// batches one by one only while it is seen; moving things in groups, by the
// cell of space they are in, and not at all inside a hidden cell of batches.
// Meshes past the fog's end are skipped when the camera clears to the fog's
// colour and there is no sky.
// Quality levels 0..3 draw the scene at 35, 70, 90 and 100 % of the screen's
// size (stretched to it) and filter textures trilinearly only at 3, not at
// all at 0. Below 2 the glow is a cheap one and the final pass runs at the
// scene's size; at 0 there is no chromatic aberration and the picture is
// stretched by nearest pixel, not filtered.
// GL resources are made on the first frame drawn with a current context, so a
// windowed world can be made before the window.
//
// After render() the user interface draws on top: the default framebuffer is
// bound with the viewport over the whole screen, and depth test, stencil
// test, blending and face culling are off, with no program, vertex array or
// texture bound.
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Service.h"
#include "engine/render/Bounds.h"
#include "engine/render/GlUtil.h"
#include "engine/render/OcclusionCuller.h"
#include "engine/render/Shaders.h"

namespace orv {

class World;
class Scene;
class Camera;
class MeshRenderer;
class GpuCache;
class StaticBatcher;
class PostProcessor;
class OcclusionCuller;
struct Material;
struct RenderSettings;

struct RenderStats {
    int drawCalls = 0;      // everything, post-processing included
    int triangles = 0;      // of the scene's meshes
    int staticBatches = 0;  // drawn this frame
    int objects = 0;        // dynamic meshes drawn this frame
    int batchesRebuilt = 0;
    int occluded = 0;  // batches and objects in view skipped as hidden behind others
    int occlusionQueries = 0;  // asked this frame
};

class Renderer : public Service {
public:
    static constexpr int order = 500;  // the user interface draws after: give it a higher order

    explicit Renderer(World& world);
    ~Renderer() override;
    void render() override;
    void sceneUnloading(Scene&) override;
    const RenderStats& stats() const { return stats_; }
    // The size the scene is drawn at for a screen size (smaller at low quality).
    glm::ivec2 renderSize(glm::ivec2 screen) const;

private:
    struct Tier;
    const Tier& tier() const;
    struct MeshProgram;
    struct FrameLight;
    struct DrawItem;
    bool init();
    void initParticles();
    static vec2 fogParams(const RenderSettings& settings);
    void drawFrame(Scene& scene, Camera& camera, glm::ivec2 screen);
    // How far anything can be seen: the fog's end when the fog hides all past it.
    static float drawDistance(const RenderSettings& settings, const Camera& camera);
    void collect(Scene& scene, bool cullHidden, float drawDistance);
    // The occlusion keys of a group of moving things (by the cell of space
    // their middle is in: a shelf of items takes one question, not one each)
    // and of a cell of static batches (StaticBatcher's).
    static constexpr float groupCellSize = 2;  // metres
    static uint64_t groupKey(const Aabb& box);
    static uint64_t cellKey(glm::ivec3 batchCell);
    void collectLights(Scene& scene, const RenderSettings& settings);  // baked ones only with the lightmaps
    // The lit program for a number of lights, built on first use. Programs
    // are built for 0, 1, 2, 4 and 8 lights, a draw taking the next size up:
    // the GL driver keeps megabytes of compiled code for each program, and
    // five sizes cost far less of it than nine.
    static int programLights(int lights);
    MeshProgram& litProgram(bool perVertex, int lights);
    void use(MeshProgram& p);
    // Software GL (llvmpipe) rasterizes on its own threads only what has been
    // flushed: handed over a few hundred triangles at a time, those threads
    // draw the first surfaces while the later ones are still being set up
    // here. A tiled mobile GPU would pay for each flush, so only software GL
    // gets them.
    void flushNowAndThen(int triangles);
    void drawDepth();
    void draw(const DrawItem& item);
    // Picks the lights for a box into picked_, then gives them to a program.
    void pickLights(const Aabb& bounds);
    void setLights(MeshProgram& p);
    void drawSky(const RenderSettings& settings);
    void drawParticles(Scene& scene, const Camera& camera, const RenderSettings& settings);
    void drawOutlines(Scene& scene, glm::ivec2 screen);

    World& world_;
    bool initTried_ = false, ready_ = false, purgePending_ = false;
    std::unique_ptr<GpuCache> cache_;
    std::unique_ptr<StaticBatcher> batcher_;
    std::unique_ptr<PostProcessor> post_;
    std::unique_ptr<OcclusionCuller> occlusion_;
    std::unique_ptr<MeshProgram> lit_[shaders::maxLights + 1], vertexLit_[shaders::maxLights + 1], unlit_;
    GLuint outline_ = 0, particle_ = 0, sky_ = 0, depth_ = 0;
    GLuint particleVao_ = 0, particleVbo_ = 0, particleIbo_ = 0, skyVao_ = 0;
    size_t particleQuads_ = 0;

    // This frame's view and contents.
    mat4 viewProj_{1};
    vec3 cameraPos_{0};
    Frustum frustum_{};
    std::vector<FrameLight> lights_;
    std::vector<DrawItem> opaque_, transparent_;
    std::vector<MeshRenderer*> statics_, dynamic_;
    std::vector<OcclusionCuller::Candidate> candidates_;
    std::unordered_map<uint64_t, size_t> candidateIndex_;  // key → its place in candidates_
    const MeshProgram* current_ = nullptr;
    const RenderSettings* settings_ = nullptr;
    uint64_t frameNumber_ = 0;
    int flushEvery_ = 0, trianglesSinceFlush_ = 0;  // triangles; 0: never mid-frame
    std::vector<std::pair<float, int>> scores_;
    std::vector<int> picked_;
    RenderStats stats_;
};

}  // namespace orv
