#pragma once
// The clip player component: doors, the wake-up camera, head bob, cut scenes.
//
//   auto* anim = door->get<Animation>();
//   AnimationState* s = anim->state("DoorOpen");
//   s->speed = -1;             // close: the open clip backwards, from its end
//   anim->play("DoorOpen");
//
// States are named after their clips' own names, without the folders of the
// asset name ("player/idle" is "idle"), or the name given to addClip, and are
// made on first use from `clip` and `clips`. Playing one stops the others;
// a cross-fade blends them (see ClipPlayer.h for timing, events and blending).
// The animation service advances and applies every active Animation once a
// frame, after the updates and timed sequences, in game time.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Component.h"

namespace orv {

class Animation : public Component {
public:
    std::shared_ptr<AnimationClip> clip;  // the default clip
    std::vector<std::shared_ptr<AnimationClip>> clips;
    bool playAutomatically = true;  // plays `clip` at start unless something already plays
    WrapMode wrapMode = WrapMode::Default;  // of new states; Default: each clip's own

    // The state of a clip by name, or null.
    AnimationState* state(const std::string& name);
    // Makes a state for a clip made in code (named after it unless named here);
    // replaces a state of the same name.
    AnimationState& addClip(std::shared_ptr<AnimationClip> c, const std::string& name = "");

    bool play();  // the default clip
    bool play(const std::string& name);
    bool crossFade(const std::string& name, float fadeLength = 0.3f);
    void stop();
    void stop(const std::string& name);
    bool isPlaying() const { return player_.isPlaying(); }
    bool isPlaying(const std::string& name) const;
    float getClipLength(const std::string& name);  // 0 for no such clip

    void start() override;
    // The animation service's frame.
    void advance(float dt) { player_.advance(object(), dt); }

    static void reflect(Reflector<Animation>& r);

private:
    // Reflected operations: an empty name means the default clip (Play) or every clip (Stop).
    void playOperation(std::string name);
    void stopOperation(std::string name);
    void crossFadeOperation(std::string name) { crossFade(name); }

    ClipPlayer player_;
};

}  // namespace orv
