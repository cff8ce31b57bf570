/*
 * Ends the game by one of four routes. Each route method passes through begin, which admits only
 * the first one asked for, stills the player and pays the coins; the method then starts a timed
 * sequence and records achievements without waiting for it. The car, pipe and robot sequences hand
 * over to TheEnd, which loads the menu, while the door's sequence loads its own scene. They share
 * the Black image for fading, so the waits between steps must outlast the fades. Difficulty and
 * enemy choices come from the settings store, which also receives the coins and achievement keys.
 */
#include "escapes/Escapes.h"

#include "atmosphere/BGManager.h"
#include "creatures/Eyes_MomSpider.h"
#include "enemies/AI_Orvella.h"
#include "enemies/EnemyController.h"
#include "enemies/Eyes_Orvella.h"
#include "engine/anim/HeadLookAt.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/RenderSettings.h"
#include "game/Paused.h"
#include "game/SettingsKeys.h"
#include "game/Show.h"
#include "interaction/PickRay.h"
#include "player/Collaborators.h"
#include "player/CrouchHolder.h"
#include "player/FallingHolder.h"
#include "player/MobileFPS.h"
#include "player/ScreenEffects.h"

namespace orv {

namespace {

// both implies any, so a reader of the pair must test both first, as rewardFor does.
struct Enemies {
    bool any, both;
};

// A grandpa value of 2 counts as both enemies whatever orvella holds: orvella 0 with grandpa 2
// gives any and both, while orvella 0 with grandpa 1 gives any alone.
Enemies enemiesOn(SettingsStore& s) {
    const int orvella = s.readInt(keys::Orvella), grandpa = s.readInt(keys::Grandpa);
    return {orvella == 1 || grandpa == 1 || grandpa == 2, (orvella == 1 && grandpa == 1) || grandpa == 2};
}

// The coins an escape pays, by difficulty: with both enemies, with one, with none.
float rewardFor(int diff, Enemies on) {
    // Rows are difficulties 0 to 4, columns both, one and no enemy. Difficulty 3 with one enemy
    // pays 5; difficulty 4 with none pays 0.
    static const float table[5][3] = {{2, 2, 1}, {3, 3, 1.5f}, {4, 4, 2}, {6.5f, 5, 0}, {8.5f, 7, 0}};
    // Keeps the row index inside the table; the 0 returned makes EscapeCoinsEarn leave the coins
    // alone.
    if (diff < 0 || diff > 4) return 0;
    return table[diff][on.both ? 0 : on.any ? 1 : 2];
}

void setEnabledOf(SceneObject* o, std::string_view type, bool enabled) {
    if (Component* c = collab::find(o, type)) c->setEnabled(enabled);
}

}  // namespace

void Escapes::start() {
    if (RobotParent && PosSpawn) RobotParent->setPosition(PosSpawn->position());
    setShown(ChestDoor, false);
}

// Adds to the stored total and saves at once. The once-only check is in begin, not here, so a
// direct call through the reflected op pays again each time.
void Escapes::EscapeCoinsEarn() {
    SettingsStore& s = world().settings();
    const float reward = rewardFor(s.readInt(keys::Diff), enemiesOn(s));
    if (reward <= 0) return;
    s.writeFloat(keys::Coins, s.readFloat(keys::Coins) + reward);
    s.save();
}

// An escape is final: a second route asked for afterwards does nothing.
bool Escapes::begin(Route route) {
    if (escaped_) return false;
    // Set before the freeze, so a route asked for while freezePlayer runs is already refused.
    // Nothing here sets it back to false.
    escaped_ = true;
    freezePlayer(route);
    return true;
}

// Every route starts so: no pause, no enemy sounds, no chase music, the
// player still and the controls gone, and the reward paid.
void Escapes::freezePlayer(Route route) {
    if (PauseLogic) PauseLogic->setEnabled(false);
    if (route == Route::Pipe) freezeMom();
    setShown(OrvellaS, false);
    setShown(GrandpaS, false);
    if (BGManager* music = BG.get()) {
        // The car hides the chase music object itself; the other routes lower the hunting flags
        // instead, and the mom's flag only for the pipe, where she has just been frozen.
        if (route == Route::Car) {
            setShown(music->ChaseNormal, false);
        } else {
            music->OrvellaHunting = false;
            if (route == Route::Pipe) music->MomHunting = false;
        }
        setShown(music->HouseMusic, false);
        setShown(music->CellarMusic, false);
    }
    if (SceneObject* player = MobileFPS_.get()) {
        if (auto* crouch = player->get<CrouchHolder>()) crouch->setEnabled(false);
        if (auto* fall = player->get<FallingHolder>()) fall->setEnabled(false);
        if (auto* fps = player->get<MobileFPS>()) fps->AbleToMove = fps->isAllowedToMove = false;
    }
    if (Ray_) Ray_->setEnabled(false);
    for (const Ref<SceneObject>* o : {&SpaceT, &HandHold, &MasterK, &UIElem, &Texts}) setShown(*o, false);
    // The pause button shows while its manager is on (ManageMobile); the
    // hiding places' buttons are on a canvas of their own.
    if (PauseLogic) PauseLogic->object().setActive(false);
    if (SceneObject* hiding = scene().find("HidingControls")) hiding->setActive(false);
    // The pipe brings its own music, switched on after the house and cellar music have gone off.
    if (route == Route::Pipe) setShown(SpiderCellarMusic, true);
    EscapeCoinsEarn();
}

// The mom spider stands in the pipe's closing scene, looking at the player.
void Escapes::freezeMom() {
    SceneObject* mom = MomSpider.get();
    if (!mom) return;
    setEnabledOf(mom, "MomAlign", false);
    // Her eyes sit at her head, a child of hers; her shriek stops with them.
    if (auto* eyes = mom->getInChildren<Eyes_MomSpider>(true)) {
        setShown(eyes->ScreamSee, false);
        eyes->setEnabled(false);
    }
    setEnabledOf(mom, "AI_MomSpider", false);
    // The agent goes off before she is placed, or it could steer her away from the new position.
    if (auto* agent = mom->get<NavMeshAgent>()) agent->setEnabled(false);
    if (MomNewPos) mom->setPositionAndRotation(MomNewPos->position(), MomNewPos->rotation());
    if (auto* look = BoneControllerMom ? BoneControllerMom->get<HeadLookAt>() : nullptr) {
        // The target is given first, so the look-at never runs enabled with an old one.
        look->target = PlayerTarget;
        look->setEnabled(true);
    }
    // The identity rotation drops any turn the body had of its own, leaving it aligned with its
    // parent.
    if (MomBodyRSpider) MomBodyRSpider->setLocalRotation(quat(1, 0, 0, 0));
    if (MomAnim) MomAnim->crossFade("idle_5");
}

void Escapes::EscapeDoor() {
    if (!begin(Route::Door)) return;
    if (Black) Black->crossFadeAlpha(1, 0.1f, false);
    startSequence(LoadEndScene());
    // Runs straight after the sequence is started, so the results are saved well before the
    // five-second wait ends and the scene changes.
    record(Route::Door);
}

void Escapes::EscapeCar() {
    if (!begin(Route::Car)) return;
    setShown(CamPlayerCar, false);
    SettingsStore& s = world().settings();
    // Both grandpa values that put him in the house add his run to the cut scene, with or without
    // Orvella.
    const int grandpa = s.readInt(keys::Grandpa);
    if (grandpa == 1 || grandpa == 2) setShown(GrandpaCarCutsceneRun, true);
    // Without an enemy the cut scene is filmed from where nobody waits.
    setShown(enemiesOn(s).any ? CamOrvella : CamNoOrvella, true);
    startSequence(CarSequence());
    record(Route::Car);
}

void Escapes::EscapeCellar() {
    if (!begin(Route::Pipe)) return;
    if (ScreenEffects_) ScreenEffects_->NormalSee = false;
    if (Black) Black->crossFadeAlpha(1, 0.4f, false);
    startSequence(CellarSequence());
    record(Route::Pipe);
}

void Escapes::EscapeRobo() {
    if (!begin(Route::Robot)) return;
    if (ScreenEffects_) ScreenEffects_->NormalSee = false;
    if (Black) Black->crossFadeAlpha(1, 0.4f, false);
    startSequence(RobotSequence());
    // Runs beside RobotSequence: the figures are placed after 8 seconds, well before the closing
    // fade at 1.3 + 16 = 17.3 seconds.
    startSequence(RobotGrandparents());
    record(Route::Robot);
}

Sequence Escapes::LoadEndScene() {
    co_await wait(5);
    world().loadScene("EndScene");
}

// The closing display, then the menu.
Sequence Escapes::TheEnd() {
    // The callers have just begun a fade of one or two seconds; this wait lets it finish before
    // the text appears. From here to the menu takes 3 + 4 + 2 = 9 seconds.
    co_await wait(3);
    setShown(TheEndT, true);
    co_await wait(4);
    setShown(TheEndT, false);
    co_await wait(2);
    world().loadScene("Menu");
}

Sequence Escapes::CarSequence() {
    // The fade begins at 8.5 seconds, so the menu loads about 17.5 seconds after the escape.
    co_await wait(8.5);
    if (Black) Black->crossFadeAlpha(1, 2, false);
    startSequence(TheEnd());
}

Sequence Escapes::CellarSequence() {
    // Longer than the 0.4-second fade to black, so the swap from the player to the cellar camera
    // happens unseen.
    co_await wait(1.3);
    setShown(MobileFPS_, false);
    if (Black) Black->crossFadeAlpha(0, 1.5f, false);
    if (Animation* cam = CellarCam.get()) {
        cam->object().setActive(true);
        // Clip and figure go together: Orvella is shown only with the camera move made for her.
        if (world().settings().readInt(keys::Orvella) == 1) {
            cam->play("escapeSceneCam");
            setShown(OrvellaInCave, true);
        } else {
            cam->play("escapeSceneCamNoOrvella");
        }
    }
    // Counted from the start of the fade-in, so the scene has 13 seconds, the first 1.5 of them
    // brightening.
    co_await wait(13);
    if (Black) Black->crossFadeAlpha(1, 2, false);
    startSequence(TheEnd());
}

Sequence Escapes::RobotSequence() {
    co_await wait(1.3);
    // Started while the screen is still black, so the robot is already moving when the picture
    // returns.
    if (RoboAnim) RoboAnim->play("EscapeRobot");
    setShown(MobileFPS_, false);
    setShown(SoundAttic, false);
    if (Black) Black->crossFadeAlpha(0, 1.5f, false);
    co_await wait(16);
    if (Black) Black->crossFadeAlpha(1, 1, false);
    startSequence(TheEnd());
}

// Orvella (and Grandpa, whose AI joins this when he is in the house) stand
// by the robot to see the player go.
Sequence Escapes::RobotGrandparents() {
    co_await wait(8);
    if (world().settings().readInt(keys::Orvella) == 1) {
        // Cleared before she is stood up, so the controller no longer counts her as killed when
        // she appears.
        if (EC) EC->OrvellaKilled = false;
        standInTheEnd(Orvella, OrvellaS, PosOrvellaEnd);
    }
}

// Turns a live enemy into a posed figure: its own AI component supplies the parts to switch off
// and the clip to play. Without that component nothing happens, not even the sounds.
void Escapes::standInTheEnd(const Ref<SceneObject>& enemy, const Ref<SceneObject>& sounds, const Ref<SceneObject>& at) {
    SceneObject* o = enemy.get();
    auto* ai = o ? o->get<AI_Orvella>() : nullptr;
    if (!ai) return;
    // freezePlayer hid these sounds at the start of the escape; they return with the figure.
    setShown(sounds, true);
    o->setActive(true);
    if (ai->Agent) ai->Agent->setEnabled(false);
    if (ai->EnemyVision) ai->EnemyVision->setEnabled(false);
    if (ai->BC) ai->BC->setEnabled(false);
    setShown(ai->EyeLock, false);
    if (ai->Anim && ai->Search) ai->Anim->crossFade(ai->Search->name);
    ai->setEnabled(false);
    // Placed last, once the agent and AI are off and can no longer move the figure.
    if (at) o->setPositionAndRotation(at->position(), at->rotation());
}

// Writes the achievement keys for the current difficulty; 0 to 2 earn none. Keys are only ever set
// to 1 here, so a weaker later run takes nothing away.
void Escapes::record(Route route) {
    SettingsStore& s = world().settings();
    const int diff = s.readInt(keys::Diff);
    const int orvella = s.readInt(keys::Orvella), grandpa = s.readInt(keys::Grandpa);
    // Orvella's own setting must be 1 here, whereas grandpa may be 1 or 2.
    const bool bothOn = orvella == 1 && (grandpa == 1 || grandpa == 2);
    if (diff == 3) {
        // Indexed by the Route value, so the order must match the enum: Route::Pipe is 2 and gives
        // "EX_Pipe". Adding or moving a route means changing both.
        static const char* const routeKeys[] = {"EX_Door", "EX_Car", "EX_Pipe", "EX_Robo"};
        s.writeInt(routeKeys[int(route)], 1);
        if (bothOn) s.writeInt("EX_Both", 1);
        if (!SeenOnce) s.writeInt("Unseen", 1);
        if (!UsedWPOnce) s.writeInt("NoWP", 1);
    }
    if (diff == 4) {
        if (!DiedOnce) s.writeInt("NoDie", 1);
        if (bothOn) s.writeInt("IM_Both", 1);
    }
    s.save();
    ElimBody();
    if (route == Route::Car || route == Route::Robot) RenderSettings::of(scene()).fog = false;
}

// Each name is looked up once, so a call removes at most one object of each.
void Escapes::ElimBody() {
    setShown(BloodScreens, false);
    for (const char* name : {"OrvellaFreezeDoll(Clone)", "GrandpaFreezeDoll(Clone)", "Shotgun(Clone)",
                             "OrvellaRagdoll(Clone)", "GranpaRagdoll(Clone)"})
        if (SceneObject* o = scene().find(name)) scene().destroy(o);
}

// These strings are the names by which fields are filled and ops called, so renaming one breaks
// whatever refers to it. escaped_ is not listed.
void Escapes::reflect(Reflector<Escapes>& r) {
    using E = Escapes;
    r.field("DiedOnce", &E::DiedOnce).field("UsedWPOnce", &E::UsedWPOnce).field("SeenOnce", &E::SeenOnce);
    r.field("MobileFPS_", &E::MobileFPS_).field("Ray_", &E::Ray_).field("PauseLogic", &E::PauseLogic);
    r.field("Black", &E::Black).field("SpaceT", &E::SpaceT).field("HandHold", &E::HandHold);
    r.field("MasterK", &E::MasterK).field("UIElem", &E::UIElem).field("Texts", &E::Texts);
    r.field("TheEndT", &E::TheEndT).field("BloodScreens", &E::BloodScreens).field("ScreenEffects_", &E::ScreenEffects_);
    r.field("BG", &E::BG).field("OrvellaS", &E::OrvellaS).field("GrandpaS", &E::GrandpaS);
    r.field("SpiderCellarMusic", &E::SpiderCellarMusic).field("SoundAttic", &E::SoundAttic);
    r.field("RobotParent", &E::RobotParent).field("PosSpawn", &E::PosSpawn).field("ChestDoor", &E::ChestDoor);
    r.field("RoboAnim", &E::RoboAnim).field("EC", &E::EC).field("Orvella", &E::Orvella).field("Grandpa", &E::Grandpa);
    r.field("PosOrvellaEnd", &E::PosOrvellaEnd).field("PosGrandpaEnd", &E::PosGrandpaEnd);
    r.field("MomSpider", &E::MomSpider).field("MomAnim", &E::MomAnim).field("BoneControllerMom", &E::BoneControllerMom);
    r.field("PlayerTarget", &E::PlayerTarget).field("MomNewPos", &E::MomNewPos);
    r.field("MomBodyRSpider", &E::MomBodyRSpider).field("CellarCam", &E::CellarCam);
    r.field("OrvellaInCave", &E::OrvellaInCave).field("CamOrvella", &E::CamOrvella);
    r.field("CamNoOrvella", &E::CamNoOrvella).field("CamPlayerCar", &E::CamPlayerCar);
    r.field("GrandpaCarCutsceneRun", &E::GrandpaCarCutsceneRun);
    r.op("EscapeDoor", &E::EscapeDoor).op("EscapeCar", &E::EscapeCar).op("EscapeCellar", &E::EscapeCellar);
    r.op("EscapeRobo", &E::EscapeRobo).op("EscapeCoinsEarn", &E::EscapeCoinsEarn).op("ElimBody", &E::ElimBody);
}
ORV_COMPONENT(Escapes);

}  // namespace orv
