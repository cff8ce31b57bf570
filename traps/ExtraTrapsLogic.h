#pragma once
// The extra traps option ("MoreTraps"): its group of traps is there from the
// start of the game, and the guard robot is switched on 22 seconds later.
#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace orv {

class ExtraTrapsLogic : public Component {
public:
    Ref<SceneObject> Traps, Robot;  // the robot: "RobotEnemy" when the scene leaves it empty

    void start() override;

    static void reflect(Reflector<ExtraTrapsLogic>& r);

private:
    Sequence RobotLater();
    bool optionOn() const;
};

}  // namespace orv
