#pragma once
// The explosive trap: a player who trips it hears it beep faster and faster
// for 2.4 seconds before it blows up (the blast is the explosion template's
// GasExplosion). It is ready again 45 seconds after the blast.
#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace orv {

class ExploTrapTrigger : public Component {
public:
    Template ExplosionObj;
    std::shared_ptr<AudioClip> BeepWarning;
    bool TriggeredBoom = false;  // a countdown or the rest after it runs
    Ref<SceneObject> PointExpl;

    void onTriggerEnter(Collider& other) override;

    static void reflect(Reflector<ExploTrapTrigger>& r);

private:
    Sequence Countdown();
};

}  // namespace orv
