#pragma once
// The attic door: locked like the back door, with its own clips.
#include "interaction/BackdoorManage.h"

namespace orv {

class AtticDoorManage : public EnemyOnlyDoor {
public:
    // The player's press: a rattle while a house enemy is in the game, who
    // forces the door for them; in a game without one nobody ever would, and
    // the attic with the robot's way out would stay shut, so the press forces
    // it as an enemy does (open three seconds, then shut and locked again).
    void PlayerAttempt();
    // Whether the player's press forces it (no house enemy in the game).
    bool OpensForPlayer() const { return !houseEnemyInGame(); }

    static void reflect(Reflector<AtticDoorManage>& r) { r.inherit<EnemyOnlyDoor>(); }

protected:
    const Names& names() const override;

private:
    bool houseEnemyInGame() const;
};

}  // namespace orv
