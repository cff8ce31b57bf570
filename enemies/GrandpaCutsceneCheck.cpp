/*
 * Shows one of two objects at start by the saved Grandpa setting: 1 shows Cane, 2 shows Shooty,
 * and other values leave both as they were.
 */
#include "enemies/GrandpaCutsceneCheck.h"

#include "engine/core/World.h"
#include "game/SettingsKeys.h"
#include "game/Show.h"

namespace orv {

void GrandpaCutsceneCheck::start() {
    const int grandpa = world().settings().readInt(keys::Grandpa);
    if (grandpa == 1) setShown(Cane, true);
    else if (grandpa == 2) setShown(Shooty, true);
}

void GrandpaCutsceneCheck::reflect(Reflector<GrandpaCutsceneCheck>& r) {
    r.field("Cane", &GrandpaCutsceneCheck::Cane).field("Shooty", &GrandpaCutsceneCheck::Shooty);
}
ORV_COMPONENT(GrandpaCutsceneCheck);

}  // namespace orv
