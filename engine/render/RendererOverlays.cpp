// The renderer's passes after the meshes: the sky, particles and outlines.
#include <algorithm>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/MeshRenderer.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/GpuCache.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"

namespace orv {

namespace {
// One corner of a particle's quad, already in world space. The three members feed attribute
// locations 0, 1 and 2 of particleVertex, so a change of type here needs the matching size in
// initParticles.
struct ParticleVertex {
    vec3 position;
    vec4 color;
    vec2 uv;
};
}  // namespace

// Records the vertex layout once in particleVao_. The index buffer binding is part of that vertex
// array's state, so drawParticles gets it back by binding the array alone. Neither buffer has
// storage yet: particleQuads_ is still 0, so the first draw with particles fills both.
void Renderer::initParticles() {
    glGenVertexArrays(1, &particleVao_);
    glBindVertexArray(particleVao_);
    glGenBuffers(1, &particleVbo_);
    glGenBuffers(1, &particleIbo_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, particleIbo_);
    const GLsizei stride = sizeof(ParticleVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ParticleVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ParticleVertex, color)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ParticleVertex, uv)));
    glBindVertexArray(0);
}

// Works out a view ray per pixel from the inverse of viewProj_, so that matrix and cameraPos_ must
// already be this frame's. s.skybox is read without a check: call this only when one is set.
void Renderer::drawSky(const RenderSettings& s) {
    const Material& m = *s.skybox;
    glUseProgram(sky_);
    // A program that is not a MeshProgram is bound now, so the record of the mesh program in use
    // no longer holds.
    current_ = nullptr;
    glUniformMatrix4fv(gl::uniform(sky_, "u_inverseViewProj"), 1, GL_FALSE, glm::value_ptr(glm::inverse(viewProj_)));
    glUniform3fv(gl::uniform(sky_, "u_cameraPos"), 1, glm::value_ptr(cameraPos_));
    glUniform4fv(gl::uniform(sky_, "u_color"), 1, glm::value_ptr(m.color));
    glUniform1i(gl::uniform(sky_, "u_textured"), m.mainTexture ? 1 : 0);
    glUniform1i(gl::uniform(sky_, "u_texture"), 0);
    glUniform3f(gl::uniform(sky_, "u_fogColor"), s.fogColor.x, s.fogColor.y, s.fogColor.z);
    glUniform1f(gl::uniform(sky_, "u_fog"), s.fog ? 1.0f : 0.0f);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, cache_->texture(m.mainTexture));
    // At the far plane, behind everything drawn so far.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    ++stats_.drawCalls;
}

