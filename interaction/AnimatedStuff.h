#pragma once
// A door, drawer, cupboard or hatch that opens and closes by animation. Its
// object's name tells everyone its state: the closed name, "ProcessState"
// while it moves (nobody can use it then), the open name once open. The
// player's door ray, the house enemies and the day cycle all go through it.
#include <memory>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace orv {

class AnimatedStuff : public Component {
public:
    static constexpr const char* movingName = "ProcessState";

    float OpeningTimer = 0.5f, ClosingTimer = 0.5f;  // seconds until the motion counts as done
    Ref<AudioSource> Audio;
    std::shared_ptr<AudioClip> OpenSound, CloseSound;
    std::string ClosedName, OpenName;  // "Innerdoor" and "Innerdoor2"
    Ref<Animation> AnimatedObject;
    std::string OpenAnimation, CloseAnimation;  // clips of AnimatedObject, by file name
    bool CanBeLayer = true;  // on "Door" while moving, "Non-Ground" at rest
    bool IfLockKyl = false;  // stays on "Door" once open
    bool EnabledAnim = true;  // set when the playhouse key is used; nothing reads it

    void OpenAction();
    void CloseAction();
    void AttemptClose();  // closes it only when it stands open


    static void reflect(Reflector<AnimatedStuff>& r);

private:
    void move(const std::string& clip, const std::shared_ptr<AudioClip>& sound, float seconds,
              const std::string& restName, bool toOpen);
    Sequence Settle(float seconds, std::string restName, bool toOpen);

    SequenceId motion_ = 0;
};

}  // namespace orv
