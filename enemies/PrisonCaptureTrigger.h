#pragma once
// The prison cell in the cellar, a trap for the player: stepping in slams the
// barred door shut and calls both house enemies with a noise, and the
// watching camera's lamp blinks green once a second while the player is shut
// in. An enemy smashes the door's two bars out (PrisondoorOrvella) and the
// door falls; from then on the cell is harmless for the rest of the game.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/MeshRenderer.h"
#include "engine/core/Scene.h"

namespace orv {

class PrisonCaptureTrigger : public Component {
public:
    Ref<SceneObject> PrisonDoor;  // animation player, sound source, collider, kinematic rigid body
    std::shared_ptr<AudioClip> DoorClose, LockedSound, Beep;
    bool Locked = false;        // the player has been shut in
    bool StoppedStuff = false;  // the door is broken off: the trap is over
    float Sprints = 0;          // bars knocked out of the door
    Ref<SceneObject> CollFall;  // switched on when the door falls
    Template NoiseOBJ, NoiseOBJ2;  // the noises that call Orvella and Grandpa
    Ref<MeshRenderer> CamLamp;
    float TimerBeep = 0;

    void AttemptOpen();  // the player shut in tries the door: it only rattles

    void start() override;
    void update() override;
    void onTriggerEnter(Collider& other) override;

    static void reflect(Reflector<PrisonCaptureTrigger>& r);

private:
    void blink();
    void doorFalls();
    Sequence LampRed();
    std::shared_ptr<Material> lamp_;  // the lamp's own copy, so no other renderer blinks with it
};

// The locked door rattled, by the player or by an enemy.
void rattlePrisonDoor(PrisonCaptureTrigger& cell);

}  // namespace orv
