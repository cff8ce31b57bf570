/*
 * Shows a single light at start if the stored FlashL setting is 1.
 */
#include "game/FlashTorch.h"

#include "engine/core/World.h"
#include "game/SettingsKeys.h"
#include "game/Show.h"

namespace orv {

void FlashTorch::start() {
    if (world().settings().readInt(keys::FlashL) == 1) setShown(Flash, true);
}

ORV_COMPONENT(FlashTorch);

}  // namespace orv
