#pragma once
// A skull resting on a shelf drops as the player passes below it: once.
#include "engine/core/Component.h"
#include "engine/physics/Rigidbody.h"

namespace orv {

class SkullFalls : public Component {
public:
    Ref<Rigidbody> Skull;  // kinematic until it falls

    void onTriggerEnter(Collider& other) override;

    static void reflect(Reflector<SkullFalls>& r);
};

}  // namespace orv
