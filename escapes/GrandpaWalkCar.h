#pragma once
// Grandpa in the car's closing scene, walking after the car down the drive.
#include "engine/anim/Animation.h"
#include "engine/core/Component.h"

namespace orv {

class GrandpaWalkCar : public Component {
public:
    float CurrentWalkV = 31.81f;
    float SpeedWalkThere = 15;  // units a second
    Ref<Animation> Anim;

    void update() override;

    static void reflect(Reflector<GrandpaWalkCar>& r);
};

}  // namespace orv
