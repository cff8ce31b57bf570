#pragma once
// The mom spider's footfalls: her walk clip's events call Step.
#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace orv {

class FootstepMom : public Component {
public:
    Ref<AudioSource> Audio;
    std::vector<std::shared_ptr<AudioClip>> Steps;

    void Step();

    static void reflect(Reflector<FootstepMom>& r);
};

}  // namespace orv
