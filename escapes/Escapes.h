#pragma once
// The four ways out of the house: the main door, the car through the garage
// wall, the cellar pipe past the mom spider, and the robot. Each freezes the
// player, pays its coins, records the achievements it earns, clears away the
// bodies and plays its closing scene, which ends in the menu, or for the main
// door in the ending scene. It also keeps the game-long facts the
// achievements ask about: died once, knocked an enemy out once, seen once.
#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"

namespace orv {

class BGManager;
class EnemyController;
class Paused;
class PickRay;
class ScreenEffects;

class Escapes : public Component {
public:
    bool DiedOnce = false, UsedWPOnce = false, SeenOnce = false;

    Ref<SceneObject> MobileFPS_;  // the player object
    Ref<PickRay> Ray_;
    Ref<Paused> PauseLogic;
    Ref<Image> Black;
    Ref<SceneObject> SpaceT, HandHold, MasterK, UIElem, Texts, TheEndT, BloodScreens;
    Ref<ScreenEffects> ScreenEffects_;

    Ref<BGManager> BG;
    Ref<SceneObject> OrvellaS, GrandpaS, SpiderCellarMusic, SoundAttic;

    // The robot route.
    Ref<SceneObject> RobotParent, PosSpawn, ChestDoor;
    Ref<Animation> RoboAnim;
    Ref<EnemyController> EC;
    Ref<SceneObject> Orvella, Grandpa, PosOrvellaEnd, PosGrandpaEnd;

    // The cellar route.
    Ref<SceneObject> MomSpider;
    Ref<Animation> MomAnim;
    Ref<SceneObject> BoneControllerMom;  // carries the mom's head look-at
    Ref<SceneObject> PlayerTarget, MomNewPos, MomBodyRSpider;
    Ref<Animation> CellarCam;
    Ref<SceneObject> OrvellaInCave;

    // The car route.
    Ref<SceneObject> CamOrvella, CamNoOrvella, CamPlayerCar, GrandpaCarCutsceneRun;

    void EscapeDoor();
    void EscapeCar();
    void EscapeCellar();
    void EscapeRobo();
    void EscapeCoinsEarn();
    void ElimBody();
    // A route has begun its ending (and no other can).
    bool escaped() const { return escaped_; }

    void start() override;

    static void reflect(Reflector<Escapes>& r);

private:
    enum class Route { Door, Car, Pipe, Robot };
    bool begin(Route route);
    void freezePlayer(Route route);
    void freezeMom();
    void record(Route route);
    void standInTheEnd(const Ref<SceneObject>& enemy, const Ref<SceneObject>& sounds, const Ref<SceneObject>& at);
    Sequence LoadEndScene();
    Sequence CarSequence();
    Sequence CellarSequence();
    Sequence RobotSequence();
    Sequence RobotGrandparents();
    Sequence TheEnd();

    bool escaped_ = false;
};

}  // namespace orv
