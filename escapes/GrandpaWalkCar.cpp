/*
 * Slides the figure along its local x axis at a steady speed while keeping the walk clip playing.
 */
#include "escapes/GrandpaWalkCar.h"

#include "engine/anim/AnimationClip.h"
#include "engine/core/Time.h"

namespace orv {

void GrandpaWalkCar::update() {
    if (Animation* anim = Anim.get()) {
        // Checked first, because calling play every frame could keep restarting the clip.
        if (!anim->isPlaying("Walk_0")) anim->play("Walk_0");
        if (AnimationState* walk = anim->state("Walk_0")) walk->speed = 1.7f;
    }
    // Placed before advancing, so the first frame shows the starting value. At 15 units a second,
    // a 0.02-second frame adds 0.3.
    object().setLocalPosition(vec3(CurrentWalkV, -52.24f, -9.84f));
    CurrentWalkV += SpeedWalkThere * time().deltaTime;
}

void GrandpaWalkCar::reflect(Reflector<GrandpaWalkCar>& r) {
    r.field("CurrentWalkV", &GrandpaWalkCar::CurrentWalkV).field("SpeedWalkThere", &GrandpaWalkCar::SpeedWalkThere);
    r.field("Anim", &GrandpaWalkCar::Anim);
}
ORV_COMPONENT(GrandpaWalkCar);

}  // namespace orv
