#pragma once
// The electric coil that charges the baton. The baton put on it plays the
// clip "RechargeBaton" on the coil's own clip player, whose events say when
// the charge starts (the coil refuses another baton meanwhile), when the two
// charges are given, when it stops and when the baton goes back to the hand.
#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace orv {

class PickRay;
class PlayerStatus;

class ChargingAnimHold : public Component {
public:
    Ref<PickRay> Ray_;  // the scene's when left empty
    bool IsLoading = false;
    Ref<PlayerStatus> Status;  // the scene's when left empty
    Template Item;  // the drop template, for a player who died meanwhile

    void start() override;
    void PlayIt();
    void StartCharge() { IsLoading = true; }
    void GivePoints();
    void StopCharge() { IsLoading = false; }
    void RayPickBaton();

    static void reflect(Reflector<ChargingAnimHold>& r);
};

}  // namespace orv
