#pragma once
// A spider web across a way ("WebTrap"). Held at by the removal button, it
// shrinks, and once it has no size left it is torn down and the player is
// free of it.
#include <memory>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace orv {

class WebLogic : public Component {
public:
    Ref<Animation> Anim;     // the web's own animation (a laid web grows); its own when unset
    float ValueWeb = 0.283567f;  // what is left of it
    Ref<SceneObject> WebT;   // scaled by what is left; its own object when unset
    float RemoveSpeed = 0.03f;   // per second of holding
    std::shared_ptr<AudioClip> RemoveSound;
    Ref<SceneObject> Player;

    void RemoveAttempt();

    void start() override;
    void update() override;

    static void reflect(Reflector<WebLogic>& r);
};

}  // namespace orv
