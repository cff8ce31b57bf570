#pragma once
// Hiding under one of the three beds. A bed is never left by an enemy's
// hand: an enemy that saw the player get under it reaches in and catches them.
#include "player/EnterablePlace.h"

namespace orv {

class BedHide : public EnterablePlace {
public:
    float Bed = 1;  // which bed: 1, 2 or 3
    bool InBed = false, NearBed = false;

    void AttemptBedButton() { toggleFromButton(false, true); }
    // After a catch in bed: the held item follows the player's camera again and the controls come back.
    void DisableDeath();

    static void reflect(Reflector<BedHide>& r);

protected:
    bool& inside() override { return InBed; }
    bool& near() override { return NearBed; }
    void setStatusFlag(bool on) override;
};

}  // namespace orv
