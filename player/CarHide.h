#pragma once
// Hiding in the car in the garage. The car's button waits while it drives,
// and an enemy pulls the player out only while it stands.
#include "player/EnterablePlace.h"

namespace orv {

class CarHide : public EnterablePlace {
public:
    Ref<SceneObject> CarManager_;  // the car, whose manager tells whether it drives
    bool InCar = false, NearCar = false;

    void start() override;
    void ButtonCarIn() { toggleFromButton(true, false); }
    void GetOutM() {
        if (InCar) leave(false);
    }

    static void reflect(Reflector<CarHide>& r);

protected:
    bool& inside() override { return InCar; }
    bool& near() override { return NearCar; }
    void setStatusFlag(bool on) override;
    bool nearWhileStaying() const override { return true; }
    bool usable() const override { return !carMoving(); }

public:
    bool carMoving() const;
};

}  // namespace orv
