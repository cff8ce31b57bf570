#pragma once
// The sounds of a shotgun in the player's hand, called by its clips' events:
// the shells going in, the barrels closing, and the shot, which also throws
// a spent shell out of the breech.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace orv {

class ShotgunHandSounds : public Component {
public:
    std::shared_ptr<AudioClip> Reload, Load, Shoot;
    Template Casing;             // a spent shell
    Ref<SceneObject> CasingShot;  // where it leaves, along its forward
    float ForceShoot = 20;

    void ReloadSound();
    void LoadSound();
    void ShootSound();
    void CasingShell();

    static void reflect(Reflector<ShotgunHandSounds>& r);

private:
    void oneShot(const std::shared_ptr<AudioClip>& clip);
};

}  // namespace orv
