#pragma once
// The camera inside a bed, the car or a coffin. Hidden, the player turns it
// with a finger on the right half of the screen (or the mouse); at a catch
// it turns to the enemy that found them.
#include "engine/core/Component.h"

namespace orv {

class PlayerStatus;

class HidingCamera : public Component {
public:
    float cameraRotationSpeed = 2;
    Ref<SceneObject> playerCamera;  // what it turns
    float XReser = 180, YReser = 180, ZReser = -180;  // the rest angles
    float ResRotNew = 0;  // the yaw the turning starts from
    Ref<orv::PlayerStatus> Status;
    Ref<SceneObject> Orvella, Grandpa;

    void onEnable() override;
    void update() override;

    static void reflect(Reflector<HidingCamera>& r);

private:
    void turnBy(float dx);
    void turnTo(const SceneObject* target);

    float rotationY = 0;
    int activeTouchId = -1;
};

}  // namespace orv
