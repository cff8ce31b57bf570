#pragma once
// Step sounds of an animated character: its walking clip calls PlayThem at
// each step, which plays one of the sounds, drawn at random, on the
// character's own sound source.
#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace orv {

class NormalFeet : public Component {
public:
    std::vector<std::shared_ptr<AudioClip>> Sounds;

    void PlayThem();

    static void reflect(Reflector<NormalFeet>& r);
};

}  // namespace orv
