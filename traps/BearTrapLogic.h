#pragma once
// A bear trap, laid by the house enemies on the floor behind them. It arms
// when it lands on a floor; from then a player who steps into it with the
// trap in clear view is caught: held where they stand, bleeding, while the
// snap calls the enemies. An item that falls into it, or a shot, snaps it
// harmlessly and it goes 10 s later. An untouched trap goes after 90 s; the
// one holding the player stays until the player takes it apart (the trap
// remover, RayRemoveTraps) or the day ends. It snaps only once.
#include <memory>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace orv {

class BearTrapLogic : public Component {
public:
    bool Placed = false;         // it has touched a floor and is armed
    bool TrappedPlayer = false;  // it has snapped (on the player, an item or a shot)
    bool PlayerHit = false;      // this frame, the ray from RayCaster reaches the player first
    Ref<SceneObject> RayCaster;  // turned toward the player every frame; above the trap
    float RayDistance = 10;
    std::shared_ptr<AudioClip> PlacedTrap, AggroSound;
    Ref<Animation> Anim;
    std::shared_ptr<AnimationClip> Clip;  // the snap
    Template Noise;                       // what the enemies hear of a snap
    Ref<SceneObject> CaughtLeg;           // the player's leg in the jaws, shown while it holds them
    // Found by their names every frame: "ScreenEffects", "RemoveBearRay", "Player".
    Ref<SceneObject> ScEFF, RayB, Player;

    // A shot hit it: a snap on nothing, if it is still open.
    void ShootGun();

    void start() override;
    void update() override;
    void onTriggerEnter(Collider& other) override;

    static void reflect(Reflector<BearTrapLogic>& r);

private:
    Sequence RemoveUntouched();
    Sequence RemoveAfterSnap();
    void land();
    void catchPlayer();
    void snapOnNothing();
    void snap();
    void playOnce(const std::shared_ptr<AudioClip>& clip);
};

}  // namespace orv
