#pragma once
// What every game-over cut scene's clip can call at its keyframes: fade the
// black in or out, and Send, which closes the game over. Each scene's own
// handler adds its moments.
#include "engine/core/Component.h"

namespace orv {

class Gameovers;

class EndCam : public Component {
public:
    Ref<Gameovers> GO;

    void Fade();     // the black clears
    void FadeOut();  // the black comes back
    void Send();     // the closing text, then the menu

    static void reflect(Reflector<EndCam>& r);
};

}  // namespace orv
