#pragma once
// A security camera that breaks when shot: the weapons call SmackCam when a
// shot hits the object named "CameraBase".
#include "engine/core/Component.h"

namespace orv {

class CameraSmack : public Component {
public:
    Ref<SceneObject> Camera;      // the intact camera
    Ref<SceneObject> Smacked;     // the broken one
    Ref<SceneObject> OldTrigger;  // its collider is switched off

    void SmackCam();

    static void reflect(Reflector<CameraSmack>& r);
};

}  // namespace orv
