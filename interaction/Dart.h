#pragma once
// A tranquilizer dart shot from the crossbow. It flies as a body; the first
// house enemy its trigger volume enters (one that has not caught the player,
// is not stunned and not knocked out) takes the dart's stun, and the dart
// sticks in it for 1.5 s before it drops. A dart that has done this, or has
// flown 4 s, is spent and harmless. It hurts the crow at its nest without
// being spent. Lying about, it is a dart the player can pick up again.
#include "engine/core/Component.h"

namespace orv {

class ParentConstraint;

class Dart : public Component {
public:
    bool DidTheJob = false;     // spent
    Ref<ParentConstraint> PC;   // binds the dart to what it hit
    Ref<SceneObject> EC;        // the object "EnemyController", found when the dart starts

    void start() override;
    void onTriggerEnter(Collider& other) override;

    static void reflect(Reflector<Dart>& r);

private:
    Sequence SpentTimer();
    Sequence Stick(SceneObject* target);
    bool enemyFree(SceneObject* hit, const char* aiType, const char* killedField) const;
};

}  // namespace orv
