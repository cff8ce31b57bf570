#pragma once
// The sauna in the cellar, a trap for the house enemies: lure one in, shut the
// door, put the handle bar across it and turn the heater on. The door, the bar
// and the switch are worked by the player's door ray; an enemy opens the door
// when the bar is off and forces the bar off when it has been locked in long
// enough (enemies/EnemyDoorWork). SaunaDeath, the volume inside, says who is
// in and whether the steam is deadly.
#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/render/ParticleSystem.h"

namespace orv {

class SaunaDeath;

class Sauna : public Component {
public:
    Ref<SceneObject> Door;    // animation player, sound source, collider, navigation obstacle
    Ref<SceneObject> Player;  // its collider goes through the moving door; "Player" when unset
    bool Closed = true;
    bool PutHandle = false;   // the bar is across the shut door
    Ref<SceneObject> Handle;  // animation player and rigid body
    std::shared_ptr<AudioClip> DoorOpen, DoorClose, DoorLocked, SmashSound, Handle1;
    Ref<SceneObject> Switch;  // the heater switch: animation player and sound source
    bool SwitchOn = false;
    Ref<ParticleSystem> SteamSauna;
    float CurrentValSauna = 0;  // the steam sound's level
    Ref<AudioSource> SaunaSteamSound;
    float SpeedSteamSound = 1.5f;  // per second
    Ref<SaunaDeath> Sdeath;

    void OpenDoor();      // the player's click or an enemy: opens or shuts, or rattles when barred
    void HandleModify();  // puts the bar on or takes it off (the door is shut)
    void ModifySwitch();  // the heater on or off
    void RemoveHandle();  // an enemy breaking out forces the bar off and opens the door

    void start() override;
    void update() override;

    static void reflect(Reflector<Sauna>& r);

private:
    void setCarving(bool carving);
    void playOnDoor(const char* clip, const std::shared_ptr<AudioClip>& sound);
};

}  // namespace orv
