#pragma once
// The player's footsteps: the walking clips call PlaySound at each step, and
// the sound follows the floor underfoot (set by the crouch component's floor test).
#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace orv {

class FootStep : public Component {
public:
    std::shared_ptr<AudioClip> W1, W2, W3, W4, W5;       // indoor floor
    std::shared_ptr<AudioClip> W1M, W2M, W3M, W4M, W5M;  // indoor floor in nightmare mode
    std::shared_ptr<AudioClip> O1, O2, O3, O4, O5;       // outdoor ground
    std::shared_ptr<AudioClip> S1, S2, S3, S4;           // water
    Ref<AudioSource> FeetManager;
    bool House = false, Outside = false, Water = false;

    void PlaySound();

    static void reflect(Reflector<FootStep>& r);
};

}  // namespace orv
