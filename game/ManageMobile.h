#pragma once
// The game scene's frame-rate limit, and which on-screen controls show: the
// touch controls while the player may move and the game runs, the pause
// button while the pause layer is up and the game runs, and `Bu` with `R`.
// The desktop's mouse turns the view at the same times as the touch look.
#include "engine/core/Component.h"

namespace orv {

class ManageMobile : public Component {
public:
    Ref<SceneObject> MobileStuff, Joystick_, Player, PauseShit, UIPaused, R, Bu;
    int baseResolutionWidth = 1920, baseResolutionHeight = 1080, maxFrameRate = 60, minFrameRate = 30;

    void start() override;
    void update() override;

    static void reflect(Reflector<ManageMobile>& r);
};

}  // namespace orv
