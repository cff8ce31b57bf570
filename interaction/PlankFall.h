#pragma once
// A plank nailed up in the old house or the attic. A hammer knocks it loose:
// it falls and becomes the Plank item, to be picked up like any other.
#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace orv {

class PlankFall : public Component {
public:
    std::shared_ptr<AudioClip> BreakSound;

    void BreakPlank();

    static void reflect(Reflector<PlankFall>& r);
};

}  // namespace orv
