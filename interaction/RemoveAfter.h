#pragma once
// Removes its object a while after it starts: the short-lived copies the
// weapons leave (the muzzle flash, blood, impacts, spent shells).
#include "engine/core/Component.h"

namespace orv {

class RemoveAfter : public Component {
public:
    float Seconds = 2;

    void start() override;

    static void reflect(Reflector<RemoveAfter>& r);

private:
    Sequence Remove();
};

}  // namespace orv
