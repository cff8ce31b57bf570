/*
 * Helpers shared by the traps, for finding the object that holds a component, reading its flags by
 * name and choosing a knock-out.
 */
#include "traps/Victims.h"

#include "enemies/EnemyController.h"
#include "player/Collaborators.h"

namespace orv::victims {

SceneObject* holderUp(SceneObject& o, std::string_view type) {
    // Starts at `o` itself, so a component on the hit object wins over one further up.
    for (SceneObject* at = &o; at; at = at->parent())
        if (collab::find(at, type)) return at;
    return nullptr;
}

bool flag(const SceneObject* holder, std::string_view type, std::string_view field) {
    return collab::read(holder, type, field) == Json(true);
}

void knockOutOrvella(EnemyController& ec, bool longTime) {
    if (longTime) ec.OrvellaDeathS();
    else ec.OrvellaDeath();
}

void knockOutGrandpa(EnemyController& ec, bool longTime) {
    // The operation is looked up by its name, so these strings have to change along with the
    // controller's.
    collab::call(&ec.object(), "EnemyController", longTime ? "GrandpaDeathS" : "GrandpaDeath");
}

bool grandpaCaughtPlayer(const EnemyController& ec) { return flag(ec.Grandpa.get(), "AI_Grandpa", "CaughtPlayer"); }

}  // namespace orv::victims
