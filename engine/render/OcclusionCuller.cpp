#include "engine/render/OcclusionCuller.h"

#include <glm/gtc/type_ptr.hpp>

namespace orv {

namespace {
const char* const boxVertex = R"(
layout(location = 0) in vec3 a_position;
uniform mat4 u_viewProj;
uniform vec3 u_center;
uniform vec3 u_half;
void main() { gl_Position = u_viewProj * vec4(u_center + a_position * u_half, 1.0); }
)";
const char* const boxFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";
constexpr uint64_t forgetAfterFrames = 120;
constexpr uint64_t recheckVisibleEvery = 4;
}  // namespace

OcclusionCuller::OcclusionCuller() {
    program_ = gl::buildProgram("occlusion box", boxVertex, boxFragment);
    viewProjLoc_ = gl::uniform(program_, "u_viewProj");
    centerLoc_ = gl::uniform(program_, "u_center");
    halfLoc_ = gl::uniform(program_, "u_half");
    const float corners[] = {-1, -1, -1, 1, -1, -1, 1, 1, -1, -1, 1, -1, -1, -1, 1, 1, -1, 1, 1, 1, 1, -1, 1, 1};
    const uint8_t faces[] = {0, 1, 2, 0, 2, 3, 4, 6, 5, 4, 7, 6, 0, 4, 5, 0, 5, 1,
                             3, 2, 6, 3, 6, 7, 0, 3, 7, 0, 7, 4, 1, 5, 6, 1, 6, 2};
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
    glGenBuffers(1, &ibo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof faces, faces, GL_STATIC_DRAW);
    glBindVertexArray(0);
}

OcclusionCuller::~OcclusionCuller() {
    for (auto& [key, e] : entries_) glDeleteQueries(1, &e.query);
    glDeleteVertexArrays(1, &vao_);
    GLuint buffers[] = {vbo_, ibo_};
    glDeleteBuffers(2, buffers);
    glDeleteProgram(program_);
}

void OcclusionCuller::collectAnswers() {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        Entry& e = it->second;
        if (frame_ - e.lastAsked > forgetAfterFrames) {  // out of view for long, or gone
            glDeleteQueries(1, &e.query);
            it = entries_.erase(it);
            continue;
        }
        if (e.pending) {
            GLuint available = 0;
            glGetQueryObjectuiv(e.query, GL_QUERY_RESULT_AVAILABLE, &available);
            if (available) {
                GLuint anyPassed = 1;
                glGetQueryObjectuiv(e.query, GL_QUERY_RESULT, &anyPassed);
                e.hidden = anyPassed == 0;
                e.pending = false;
                e.answered = true;
            }
        }
        ++it;
    }
}

bool OcclusionCuller::hidden(uint64_t key) const {
    auto it = entries_.find(key);
    // An answer about something that was out of view last frame is stale.
    return it != entries_.end() && it->second.hidden && frame_ - it->second.lastAsked <= 1;
}

int OcclusionCuller::ask(const std::vector<Candidate>& candidates, const mat4& viewProj, vec3 eye) {
    glUseProgram(program_);
    glUniformMatrix4fv(viewProjLoc_, 1, GL_FALSE, glm::value_ptr(viewProj));
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDepthMask(GL_FALSE);
    // The eye is outside every box asked about: its near faces alone tell, at half the pixels.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);  // the box is wound the other way from the game's meshes
    glBindVertexArray(vao_);
    int asked = 0;
    for (const Candidate& c : candidates) {
        Entry& e = entries_[c.key];
        e.lastAsked = frame_;
        if (e.pending) continue;  // the last question is still out
        // What was seen is seen again next frame nearly always: ask about it every few frames only.
        if (!e.hidden && e.answered && (frame_ + c.key) % recheckVisibleEvery != 0) continue;
        // A little larger than the thing, so that it shows a moment before it is in sight.
        const vec3 half = (c.bounds.max - c.bounds.min) * 0.5f + vec3(0.1f);
        const vec3 center = c.bounds.center();
        // From inside the box its faces are behind the eye or cut by the near plane.
        if (glm::all(glm::lessThan(glm::abs(eye - center), half + vec3(0.3f)))) {
            e.hidden = false;
            continue;
        }
        if (!e.query) glGenQueries(1, &e.query);
        glUniform3fv(centerLoc_, 1, glm::value_ptr(center));
        glUniform3fv(halfLoc_, 1, glm::value_ptr(half));
        glBeginQuery(GL_ANY_SAMPLES_PASSED, e.query);
        glDrawElements(GL_TRIANGLES, 36, GL_UNSIGNED_BYTE, nullptr);
        glEndQuery(GL_ANY_SAMPLES_PASSED);
        e.pending = true;
        ++asked;
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    return asked;
}

}  // namespace orv
