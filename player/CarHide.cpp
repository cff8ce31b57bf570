#include "player/CarHide.h"

#include "game/PlayerStatus.h"
#include "player/Collaborators.h"

namespace orv {

void CarHide::setStatusFlag(bool on) {
    if (orv::PlayerStatus* status = PlayerStatus.get()) status->InCar = on;
    if (!on) NearCar = false;
}

// The place rides with the car: its volume, where the player gets out, its camera.
void CarHide::start() {
    if (SceneObject* car = CarManager_.get()) object().setParent(car, true);
}

// The car manager comes with the drivable car; until then the car stands.
bool CarHide::carMoving() const {
    Json moving = collab::read(CarManager_.get(), "CarManager", "CarMoving");
    return moving.is_boolean() && moving.get<bool>();
}

void CarHide::reflect(Reflector<CarHide>& r) {
    r.inherit<EnterablePlace>();
    r.field("CarManager_", &CarHide::CarManager_).field("InCar", &CarHide::InCar).field("NearCar", &CarHide::NearCar);
    r.op("ButtonCarIn", &CarHide::ButtonCarIn).op("GetOutM", &CarHide::GetOutM);
}
ORV_COMPONENT(CarHide);

}  // namespace orv
