#pragma once
// The noise object: a small thing left where a noise happened. The house
// enemy whose hearing tag it carries turns to it, goes there and searches.
// A new one removes the older ones of its tag, so the enemy always heads for
// the newest noise; it falls until it lands on a floor and stays there.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace orv {

class NoisyDrop : public Component {
public:
    std::string AppliedTagName = "noiseobject";  // the object's own tag
    std::vector<Ref<SceneObject>> OtherNoises;   // found when it starts

    void start() override;
    void onTriggerEnter(Collider& other) override;

    static void reflect(Reflector<NoisyDrop>& r);
};

// The tags of the floors a falling thing lands on.
bool isLandingTag(const SceneObject& o);

}  // namespace orv
