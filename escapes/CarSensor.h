#pragma once
// A bumper's volume at either end of the car's run in the garage: the car
// driving into it hits the wall in front or the end of its reverse, noisily.
#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace orv {

class CarManager;

class CarSensor : public Component {
public:
    Ref<CarManager> Car;
    bool Front = true;  // the front bumper, at the wall; else the back one
    Template NoiseObj1, NoiseObj2;

    void onTriggerEnter(Collider& other) override;

    static void reflect(Reflector<CarSensor>& r);
};

}  // namespace orv
