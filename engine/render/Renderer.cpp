#include "engine/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"
#include "engine/core/MeshRenderer.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/GpuCache.h"
#include "engine/render/Light.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PostProcessor.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shaders.h"
#include "engine/render/StaticBatcher.h"

namespace orv {

static const bool registered = ServiceRegistry::add(
    {"render", Renderer::order, true, [](World& w) { return std::make_unique<Renderer>(w); }});

struct Renderer::MeshProgram {
    GLuint id;
    GLint model, normalMatrix, viewProj, uvTransform, texture, color, fogColor, fogParams, cameraPos;
    GLint ambientSky, ambientEquator, ambientGround, baked, specular, shininess;
    GLint lightPosition, lightColor, lightSpot;
    // What it was last given (uniforms stay with their program).
    uint64_t frame = 0;  // the frame whose view, fog and ambient light it has
    const Material* material = nullptr;
    std::vector<int> lights;

    explicit MeshProgram(GLuint program) : id(program) {
        auto u = [&](const char* n) { return gl::uniform(id, n); };
        model = u("u_model"), normalMatrix = u("u_normalMatrix"), viewProj = u("u_viewProj");
        uvTransform = u("u_uvTransform"), texture = u("u_texture"), color = u("u_color");
        fogColor = u("u_fogColor"), fogParams = u("u_fogParams"), cameraPos = u("u_cameraPos");
        ambientSky = u("u_ambientSky"), ambientEquator = u("u_ambientEquator"), ambientGround = u("u_ambientGround");
        baked = u("u_baked"), specular = u("u_specular"), shininess = u("u_shininess");
        lightPosition = u("u_lightPosition"), lightColor = u("u_lightColor"), lightSpot = u("u_lightSpot");
    }
    ~MeshProgram() { glDeleteProgram(id); }
};

// What each quality level (0..3) spends on a frame. On weak GPUs and software
// GL the cost is in the shading, so the low levels shade fewer pixels (a
// smaller scene stretched to the screen), fewer lights, at 0 most of them per
// vertex, and make do with a cheap glow; there the depth pass does not pay.
struct Renderer::Tier {
    float scale;  // of the screen's size
    int lights;   // the most a draw takes
    bool perVertex, depthPass;
    PostProcessor::Detail post;
};

const Renderer::Tier& Renderer::tier() const {
    static constexpr Tier tiers[] = {
        {0.35f, 4, true, false, {false, false, true, true}},
        {0.7f, 4, false, true, {false, true, true, false}},
        {0.9f, 8, false, true, {true, true, false, false}},
        {1.0f, 8, false, true, {true, true, false, false}},
    };
    return tiers[std::clamp(world_.app.qualityLevel, 0, 3)];
}

struct Renderer::FrameLight {
    vec4 position, color, spot;  // as the shader takes them
    vec3 at{0};
    float range = 0, strength = 0;
    bool directional = false;
};

struct Renderer::DrawItem {
    bool lit;  // else unlit
    const Material* material;
    GLuint vao;
    GLsizei indexCount;
    const mat4* model;  // null: already in world space (a static batch)
    bool mirrored;
    Aabb bounds;
    float distance;
};


// The fog as the shaders take it: visibility = offset - distance * scale.
vec2 Renderer::fogParams(const RenderSettings& s) {
    if (!s.fog) return {0, 1};
    float span = std::max(s.fogEndDistance - s.fogStartDistance, 1e-3f);
    return {1 / span, s.fogEndDistance / span};
}

Renderer::Renderer(World& world) : world_(world) {}

Renderer::~Renderer() {
    if (!SDL_GL_GetCurrentContext()) {
        // The context is gone and took every GL object with it.
        (void)cache_.release(), (void)batcher_.release(), (void)post_.release(), (void)occlusion_.release();
        for (auto& p : lit_) (void)p.release();
        for (auto& p : vertexLit_) (void)p.release();
        (void)unlit_.release();
        return;
    }
    GLuint programs[] = {outline_, particle_, sky_, depth_};
    for (GLuint p : programs) glDeleteProgram(p);
    GLuint vaos[] = {particleVao_, skyVao_};
    glDeleteVertexArrays(2, vaos);
    GLuint buffers[] = {particleVbo_, particleIbo_};
    glDeleteBuffers(2, buffers);
}

bool Renderer::init() {
    initTried_ = true;
    cache_ = std::make_unique<GpuCache>();
    batcher_ = std::make_unique<StaticBatcher>();
    post_ = std::make_unique<PostProcessor>();
    occlusion_ = std::make_unique<OcclusionCuller>();
    unlit_ = std::make_unique<MeshProgram>(gl::buildProgram("unlit", shaders::meshVertex, shaders::unlitFragment));
    outline_ = gl::buildProgram("outline", shaders::outlineVertex, shaders::colorFragment);
    particle_ = gl::buildProgram("particle", shaders::particleVertex, shaders::particleFragment);
    sky_ = gl::buildProgram("sky", shaders::fullscreenVertex, shaders::skyFragment);
    depth_ = gl::buildProgram("depth", shaders::depthVertex, shaders::depthFragment);
    glGenVertexArrays(1, &skyVao_);

    initParticles();

    // The most lights at once, so that a lit shader that does not build shows at the start.
    ready_ = litProgram(false, shaders::maxLights).id && litProgram(true, shaders::maxLights).id && unlit_->id &&
             outline_ && particle_ && sky_ && depth_ && post_->ready() && occlusion_->ready();
    if (!ready_) log("renderer: a shader did not build (see above); the screen stays black");
    // Of those two, only what this quality draws with stays (the driver keeps
    // a megabyte or two for each program); another quality builds it again.
    for (bool perVertex : {false, true})
        if (perVertex != tier().perVertex || tier().lights < shaders::maxLights)
            (perVertex ? vertexLit_ : lit_)[shaders::maxLights].reset();
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    flushEvery_ = renderer && std::strstr(renderer, "llvmpipe") ? 500 : 0;
    return ready_;
}

int Renderer::programLights(int lights) {
    int built = 0;
    while (built < lights) built = built ? built * 2 : 1;
    return std::min(built, int(shaders::maxLights));
}

Renderer::MeshProgram& Renderer::litProgram(bool perVertex, int lights) {
    lights = programLights(lights);
    std::unique_ptr<MeshProgram>& p = (perVertex ? vertexLit_ : lit_)[lights];
    if (!p) {
        const std::string define = "#define LIGHT_COUNT " + std::to_string(lights) + "\n";
        const std::string vertex = define + (perVertex ? shaders::vertexLitVertex : shaders::meshVertex);
        const std::string fragment = define + (perVertex ? shaders::vertexLitFragment : shaders::litFragment);
        const std::string name = (perVertex ? "vertex lit, " : "lit, ") + std::to_string(lights) + " lights";
        p = std::make_unique<MeshProgram>(gl::buildProgram(name.c_str(), vertex.c_str(), fragment.c_str()));
    }
    return *p;
}

glm::ivec2 Renderer::renderSize(glm::ivec2 screen) const {
    return glm::max(glm::ivec2(glm::round(vec2(screen) * tier().scale)), glm::ivec2(1));
}

void Renderer::sceneUnloading(Scene&) {
    if (batcher_ && SDL_GL_GetCurrentContext()) batcher_->clear();
    purgePending_ = true;
}

void Renderer::render() {
    if (!SDL_GL_GetCurrentContext()) return;
    if (!initTried_) init();
    stats_ = {};
    const glm::ivec2 screen = glm::max(glm::ivec2(world_.input.screenSize()), glm::ivec2(1));
    Scene* scene = world_.scene();
    Camera* camera = scene ? Camera::main(*scene) : nullptr;
    if (ready_ && purgePending_) {
        cache_->purge();
        purgePending_ = false;
    }
    if (ready_ && camera) {
        drawFrame(*scene, *camera, screen);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, screen.x, screen.y);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
    // Hand the screen over to the user interface.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, screen.x, screen.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glFrontFace(GL_CCW);
    glUseProgram(0);
    glBindVertexArray(0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void Renderer::drawFrame(Scene& scene, Camera& camera, glm::ivec2 screen) {
    RenderSettings& settings = RenderSettings::of(scene);
    cache_->setQuality(world_.app.qualityLevel);
    viewProj_ = camera.projectionMatrix() * camera.viewMatrix();
    cameraPos_ = camera.position();
    frustum_ = Frustum::fromViewProjection(viewProj_);
    collectLights(scene, settings);
    occlusion_->collectAnswers();
    collect(scene, camera.useOcclusionCulling, drawDistance(settings, camera));

    post_->beginScene(renderSize(screen));
    vec4 clear = camera.clearColor;
    glClearColor(clear.x, clear.y, clear.z, 1);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);

    current_ = nullptr;
    ++frameNumber_;
    settings_ = &settings;
    trianglesSinceFlush_ = 0;
    if (tier().depthPass) {
        drawDepth();
        // Each pixel is shaded once: by the surface the depth pass found nearest.
        glDepthMask(GL_FALSE);
    }
    for (const DrawItem& item : opaque_) {
        draw(item);
        flushNowAndThen(item.indexCount / 3);
    }
    glDepthMask(GL_TRUE);
    if (camera.useOcclusionCulling) stats_.occlusionQueries = occlusion_->ask(candidates_, viewProj_, cameraPos_);
    if (settings.skybox) drawSky(settings);

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    current_ = nullptr;
    for (const DrawItem& item : transparent_) draw(item);
    drawParticles(scene, camera, settings);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    drawOutlines(scene, screen);

    stats_.drawCalls += post_->finish(*PostProcessProfile::shared(world_), screen, tier().post, world_.app.gamma);
    // On software GL the last passes are drawn while the user interface is laid out.
    if (flushEvery_) glFlush();
}

void Renderer::collectLights(Scene& scene, const RenderSettings& settings) {
    lights_.clear();
    for (Light* l : scene.findComponents<Light>()) {
        if (l->baked && !settings.lightmapsEnabled) continue;
        FrameLight f;
        const vec3 color = vec3(l->color) * l->intensity;
        f.strength = std::max(color.x, std::max(color.y, color.z));
        if (f.strength <= 0) continue;
        const SceneObject& o = l->object();
        f.at = o.position();
        f.range = std::max(l->range, 1e-3f);
        f.directional = l->lightType == LightType::Directional;
        f.color = vec4(color, f.directional ? 0 : 1 / (f.range * f.range));
        f.position = f.directional ? vec4(-o.forward(), 0) : vec4(f.at, 1);
        f.spot = l->lightType == LightType::Spot ? vec4(o.forward(), std::cos(glm::radians(l->spotAngle * 0.5f)))
                                            : vec4(0, 0, 0, -2);
        lights_.push_back(f);
    }
}

float Renderer::drawDistance(const RenderSettings& s, const Camera& camera) {
    // Past the fog's end a surface is the fog's colour; over a background of
    // that colour it cannot be told from nothing (over a sky it could).
    const vec3 difference = glm::abs(vec3(camera.clearColor) - vec3(s.fogColor));
    const bool fogBackground = glm::all(glm::lessThan(difference, vec3(0.5f / 255)));
    return s.fog && !s.skybox && fogBackground ? s.fogEndDistance : FLT_MAX;
}

void Renderer::collect(Scene& scene, bool cullHidden, float drawDistance) {
    const float farthest2 = drawDistance < FLT_MAX ? drawDistance * drawDistance : FLT_MAX;
    opaque_.clear();
    transparent_.clear();
    statics_.clear();
    dynamic_.clear();
    candidates_.clear();
    candidateIndex_.clear();
    // Opaque things in view are asked about (those of one key together, in the
    // box around them all); those hidden at the last answer are skipped.
    auto visible = [&](uint64_t key, const Aabb& bounds) {
        if (!cullHidden) return true;
        auto [at, added] = candidateIndex_.try_emplace(key, candidates_.size());
        if (added)
            candidates_.push_back({key, bounds});
        else
            candidates_[at->second].bounds.add(bounds);
        if (!occlusion_->hidden(key)) return true;
        ++stats_.occluded;
        return false;
    };
    auto lit = [](const Material& m) { return m.shader != "Unlit"; };
    // The static cells first: what moves inside a cell hidden as a whole is hidden too.
    auto gather = [&](MeshRenderer* r) {
        if (!r->mesh || !r->material || r->mesh->indices.empty()) return;
        (r->object().isStatic && r->material->shader != "Transparent" ? statics_ : dynamic_).push_back(r);
    };
    for (Component* c : scene.componentsOf(typeInfoOf<MeshRenderer>())) gather(static_cast<MeshRenderer*>(c));
    for (Component* c : scene.componentsOf(typeInfoOf<SkinnedMeshRenderer>()))
        gather(static_cast<SkinnedMeshRenderer*>(c));

    batcher_->update(statics_);
    stats_.batchesRebuilt = batcher_->rebuiltLastUpdate();
    // A cell's batches are asked about one by one only while the cell as a
    // whole is seen: a hidden room takes one question, not one per material.
    for (const StaticBatcher::Batch* b : batcher_->batches()) {
        const float distance = b->bounds.distanceSquaredTo(cameraPos_);
        if (distance > farthest2 || !frustum_.intersects(b->bounds) || !visible(cellKey(b->cell), b->bounds) ||
            !visible(b->id | (1ull << 63), b->bounds))
            continue;
        opaque_.push_back(
            {lit(*b->material), b->material.get(), b->vao, b->indexCount, nullptr, false, b->bounds, distance});
        ++stats_.staticBatches;
    }

    auto inHiddenCell = [&](const Aabb& box) {
        const vec3 at = glm::floor(box.center() / StaticBatcher::cellSize);
        const uint64_t key = cellKey(glm::ivec3(at));
        auto it = candidateIndex_.find(key);
        if (it == candidateIndex_.end() || !occlusion_->hidden(key)) return false;
        const Aabb& cell = candidates_[it->second].bounds;
        return glm::all(glm::lessThanEqual(cell.min, box.min)) && glm::all(glm::lessThanEqual(box.max, cell.max));
    };
    for (MeshRenderer* r : dynamic_) {
        const bool transparent = r->material->shader == "Transparent";
        const GpuMesh* g = cache_->mesh(r->mesh);
        const mat4& model = r->object().localToWorld();
        Aabb box = Aabb::transformed(r->mesh->boundsMin, r->mesh->boundsMax, model);
        // A mesh made in code without its bounds computed is never culled.
        const bool knownBounds = r->mesh->boundsMin != r->mesh->boundsMax;
        if (knownBounds && (!frustum_.intersects(box) || box.distanceSquaredTo(cameraPos_) > farthest2)) continue;
        if (!transparent && knownBounds && inHiddenCell(box)) {
            ++stats_.occluded;
            continue;
        }
        if (!transparent && knownBounds && !visible(groupKey(box), box)) continue;
        const vec3 toCenter = box.center() - cameraPos_;
        // Opaque: by the nearest point; transparent: by the centre.
        const float distance = transparent ? glm::dot(toCenter, toCenter) : box.distanceSquaredTo(cameraPos_);
        (transparent ? transparent_ : opaque_)
            .push_back({lit(*r->material), r->material.get(), g->vao, g->indexCount, &model,
                        glm::determinant(glm::mat3(model)) < 0, box, distance});
        ++stats_.objects;
    }
    // Nearest first saves shading hidden pixels; blending needs furthest first.
    std::sort(opaque_.begin(), opaque_.end(), [](const DrawItem& a, const DrawItem& b) { return a.distance < b.distance; });
    std::sort(transparent_.begin(), transparent_.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
}

void Renderer::use(MeshProgram& p) {
    if (current_ == &p) return;
    glUseProgram(p.id);
    current_ = &p;
    if (p.frame == frameNumber_) return;
    // First use this frame: the view, the fog and the ambient light; the lights are new.
    p.frame = frameNumber_;
    p.material = nullptr;
    p.lights.assign(1, -1);
    const RenderSettings& s = *settings_;
    glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj_));
    glUniform3fv(p.cameraPos, 1, glm::value_ptr(cameraPos_));
    glUniform3f(p.fogColor, s.fogColor.x, s.fogColor.y, s.fogColor.z);
    vec2 fog = fogParams(s);
    glUniform2f(p.fogParams, fog.x, fog.y);
    glUniform3fv(p.ambientSky, 1, glm::value_ptr(s.ambientAt(1)));
    glUniform3fv(p.ambientEquator, 1, glm::value_ptr(s.ambientAt(0)));
    glUniform3fv(p.ambientGround, 1, glm::value_ptr(s.ambientAt(-1)));
    glUniform1f(p.baked, s.lightmapsEnabled ? s.lightmapIntensity : 0.0f);
    glUniform1i(p.texture, 0);
}

void Renderer::pickLights(const Aabb& bounds) {
    // The strongest lights that reach the box; directional lights reach everything.
    scores_.clear();
    for (int i = 0; i < int(lights_.size()); ++i) {
        const FrameLight& l = lights_[i];
        if (l.directional) {
            scores_.push_back({1e9f + l.strength, i});
            continue;
        }
        float d2 = bounds.distanceSquaredTo(l.at);
        if (d2 >= l.range * l.range) continue;
        scores_.push_back({l.strength * (1 - std::sqrt(d2) / l.range), i});
    }
    const size_t most = size_t(tier().lights);
    if (scores_.size() > most) {
        std::nth_element(scores_.begin(), scores_.begin() + most, scores_.end(),
                         [](auto& a, auto& b) { return a.first > b.first; });
        scores_.resize(most);
    }
    picked_.clear();
    for (auto& s : scores_) picked_.push_back(s.second);
    std::sort(picked_.begin(), picked_.end());
    // Lit per vertex, the first light is lit per pixel: the strongest lamp
    // (a directional light is as well lit per vertex).
    if (tier().perVertex) {
        int lamp = -1;
        float best = 0;
        for (auto& [score, i] : scores_)
            if (!lights_[i].directional && (lamp < 0 || score > best)) lamp = i, best = score;
        if (lamp >= 0) {
            auto at = std::find(picked_.begin(), picked_.end(), lamp);
            std::rotate(picked_.begin(), at, at + 1);
        }
    }
}

// Occlusion keys: the kind in a top bit (a batch's is 1 << 63 and its id),
// a cell's coordinates below it, 20 bits each.
static uint64_t keyOf(uint64_t kind, glm::ivec3 cell) {
    const auto bits = [](int v) { return uint64_t(uint32_t(v) & 0xFFFFFu); };
    return kind | (bits(cell.x) << 40) | (bits(cell.y) << 20) | bits(cell.z);
}

uint64_t Renderer::groupKey(const Aabb& box) {
    return keyOf(1ull << 62, glm::ivec3(glm::floor(box.center() / groupCellSize)));
}

uint64_t Renderer::cellKey(glm::ivec3 cell) { return keyOf(1ull << 61, cell); }

void Renderer::setLights(MeshProgram& p) {
    if (p.lights == picked_) return;
    p.lights = picked_;
    // The slots past the picked lights hold black directional lights: each adds exactly nothing.
    vec4 position[shaders::maxLights] = {}, color[shaders::maxLights] = {}, spot[shaders::maxLights] = {};
    for (size_t i = 0; i < picked_.size(); ++i) {
        const FrameLight& l = lights_[picked_[i]];
        position[i] = l.position, color[i] = l.color, spot[i] = l.spot;
    }
    const int n = programLights(int(picked_.size()));
    if (n == 0) return;
    glUniform4fv(p.lightPosition, n, glm::value_ptr(position[0]));
    glUniform4fv(p.lightColor, n, glm::value_ptr(color[0]));
    glUniform4fv(p.lightSpot, n, glm::value_ptr(spot[0]));
}

void Renderer::flushNowAndThen(int triangles) {
    trianglesSinceFlush_ += triangles;
    if (flushEvery_ == 0 || trianglesSinceFlush_ < flushEvery_) return;
    glFlush();
    trianglesSinceFlush_ = 0;
}

void Renderer::drawDepth() {
    glUseProgram(depth_);
    current_ = nullptr;
    glUniformMatrix4fv(gl::uniform(depth_, "u_viewProj"), 1, GL_FALSE, glm::value_ptr(viewProj_));
    const GLint model = gl::uniform(depth_, "u_model");
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    for (const DrawItem& item : opaque_) {
        glUniformMatrix4fv(model, 1, GL_FALSE, glm::value_ptr(item.model ? *item.model : mat4(1)));
        glFrontFace(item.mirrored ? GL_CCW : GL_CW);
        glBindVertexArray(item.vao);
        glDrawElements(GL_TRIANGLES, item.indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats_.drawCalls;
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void Renderer::draw(const DrawItem& item) {
    if (item.lit) pickLights(item.bounds);
    MeshProgram& p = item.lit ? litProgram(tier().perVertex, int(picked_.size())) : *unlit_;
    if (!p.id) return;  // did not build (logged)
    use(p);
    if (p.material != item.material) {
        const Material& m = *item.material;
        p.material = &m;
        glUniform4fv(p.color, 1, glm::value_ptr(m.color));
        glUniform4f(p.uvTransform, m.textureScale.x, m.textureScale.y, m.textureOffset.x, m.textureOffset.y);
        const float gloss = std::clamp(m.getFloat("_Glossiness", 0.2f), 0.0f, 1.0f);
        glUniform1f(p.specular, 0.35f * gloss);
        glUniform1f(p.shininess, 8 + 120 * gloss * gloss);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, cache_->texture(m.mainTexture));
    }
    const mat4 model = item.model ? *item.model : mat4(1);
    const glm::mat3 normalMatrix = item.model ? glm::transpose(glm::inverse(glm::mat3(model))) : glm::mat3(1);
    glUniformMatrix4fv(p.model, 1, GL_FALSE, glm::value_ptr(model));
    glUniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    if (item.lit) setLights(p);
    glFrontFace(item.mirrored ? GL_CCW : GL_CW);  // the game's meshes wind clockwise seen from outside
    glBindVertexArray(item.vao);
    glDrawElements(GL_TRIANGLES, item.indexCount, GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
    stats_.triangles += item.indexCount / 3;
}

}  // namespace orv
