#pragma once
// The shipped game scene with Grandpa in it ("Grandpa" 1 with his cane, 2
// with his shotgun): the day cycle spawns him on the first morning; a test
// may then move him where it wants him. Orvella's world, with him.
#include "OrvellaWorld.h"
#include "enemies/AI_Grandpa.h"
#include "enemies/EnemyController.h"
#include "enemies/Eyes_Grandpa.h"

namespace orv::test {

class GrandpaTest : public OrvellaTest {
protected:
    void start(int grandpaKey, int difficulty = 1, int orvellaKey = 0) {
        OrvellaTest::start(difficulty, [&](SettingsStore& s) {
            s.writeInt("Grandpa", grandpaKey);
            s.writeInt("Orvella", orvellaKey);
        });
    }

    SceneObject* grandpa() { return scene().findIncludingInactive("GranpaParent"); }
    AI_Grandpa* ai() { return grandpa()->get<AI_Grandpa>(); }
    Eyes_Orvella* eyes() { return ai()->EnemyVision.get(); }
    AI_Orvella* orvellaAI() { return OrvellaTest::ai(); }
    EnemyController* ec() { return scene().findPath("Enemies/EnemyController")->get<EnemyController>(); }
    bool shown(const Ref<SceneObject>& o) { return o && o->activeSelf(); }

    // Moves him to `at`, facing `yaw` degrees, as a spawn puts him there.
    void bringIn(vec3 at, float yaw) {
        SceneObject* g = grandpa();
        g->setActive(false);
        g->setPosition(at);
        g->setEulerAngles({0, yaw, 0});
        g->setActive(true);
    }
    // He stands at the north end of the hall looking south at the player, six
    // metres away in clear line; he does not walk (his agent is off).
    void faceOffInTheHall() {
        placePlayer(kHallSouth);
        bringIn(kHallNorth, 180);
        ai()->Agent->setEnabled(false);
    }
};

}  // namespace orv::test
