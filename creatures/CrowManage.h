#pragma once
// The crow in its cage in the old house, guarding its nest. Reaching into
// the nest while it sits there gets the player pecked (and heard); seed in
// its bowl sends it out to eat for 8 seconds; a dart or the pepper spray
// blinds it for 3.5 seconds; a shot kills it, and the house enemies stay
// angry for the rest of the game. While it is away, blinded or dead the
// nest can be plundered (ColliderPickUp is off).
#include <memory>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace orv {

class EnemyController;
class ScreenEffects;

class CrowManage : public Component {
public:
    Ref<Animation> NestBird;  // clips "CrowIdle", "Attack", "BlindedBird"
    Ref<SceneObject> BirdEat;
    Ref<Animation> Flying;    // clips "FlyEat", "CrowFlyBack"
    Ref<SceneObject> FlyToFood, FlyToNest;
    Ref<SceneObject> PutFood;
    Ref<AudioSource> Audio;
    std::shared_ptr<AudioClip> Attack, Crow;
    Ref<orv::ScreenEffects> ScreenEffects_;  // "ScreenEffects" when the scene leaves it empty
    Ref<SceneObject> SPNoise;
    Template Noise;
    Ref<SceneObject> ColliderPickUp;
    Ref<SceneObject> BloodKill;
    Ref<SceneObject> DoorBur;  // the cage door; "OpenedObject" once open
    bool Killed = false;
    bool HurtTemp = false;  // blinded
    Ref<SceneObject> TH;    // the teddy hunt: AlwaysAngry1, AlwaysAngry2
    Ref<EnemyController> EC;  // the scene's when left empty

    void AttemptSteal();
    void FillPlate();
    void HurtBird();
    void KillAssBird();
    void HurtDart();

    void start() override;

    static void reflect(Reflector<CrowManage>& r);

private:
    void spawnNoise();
    void state(const char* name);
    void playOnce(const std::shared_ptr<AudioClip>& clip);
    Sequence BackToIdle();
    Sequence Blinded();
    Sequence EatingFlight();
};

}  // namespace orv
