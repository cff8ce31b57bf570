#pragma once
// The rotten planks over the hole in the attic floor: the player stepping on
// them, an item dropped on them, or the plank laid across the hole (the
// puzzle state calls BreakPlanks) breaks them once. They fall through into
// the bedroom below and are cleared away a while later.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace orv {

class TriggerBrokeFloor : public Component {
public:
    Ref<SceneObject> Fl1, Fl2, Fl3, Fl4;  // the planks, with kinematic bodies until they break
    std::shared_ptr<AudioClip> Broke;
    bool Broken = false;
    Ref<SceneObject> CollD;  // what holds the player up over the hole

    void BreakPlanks();
    void onTriggerEnter(Collider& other) override;

    static void reflect(Reflector<TriggerBrokeFloor>& r);

private:
    Sequence ClearAway();
};

}  // namespace orv
