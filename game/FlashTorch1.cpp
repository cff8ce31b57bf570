/*
 * Reads the stored FlashL setting once at start and shows the listed lights only if it is 1.
 */
#include "game/FlashTorch1.h"

#include "engine/core/World.h"
#include "game/SettingsKeys.h"
#include "game/Show.h"

namespace orv {

void FlashTorch1::start() {
    if (world().settings().readInt(keys::FlashL) != 1) return;
    for (const Ref<SceneObject>& light : Flash) setShown(light, true);
}

ORV_COMPONENT(FlashTorch1);

}  // namespace orv
