#pragma once
// Culling of what walls and floors hide, with occlusion queries: after the
// opaque pass, the box around each candidate (static batches or objects in
// view, see Renderer) is drawn invisibly against the frame's depth; one that showed not a
// single pixel is skipped from the next frame on, until a later test sees it
// again. Answers are read a frame or more late and never waited for, so
// something coming out from behind a wall can be missing for a frame; what
// was seen is asked about again every few frames only, so something that
// goes behind a wall is still drawn for a few frames.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/Bounds.h"
#include "engine/render/GlUtil.h"

namespace orv {

class OcclusionCuller {
public:
    struct Candidate {
        uint64_t key;  // the same thing has the same key from frame to frame
        Aabb bounds;
    };

    OcclusionCuller();
    ~OcclusionCuller();
    OcclusionCuller(const OcclusionCuller&) = delete;
    bool ready() const { return program_ != 0; }

    // Takes in the answers that have arrived; at the start of a frame.
    void collectAnswers();
    // Hidden at the last answer (unknown things are not).
    bool hidden(uint64_t key) const;
    // Asks about every candidate, against the depth drawn so far. Returns the
    // questions it asked (what was seen is asked about every few frames only).
    int ask(const std::vector<Candidate>& candidates, const mat4& viewProj, vec3 eye);

private:
    struct Entry {
        GLuint query = 0;
        bool pending = false, hidden = false, answered = false;
        uint64_t lastAsked = 0;
    };
    std::unordered_map<uint64_t, Entry> entries_;
    GLuint program_ = 0, vao_ = 0, vbo_ = 0, ibo_ = 0;
    GLint viewProjLoc_ = -1, centerLoc_ = -1, halfLoc_ = -1;
    uint64_t frame_ = 0;
};

}  // namespace orv
