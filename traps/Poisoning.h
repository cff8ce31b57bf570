#pragma once
// The poison canister's cloud. It kills the player who walks in (unless they
// are falling or landing) and knocks out the house enemies, the mom spider
// and the attic spider; once the player has been in it, only the attic
// spider still dies of it.
#include "engine/core/Component.h"

namespace orv {

class Poisoning : public Component {
public:
    bool PlayerCaughtInIt = false;

    void onTriggerEnter(Collider& other) override;

    static void reflect(Reflector<Poisoning>& r);
};

}  // namespace orv