// Puts the quads of the systems with live particles into one buffer, furthest system first, then
// draws them system by system from consecutive ranges. Sorting is by system, not by particle.
// Blending must already be on, since only the blend function is set here.
void Renderer::drawParticles(Scene& scene, const Camera& camera, const RenderSettings& s) {
    std::vector<ParticleSystem*> systems;
    size_t quads = 0;
    for (ParticleSystem* ps : scene.findComponents<ParticleSystem>())
        if (ps->particleCount() > 0) {
            systems.push_back(ps);
            quads += size_t(ps->particleCount());
        }
    if (systems.empty()) return;
    // Measured to the system's object, so particles that have drifted far from it do not change
    // its place in the order.
    auto far = [&](ParticleSystem* ps) { return glm::length(ps->object().position() - cameraPos_); };
    std::sort(systems.begin(), systems.end(), [&](auto* a, auto* b) { return far(a) > far(b); });

    std::vector<ParticleVertex> vertices;
    vertices.reserve(quads * 4);
    // Quads spanned by the camera's own right and up axes stay parallel to the picture plane,
    // whichever way the camera turns.
    const vec3 right = camera.object().right(), up = camera.object().up();
    for (ParticleSystem* ps : systems) {
        const vec4 tint = ps->material ? ps->material->color : vec4(1);
        for (const auto& p : ps->particles()) {
            const vec4 c = ps->colorOf(p) * tint;
            // size is the full edge length: a particle of size 0.4 reaches 0.2 to either side of
            // its position.
            const vec3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
            vertices.push_back({p.position - r - u, c, {0, 0}});
            vertices.push_back({p.position + r - u, c, {1, 0}});
            vertices.push_back({p.position + r + u, c, {1, 1}});
            vertices.push_back({p.position - r + u, c, {0, 1}});
        }
    }
    // Must come before the index upload below, which goes to whatever index buffer the bound
    // vertex array holds.
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(ParticleVertex)), vertices.data(), GL_STREAM_DRAW);
    // The index pattern depends only on the quad number (quad 1 is 4, 5, 6, 4, 6, 7), so it is
    // rebuilt only to grow, at least doubling: with room for 100 quads, a need of 130 makes room
    // for 200.
    if (quads > particleQuads_) {
        particleQuads_ = std::max(quads, particleQuads_ * 2);
        std::vector<uint32_t> indices;
        indices.reserve(particleQuads_ * 6);
        for (uint32_t q = 0; q < particleQuads_; ++q)
            for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(q * 4 + k);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)), indices.data(), GL_STATIC_DRAW);
    }

    glUseProgram(particle_);
    current_ = nullptr;
    glUniformMatrix4fv(gl::uniform(particle_, "u_viewProj"), 1, GL_FALSE, glm::value_ptr(viewProj_));
    glUniform3fv(gl::uniform(particle_, "u_cameraPos"), 1, glm::value_ptr(cameraPos_));
    glUniform3f(gl::uniform(particle_, "u_fogColor"), s.fogColor.x, s.fogColor.y, s.fogColor.z);
    vec2 fog = fogParams(s);
    glUniform2f(gl::uniform(particle_, "u_fogParams"), fog.x, fog.y);
    glUniform1i(gl::uniform(particle_, "u_texture"), 0);
    const GLint textured = gl::uniform(particle_, "u_textured"), additive = gl::uniform(particle_, "u_additive");
    glDisable(GL_CULL_FACE);
    glActiveTexture(GL_TEXTURE0);
    size_t first = 0;
    for (ParticleSystem* ps : systems) {
        const bool hasTexture = ps->material && ps->material->mainTexture;
        glBindTexture(GL_TEXTURE_2D, cache_->texture(hasTexture ? ps->material->mainTexture : nullptr));
        glUniform1i(textured, hasTexture ? 1 : 0);
        glUniform1i(additive, ps->additive ? 1 : 0);
        // particleFragment has already multiplied additive colour by its alpha and fog visibility,
        // so it is added unscaled.
        if (ps->additive) glBlendFunc(GL_ONE, GL_ONE);
        else glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        const size_t n = size_t(ps->particleCount());
        // The systems must come in the order their vertices were written. After a first system of
        // 10 particles, the second starts at index 60, which is byte 240.
        glDrawElements(GL_TRIANGLES, GLsizei(n * 6), GL_UNSIGNED_INT, reinterpret_cast<void*>(first * 6 * sizeof(uint32_t)));
        first += n;
        ++stats_.drawCalls;
    }
    glEnable(GL_CULL_FACE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

// Draws each outlined object twice: once to mark its pixels in the stencil with its own number,
// then pushed out wherever that number is absent. The target needs a stencil buffer cleared
// beforehand, because numbers start again at 1 on every call and old marks would cut holes.
void Renderer::drawOutlines(Scene& scene, glm::ivec2 screen) {
    std::vector<Outline*> outlines = scene.findComponents<Outline>();
    if (outlines.empty()) return;
    glUseProgram(outline_);
    current_ = nullptr;
    glUniformMatrix4fv(gl::uniform(outline_, "u_viewProj"), 1, GL_FALSE, glm::value_ptr(viewProj_));
    const GLint modelLoc = gl::uniform(outline_, "u_model"), normalLoc = gl::uniform(outline_, "u_normalMatrix");
    const GLint extrudeLoc = gl::uniform(outline_, "u_extrude"), colorLoc = gl::uniform(outline_, "u_color");
    glEnable(GL_STENCIL_TEST);
    // The mask also governs glClear, so the clear in the loop needs the full eight bits open.
    glStencilMask(0xFF);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    int ref = 0;
    for (Outline* outline : outlines) {
        std::vector<MeshRenderer*> parts;
        for (MeshRenderer* r : outline->object().getAllInChildren<MeshRenderer>())
            if (r->enabled() && r->mesh && !r->mesh->indices.empty()) parts.push_back(r);
        if (parts.empty()) continue;
        // Eight stencil bits hold numbers up to 255. The 256th object clears the marks and takes 1
        // again; the earlier outlines are already drawn and need theirs no more.
        if (++ref > 255) {
            glClear(GL_STENCIL_BUFFER_BIT);
            ref = 1;
        }
        auto drawParts = [&](bool pushedOut) {
            for (MeshRenderer* r : parts) {
                const mat4& model = r->object().localToWorld();
                // The inverse transpose keeps normals at right angles to the surface under uneven
                // scaling.
                const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
                glUniformMatrix4fv(modelLoc, 1, GL_FALSE, glm::value_ptr(model));
                glUniformMatrix3fv(normalLoc, 1, GL_FALSE, glm::value_ptr(normalMatrix));
                glBindVertexArray(pushedOut ? cache_->outlineVao(r->mesh) : cache_->mesh(r->mesh)->vao);
                glDrawElements(GL_TRIANGLES, cache_->mesh(r->mesh)->indexCount, GL_UNSIGNED_INT, nullptr);
                ++stats_.drawCalls;
            }
        };
        // Mark the object's own pixels, seen or not...
        glDisable(GL_DEPTH_TEST);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glStencilFunc(GL_ALWAYS, ref, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        glUniform2f(extrudeLoc, 0, 0);
        drawParts(false);
        // ...then draw the pushed-out surface everywhere else.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glStencilFunc(GL_NOTEQUAL, ref, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        // Only this mode lets nearer things hide the outline; otherwise it shows through them. The
        // next object's marking pass switches the test off again.
        if (outline->mode == OutlineMode::OutlineVisible) glEnable(GL_DEPTH_TEST);
        const float width = std::max(outline->outlineWidth, 0.0f);
        // Clip space is 2 units across, hence the factor: 3 pixels on a screen 1200 wide give
        // 0.005. A negative width counts as 0.
        glUniform2f(extrudeLoc, 2 * width / float(screen.x), 2 * width / float(screen.y));
        glUniform4fv(colorLoc, 1, glm::value_ptr(outline->outlineColor));
        drawParts(true);
    }
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    // Clearing the depth buffer obeys this mask too, so leaving it off would keep old depths in
    // place.
    glDepthMask(GL_TRUE);
}

}  // namespace orv
