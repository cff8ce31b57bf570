/*
 * Shows the extra traps at start and the robot 22 s later, each only if the option is on.
 */
#include "traps/ExtraTrapsLogic.h"

#include "engine/core/World.h"
#include "game/SettingsKeys.h"
#include "game/Show.h"

namespace orv {

bool ExtraTrapsLogic::optionOn() const { return world().settings().readInt(keys::MoreTraps) == 1; }

void ExtraTrapsLogic::start() {
    if (!Robot) Robot = scene().findIncludingInactive("RobotEnemy");
    if (optionOn()) setShown(Traps, true);
    startSequence(RobotLater());
}

Sequence ExtraTrapsLogic::RobotLater() {
    co_await wait(22);
    // The setting is read again here, so a change during the wait decides the robot but not the
    // traps.
    if (optionOn()) setShown(Robot, true);
}

void ExtraTrapsLogic::reflect(Reflector<ExtraTrapsLogic>& r) {
    r.field("Traps", &ExtraTrapsLogic::Traps).field("Robot", &ExtraTrapsLogic::Robot);
}
ORV_COMPONENT(ExtraTrapsLogic);

}  // namespace orv
