#pragma once
// The holiday present under the tree: opened with the door ray, it pops and
// leaves a random gift where it stood (a Grandpa ragdoll, a dart, an
// explosion, seven shells, a bear trap or one shell) and is gone.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace orv {

class OpenPresent : public Component {
public:
    Template Ammo, Dart_, BearTrap, BearTrapNM, Explosion, GranpaRag, Bum;
    std::shared_ptr<AudioClip> Sound;

    void RandomGift();

    static void reflect(Reflector<OpenPresent>& r);

private:
    // A template the scene does not have spawns nothing: that gift is empty.
    void spawn(const Template& gift, int copies = 1);
};

}  // namespace orv
