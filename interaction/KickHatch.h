#pragma once
// The boarded hatch at the foot of the flight between the cellar and the
// spider cellar. The first time the player walks into it, it is kicked open:
// the planks nailed over it ("HatchSpiderCellar") fly off, and the board
// slides aside along the wall, MoveLimit metres at most.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/physics/Rigidbody.h"

namespace orv {

class KickHatch : public Component {
public:
    std::shared_ptr<AudioClip> KickSound;  // on the board's own audio source
    bool Kicked = false;  // sliding now
    bool ISYet = false;   // kicked already
    Ref<SceneObject> Trigger;  // what the kick leaves; the planks are sought round it
    float MoveLimit = 2, MoveSpeed = 2;
    float XStartPosition = 0;
    Ref<Rigidbody> rb;  // its own

    void start() override;
    void fixedUpdate() override;
    void onTriggerEnter(Collider& other) override;

    static void reflect(Reflector<KickHatch>& r);
};

}  // namespace orv
