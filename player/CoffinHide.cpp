/*
 * Supplies the coffin's share of an EnterablePlace: its status flag, the spotted mark cleared
 * before leaving, and a lid angle moved a little each frame. InCoffin alone decides which way the
 * lid moves, so getting out halfway turns it round from where it stands.
 */
#include "player/CoffinHide.h"

#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "game/PlayerStatus.h"
#include "player/HidingRules.h"

namespace orv {

void CoffinHide::setStatusFlag(bool on) {
    orv::PlayerStatus* status = PlayerStatus.get();
    if (!status) return;
    if (Coffin == 1) status->InCoffinBackyard = on;
    else if (Coffin == 2) status->InCoffinAttic = on;
}

// Getting out is seen for what it is: Orvella no longer knows the player is inside.
void CoffinHide::beforeLeaving() { hiding::Watcher::fromEyes(OrvellaEye.get()).setPlayerSpotted(false); }

// The two lids hang the other way round: one closes downwards, the other up.
void CoffinHide::perFrame() {
    // The rotation is set before the angle changes, so the lid shows the angle reached in the
    // frame before.
    if (CoffinDoor) CoffinDoor->setLocalRotation(math::fromEuler(vec3(ValueCoffinCurrent, YValue, ZValue)));
    float step = SpeedCoffinChange * time().deltaTime;
    if (Coffin == 1) {
        if (InCoffin) {
            // This lid closes by a falling angle, so it needs MaxDown below MaxUp; coffin 2 needs
            // the reverse.
            if (ValueCoffinCurrent > MaxDown) ValueCoffinCurrent -= step;
        } else if (ValueCoffinCurrent <= MaxUp) {
            ValueCoffinCurrent += step;
        }
    } else if (Coffin == 2) {
        if (InCoffin) {
            // From -75.669 to 176.7 at 45 degrees a second takes about 5.6 seconds. The step is
            // not clamped, so the lid can rest up to one step past its limit.
            if (ValueCoffinCurrent <= MaxDown) ValueCoffinCurrent += step;
        } else if (ValueCoffinCurrent > MaxUp) {
            ValueCoffinCurrent -= step;
        }
    }
}

void CoffinHide::reflect(Reflector<CoffinHide>& r) {
    using C = CoffinHide;
    r.inherit<EnterablePlace>();
    r.field("Coffin", &C::Coffin).field("InCoffin", &C::InCoffin).field("NearCoffin", &C::NearCoffin);
    r.field("CoffinDoor", &C::CoffinDoor).field("ValueCoffinCurrent", &C::ValueCoffinCurrent);
    r.field("MaxDown", &C::MaxDown).field("MaxUp", &C::MaxUp).field("YValue", &C::YValue).field("ZValue", &C::ZValue);
    r.field("SpeedCoffinChange", &C::SpeedCoffinChange);
    r.op("CoffinButtonAttempt", &C::CoffinButtonAttempt).op("GetOutM", &C::GetOutM);
}
ORV_COMPONENT(CoffinHide);

}  // namespace orv
