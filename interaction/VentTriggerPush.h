#pragma once
// Under the air vent high on the boiler room's wall (the object
// "VentSnurraTrigger"). The player walking in, or a shot at the vent's rotor
// ("Vent_Snurra"), sets the rotor spinning with its rattle, once.
#include "engine/anim/Animation.h"
#include "engine/core/Component.h"

namespace orv {

class VentTriggerPush : public Component {
public:
    Ref<Animation> Vent;      // plays "VentSnurra"
    Ref<SceneObject> SoundVent;  // the rattle, shown

    void HitI();

    void onTriggerEnter(Collider& other) override;

    static void reflect(Reflector<VentTriggerPush>& r);
};

}  // namespace orv
