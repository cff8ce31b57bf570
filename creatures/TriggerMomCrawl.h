#pragma once
// Where the player comes upon the mom's fallen body in the house: walking
// in sets her crawling away (the enemy controller's StartCrawlingMom).
#include "engine/core/Component.h"

namespace orv {

class TriggerMomCrawl : public Component {
public:
    Ref<SceneObject> EnemyController;  // the object "EnemyController" when unset

    void start() override;
    void onTriggerEnter(Collider& other) override;

    static void reflect(Reflector<TriggerMomCrawl>& r);
};

}  // namespace orv
