#pragma once
// The car in the garage, a way out. Once every part is in and the tank is
// full, the player in the driver's seat turns the key and drives, backwards
// and forwards in turn; each forward run rams the garage's south wall, and
// the third breaks it and the car gets away. While it moves, its front
// knocks out an enemy it hits.
#include <memory>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Material.h"
#include "engine/core/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace orv {

class CarHide;
class HandlePuzzles;
class Escapes;
class PickRay;

class CarManager : public Component {
public:
    float WallHealth = 3;  // hits the wall can still take: the hit at 1 breaks it
    bool CarMoving = false;
    bool Forward = true;  // the last drive was forwards: the next goes back
    bool CarOn = false;
    bool SmashedWallFirst = false;
    std::string StartKey = "F", ReverseKey = "S", ForwardKey = "W";

    std::shared_ptr<Texture> Wall1, Wall2, Wall3, Wall1NM, Wall2NM, Wall3NM;
    Ref<MeshRenderer> WallR;
    Ref<SceneObject> CrashMotorHuv, EngineStartSound, EngineWave, KeyInserted, BrokenWallPieces, EscapeMusicP1,
        CarGoes, HandKeyCheck, CarHitTriggersKillOrvella, MotorHuvDown;
    Ref<SceneObject> StartB, ReverseB, ForwardB;
    Ref<AudioSource> EngineOffBacked, CarReverse, CarForward, FrontDamageWall;
    Ref<Animation> PlayerHeadAnim, CarAnim;
    Ref<ParticleSystem> DustEffect;
    Ref<HandlePuzzles> Puzzles;  // the scene's when unset
    Ref<Escapes> EscapeManager;
    Ref<orv::CarHide> CarHide_;
    Ref<PickRay> RayP;

    void StartCarButton();
    void BButton();
    void FButton();
    void HitWall();
    void HitBack();

    void start() override;
    void update() override;

    static void reflect(Reflector<CarManager>& r);

private:
    bool readyToStart() const;
    void drive(const char* clip);
    Sequence Drive(float length);
};

}  // namespace orv
