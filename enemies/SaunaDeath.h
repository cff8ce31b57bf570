#pragma once
// The volume inside the sauna: which house enemy stands in it, and whether
// the sauna is deadly for it now (barred and heated). Grandpa is reached by
// the name of his AI's type, so the sauna works for him once he is there.
#include "engine/core/Component.h"

namespace orv {

class AI_Orvella;
class Sauna;

class SaunaDeath : public Component {
public:
    Ref<AI_Orvella> Orvella;   // the enemy controller's when unset
    Ref<SceneObject> Grandpa;  // the object with Grandpa's AI; found in the scene when unset
    bool OrvellaIn = false, GrandpaIn = false;
    bool OrvellaPresence = false, GrandpaPresence = false;  // the steam is deadly for that enemy
    Ref<orv::Sauna> Sauna;

    void start() override;
    void update() override;
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    static void reflect(Reflector<SaunaDeath>& r);

private:
    void setInside(const Collider& enemy, bool inside);
};

}  // namespace orv
