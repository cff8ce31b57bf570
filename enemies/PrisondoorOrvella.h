#pragma once
// The prison cell's door as the house enemies work it: three tries at the
// locked door, then one smack that knocks both bars out (and the door falls).
#include "engine/core/Component.h"

namespace orv {

class PrisonCaptureTrigger;
class SprintRemovesItself;

class PrisondoorOrvella : public Component {
public:
    Ref<SprintRemovesItself> Sprint1, Sprint2;
    Ref<PrisonCaptureTrigger> PCT;

    void OrvellaAttempts();
    void OrvellaSmackDoor();

    static void reflect(Reflector<PrisondoorOrvella>& r);
};

}  // namespace orv
