#pragma once
// The windowed renderer: draws the main camera's view of the scene into an
// offscreen target, then post-processes it onto the default framebuffer.
//
//   opaque meshes, nearest first (static ones merged by StaticBatcher)
//   → the sky (skybox material, else the camera's clear colour)
//   → transparent meshes, furthest first → particles → outlines
//   → bloom, chromatic aberration, colour grading, vignette (PostProcessProfile)
//
// "Standard" and "Transparent" are lit by the ambient light, the lightmap tint
// and the strongest lights reaching each draw (8, 4 at qualities 0 and 1),
// per pixel; at quality 0 only the strongest lamp is, the others per vertex.
// Every shader fogs. From quality 1 a depth pass first lets each pixel be
// shaded only once.
// With the camera's useOcclusionCulling, what walls hide is skipped (see
// OcclusionCuller).
// Quality levels 0..3 draw the scene at 50, 70, 90 and 100 % of the screen's
// size (stretched to it) and filter textures trilinearly only at 3. Below 2
// the glow is a cheap one and the final pass runs at the scene's size; at 0
// there is no chromatic aberration.
// GL resources are made on the first frame drawn with a current context, so a
// windowed world can be made before the window.
//
// After render() the user interface draws on top: the default framebuffer is
// bound with the viewport over the whole screen, and depth test, stencil
// test, blending and face culling are off, with no program, vertex array or
// texture bound.
#include <memory>
#include <vector>

#include "engine/core/Service.h"
#include "engine/render/Bounds.h"
#include "engine/render/GlUtil.h"
#include "engine/render/OcclusionCuller.h"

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
    void collect(Scene& scene, bool cullHidden);
    void collectLights(Scene& scene);
    void setFrameUniforms(const MeshProgram& p, const RenderSettings& settings);
    void drawDepth();
    void draw(const DrawItem& item);
    void useLights(const MeshProgram& p, const Aabb& bounds);
    void drawSky(const RenderSettings& settings);
    void drawParticles(Scene& scene, const Camera& camera, const RenderSettings& settings);
    void drawOutlines(Scene& scene, glm::ivec2 screen);

    World& world_;
    bool initTried_ = false, ready_ = false, purgePending_ = false;
    std::unique_ptr<GpuCache> cache_;
    std::unique_ptr<StaticBatcher> batcher_;
    std::unique_ptr<PostProcessor> post_;
    std::unique_ptr<OcclusionCuller> occlusion_;
    std::unique_ptr<MeshProgram> lit_, vertexLit_, unlit_;
    GLuint outline_ = 0, particle_ = 0, sky_ = 0, depth_ = 0;
    GLuint particleVao_ = 0, particleVbo_ = 0, particleIbo_ = 0, skyVao_ = 0;
    size_t particleQuads_ = 0;

    // This frame's view and contents.
    mat4 viewProj_{1};
    vec3 cameraPos_{0};
    Frustum frustum_{};
    std::vector<FrameLight> lights_;
    std::vector<DrawItem> opaque_, transparent_;
    std::vector<MeshRenderer*> statics_;
    std::vector<OcclusionCuller::Candidate> candidates_;
    // What the current program was last given.
    const MeshProgram* current_ = nullptr;
    const Material* currentMaterial_ = nullptr;
    std::vector<int> currentLights_;
    bool lightsSet_ = false;
    std::vector<std::pair<float, int>> scores_;
    std::vector<int> picked_;
    RenderStats stats_;
};

}  // namespace orv
