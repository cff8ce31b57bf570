#pragma once
// On an object that must look right under the flashlight: in flashlight mode
// its renderer gets a lit material of its own, white unless told otherwise,
// matte (the torch held at the eye would glare on a gloss), or wet and glossy
// in nightmare mode. Out of flashlight mode it removes itself and leaves the
// material alone.
#include "engine/core/Component.h"
#include "engine/core/MeshRenderer.h"

namespace orv {

class FlashlightLogic : public Component {
public:
    float CurrentBump = 0.1f;
    float CurrentGloss = 0.9f;
    bool Whiteis = true;
    Ref<MeshRenderer> Render;  // taken when it starts

    void start() override;

    static void reflect(Reflector<FlashlightLogic>& r);
};

}  // namespace orv
