#pragma once
// A light of flashlight mode that stands in the house on its own (a torch
// left lying about): hidden in the scene, shown when the game starts in
// flashlight mode.
#include "engine/core/Component.h"

namespace orv {

class FlashTorch : public Component {
public:
    Ref<SceneObject> Flash;

    void start() override;

    static void reflect(Reflector<FlashTorch>& r) { r.field("Flash", &FlashTorch::Flash); }
};

}  // namespace orv
