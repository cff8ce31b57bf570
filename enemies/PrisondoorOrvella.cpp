/*
 * Gives an enemy two actions on the cell door: rattling it and knocking out both bars. It keeps no
 * count of the attempts, so their number and order rest with the caller.
 */
#include "enemies/PrisondoorOrvella.h"

#include "enemies/PrisonCaptureTrigger.h"
#include "enemies/SprintRemovesItself.h"
#include "engine/anim/Animation.h"

namespace orv {

void PrisondoorOrvella::OrvellaAttempts() {
    PrisonCaptureTrigger* cell = PCT.get();
    if (!cell) return;
    // Stopping the current clip first lets the rattle begin anew when the previous one is still
    // playing.
    if (SceneObject* door = cell->PrisonDoor.get())
        if (Animation* anim = door->get<Animation>()) anim->stop();
    rattlePrisonDoor(*cell);
}

void PrisondoorOrvella::OrvellaSmackDoor() {
    for (const Ref<SprintRemovesItself>& bar : {Sprint1, Sprint2})
        if (SprintRemovesItself* sprint = bar.get()) {
            sprint->DropSprint();
            // From here on a lookup by the bar's old name misses it.
            sprint->object().setName("No");
        }
}

void PrisondoorOrvella::reflect(Reflector<PrisondoorOrvella>& r) {
    r.field("Sprint1", &PrisondoorOrvella::Sprint1).field("Sprint2", &PrisondoorOrvella::Sprint2);
    r.field("PCT", &PrisondoorOrvella::PCT);
    r.op("OrvellaAttempts", &PrisondoorOrvella::OrvellaAttempts).op("OrvellaSmackDoor", &PrisondoorOrvella::OrvellaSmackDoor);
}
ORV_COMPONENT(PrisondoorOrvella);

}  // namespace orv
