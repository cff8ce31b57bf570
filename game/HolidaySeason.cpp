/*
 * Shows the listed decorations at start when the stored Holiday setting is 1, and otherwise leaves
 * them alone.
 */
#include "game/HolidaySeason.h"

#include "engine/core/World.h"
#include "game/SettingsKeys.h"
#include "game/Show.h"

namespace orv {

void HolidaySeason::start() {
    if (world().settings().readInt(keys::Holiday) != 1) return;
    for (const Ref<SceneObject>& decoration : HolidayStuff) setShown(decoration, true);
}

ORV_COMPONENT(HolidaySeason);

}  // namespace orv
