#pragma once
// On the player: walking into a spider web ("WebTrap") slows them to web
// speed until they are out of it.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace orv {

class MobileFPS;

class WebDetector : public Component {
public:
    Ref<MobileFPS> FPS;
    std::shared_ptr<AudioClip> WebEnter;

    void onTriggerEnter(Collider& other) override;
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    static void reflect(Reflector<WebDetector>& r);
};

}  // namespace orv
