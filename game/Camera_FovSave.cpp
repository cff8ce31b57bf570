/*
 * Reads the stored option index at start and converts it to degrees for the camera; an index
 * outside the label list leaves the camera's own value.
 */
#include "game/Camera_FovSave.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/SettingsKeys.h"

namespace orv {

void Camera_FovSave::start() {
    const int option = world().settings().readInt(keys::FOV);
    Camera* camera = get<Camera>();
    if (camera && option >= 0 && option < int(keys::FOVLabels.size()))
        camera->fieldOfView = keys::fieldOfViewDegrees(option);
    scene().destroy(this);
}

ORV_COMPONENT(Camera_FovSave);

}  // namespace orv
