#pragma once
// A niche of the caves too narrow for the mom spider: a player inside is
// hidden from her (she neither sees nor catches them there).
#include "engine/core/Component.h"

namespace orv {

class PlayerStatus;

class HideMomLogic : public Component {
public:
    Ref<orv::PlayerStatus> PlayerStatus_;  // the scene's when unset

    void start() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    static void reflect(Reflector<HideMomLogic>& r);

private:
    void setHidden(Collider& other, bool hidden);
};

}  // namespace orv
