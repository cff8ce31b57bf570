#pragma once
// Hiding in a coffin: the backyard's (1) or the attic's (2). The lid swings
// shut over the player and open again when they get out; an enemy that saw
// the player get in pulls them out.
#include "player/EnterablePlace.h"

namespace orv {

class CoffinHide : public EnterablePlace {
public:
    float Coffin = 1;  // 1 the backyard's, 2 the attic's
    bool InCoffin = false, NearCoffin = false;
    Ref<SceneObject> CoffinDoor;  // the lid
    float ValueCoffinCurrent = -75.669f;
    float MaxDown = 176.7f, MaxUp = -75.669f;
    float YValue = 180, ZValue = -90;
    float SpeedCoffinChange = 45;  // degrees a second

    void CoffinButtonAttempt() { toggleFromButton(false, false); }
    void GetOutM() {
        if (InCoffin) leave(false);
    }

    static void reflect(Reflector<CoffinHide>& r);

protected:
    bool& inside() override { return InCoffin; }
    bool& near() override { return NearCoffin; }
    void setStatusFlag(bool on) override;
    void perFrame() override;
    void beforeLeaving() override;
};

}  // namespace orv
