#pragma once
// Orvella frozen by the freeze shot: a doll of ice that stands TimerGone
// seconds and is removed. If it falls over first (its trigger, at the top,
// touches a floor or the ground) it breaks into its pieces, once.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace orv {

class Collider;

class Freeze_Orvella : public Component {
public:
    std::vector<Ref<SceneObject>> Parts;  // the ice pieces
    Ref<SceneObject> ParentOfIt;          // the doll's root
    std::shared_ptr<AudioClip> FrostBreak;
    bool Broke = false;
    float TimerGone = 30;
    Ref<SceneObject> ImpactB;  // shown when it breaks
    Ref<Collider> CollTop;     // enabled when it breaks

    void start() override;
    void onTriggerEnter(Collider& other) override;

    static void reflect(Reflector<Freeze_Orvella>& r);

protected:
    virtual void breakApart();
    void playBreak();

private:
    Sequence MeltTimer();
};

}  // namespace orv
