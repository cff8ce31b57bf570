#pragma once
// A loose object held in place (a kinematic body) until the player or an item
// bumps its trigger volume; a bumper also falls when the volume touches the
// floor. It falls once, and again only after the furniture reset clears Fell.
#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/physics/Rigidbody.h"

namespace orv {

class TriggerFall : public Component {
public:
    bool Fell = false;
    bool TriggerSound = false;
    std::shared_ptr<AudioClip> Falls;  // played on the object's own sound source
    bool IsBumper = false;
    Ref<orv::Rigidbody> Rigidbody;     // its own, taken when it starts

    void start() override;
    void onTriggerStay(Collider& other) override;

    static void reflect(Reflector<TriggerFall>& r);

private:
    void fall();
};

}  // namespace orv
