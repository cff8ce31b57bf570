#pragma once
// The ending scene after the main door: the house's front at night, with
// Orvella and Grandpa on the doorstep in the poses the options and the
// teddy's fate choose; then the menu.
#include <memory>

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/Material.h"
#include "engine/ui/Graphic.h"

namespace orv {

class DoorEnd : public Component {
public:
    Ref<Image> Black;
    Ref<SceneObject> OrvellaNormal, OrvellaTeddy, OrvellaPractice, Grandpa, TeddyGrandpa, TeddyGround, TeddyHeld,
        Shotgun, Cane, NM, Cam1, Cam2;
    Ref<Animation> GrandpaAnim, Move, OrvellaAnim;
    std::shared_ptr<Material> MVelmira, MHair;

    void start() override;

    static void reflect(Reflector<DoorEnd>& r);

private:
    Sequence Ending();
};

}  // namespace orv
