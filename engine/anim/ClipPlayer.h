#pragma once
// Plays and blends clips on one object and its children: the machinery of
// the Animation and Animator components.
//
// A state plays one clip. Its running time starts where it was left (0 after
// a stop) and moves by frame time x speed every frame it plays, from the
// frame it was started on; a negative speed plays it backwards, and a stopped
// state started with a negative speed at time 0 starts from its end. A "once"
// state stops on the frame its time reaches the end (the start, going
// backwards) after the final pose is applied, and is rewound; "clampForever"
// holds the last pose and keeps playing; "loop" and "pingpong" run on.
//
// Events fire while a state's time moves forward, once per pass of the clip:
// those crossed by the frame's move (several passes' worth if the frame is
// long), and one exactly at the time a pass starts from (play, setTime).
// Backwards and paused (frame time or speed 0) states fire none.
//
// Blending: every playing state of weight > 0 contributes its sampled values
// by weight (positions, scales and numbers mix, rotations slerp; bools and
// "active" take the heaviest state's value). Where the weights add up to less
// than 1, the rest keeps the value the property already had.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/SceneObject.h"

namespace orv {

class AnimationState {
public:
    AnimationState(std::string name, std::shared_ptr<AnimationClip> clip, WrapMode wrapMode);

    const std::string& name() const { return name_; }
    const AnimationClip& clip() const { return *clip_; }
    float length() const { return clip_->length; }
    double time() const { return time_; }
    // Jumps to a running time; a pass starts there (an event exactly there fires).
    void setTime(double t);
    // Running time in clip lengths (1 for a clip of no length).
    double normalizedTime() const { return clip_->length > 0 ? time_ / clip_->length : 1.0; }
    void setNormalizedTime(double n) { setTime(n * clip_->length); }

    float speed = 1;
    float weight = 0;
    bool enabled = false;  // playing
    WrapMode wrapMode;

private:
    friend class ClipPlayer;
    struct Fade {
        bool active = false;
        float from = 0, to = 0, elapsed = 0, duration = 0;
    };
    std::string name_;
    std::shared_ptr<AnimationClip> clip_;
    double time_ = 0;
    bool passStarts_ = false;    // an event exactly at time_ is still due
    bool bound_ = false;         // curves resolved to the objects they animate
    std::vector<int> channels_;  // per curve: its channel, -1 when the target is missing
    Fade fade_;
};

class ClipPlayer {
public:
    ClipPlayer() = default;
    // A copied player (a spawned copy of an object) starts empty and stopped:
    // the original's states animate the original's objects.
    ClipPlayer(const ClipPlayer&) {}
    ClipPlayer& operator=(const ClipPlayer&) = delete;

    AnimationState* find(std::string_view name) const;
    AnimationState& add(std::string name, std::shared_ptr<AnimationClip> clip, WrapMode wrapMode);
    const std::vector<std::unique_ptr<AnimationState>>& states() const { return states_; }
    void clear();

    // Plays the state at full weight and stops the others; a playing state
    // goes on from its time.
    void play(AnimationState& s);
    // Fades the state in to weight 1 and the others out (stopping them) over
    // `fadeLength` seconds, each linearly from its weight now, so the weights
    // keep their sum.
    void crossFade(AnimationState& s, float fadeLength);
    void stop(AnimationState& s);
    void stopAll();
    bool isPlaying() const;

    // One frame: times and fades move by dt, the pose is applied to `self`
    // and its children, ended states stop, then the events fire on `self`.
    void advance(SceneObject& self, float dt);

private:
    struct Channel {
        Ref<SceneObject> object;
        CurveProperty property;
        Ref<Component> component;  // of a field
        const FieldInfo* field = nullptr;
        // This frame's blend: the weights so far and their weighted mean.
        float weight = 0;
        vec3 value{0};
        quat rotation{1, 0, 0, 0};
        float heaviest = 0;  // of a stepped value
        bool flag = false;
        bool reported = false;  // a field that refused its value, logged once
    };
    struct Due {
        std::shared_ptr<AnimationClip> clip;
        const ClipEvent* event;
    };
    void start(AnimationState& s);
    void bind(AnimationState& s, SceneObject& self);
    int channelFor(const ClipCurve& curve, SceneObject& self);
    // Moves time and fade; true when the state ends this frame.
    bool step(AnimationState& s, float dt);
    void accumulate(Channel& ch, const ClipCurve& curve, vec3 sample, float weight);
    void apply(Channel& ch);
    void fire(SceneObject& self, const Due& due);

    std::vector<std::unique_ptr<AnimationState>> states_;
    std::vector<Channel> channels_;
    std::vector<AnimationClip::Crossing> crossings_;  // scratch
    std::vector<AnimationState*> ended_;              // this frame's
    std::vector<Due> due_;                            // this frame's events
};

}  // namespace orv
