#pragma once
// What the traps and the robot's gun do to whom they hit. The house enemies
// are knocked out through the enemy controller; the creatures (the mom
// spider, the attic spider) and Grandpa are reached by the names of their
// types, operations and flags, so a hit works the moment they take part.
#include <string_view>

#include "engine/core/Component.h"

namespace orv {

class EnemyController;

namespace victims {

// The object of the named component on `o` or the nearest of its parents, or null.
SceneObject* holderUp(SceneObject& o, std::string_view type);
// A bool field of the named component on `holder`; false when anything is missing.
bool flag(const SceneObject* holder, std::string_view type, std::string_view field);

// The controller's knock-outs: "S" the long one (a shot, the gas), else the short one (the poison).
void knockOutOrvella(EnemyController& ec, bool longTime);
void knockOutGrandpa(EnemyController& ec, bool longTime);
bool grandpaCaughtPlayer(const EnemyController& ec);

}  // namespace victims
}  // namespace orv
