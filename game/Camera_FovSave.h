#pragma once
// Gives the camera on its object the field of view chosen in the menu, once,
// and then removes itself.
#include "engine/core/Component.h"

namespace orv {

class Camera_FovSave : public Component {
public:
    void start() override;

    static void reflect(Reflector<Camera_FovSave>& r) {}
};

}  // namespace orv
