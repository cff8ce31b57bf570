#pragma once
// Destroys a thing some time after it is added: a dropped item that made its
// sound or fell into water, a ragdoll. It removes its object's parent when
// there is one (the trigger sits on a child of the item), else its own object.
// Whoever adds it may change TimeW right after, before it starts.
#include "engine/core/Component.h"

namespace orv {

class DestroyTimer : public Component {
public:
    float TimeW = 10;  // seconds

    void start() override;

    static void reflect(Reflector<DestroyTimer>& r);

private:
    Sequence DestroyAfter();
};

// Adds a timer of `seconds` to `object`.
void destroyLater(SceneObject& object, float seconds);

}  // namespace orv
