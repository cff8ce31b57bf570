/*
 * Clears the house at a game over, then plays a cut scene or goes straight to the menu.
 * GameOverCall hides and destroys what must not be seen and starts GameOver, which a frame later
 * reads the settings and hands the stored scene number to playCutScene. EndProcess starts the
 * closing sequence that leads to the menu. In between, update moves the alpha of the black image,
 * steered by AbleBlack and Fadin.
 */
#include "game/Gameovers.h"

#include "atmosphere/BGManager.h"
#include "enemies/AI_Orvella.h"
#include "enemies/Eyes_Orvella.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/RenderSettings.h"
#include "game/SettingsKeys.h"
#include "game/Show.h"

namespace orv {

namespace {

// The music zone each cut scene sounds like.
enum class Zone { None, House, Attic };

}  // namespace

void Gameovers::GameOverCall() {
    for (const char* name : {"OrvellaFreezeDoll(Clone)", "GrandpaFreezeDoll(Clone)", "Shotgun(Clone)",
                             "OrvellaRagdoll(Clone)", "GranpaRagdoll(Clone)"})
        if (SceneObject* o = scene().find(name)) scene().destroy(o);
    // Hidden for whichever scene follows; stillOrvellaOnStairs shows her again for the first one.
    setShown(OrvellaThere, false);
    setShown(Granpa, false);
    setShown(OldB, false);
    setShown(Black, true);
    setShown(BG, false);
    // From here update drives the black image; before this it returns at once.
    AbleBlack = true;
    startSequence(GameOver());
    RenderSettings::of(scene()).fog = false;
}

Sequence Gameovers::GameOver() {
    // The rest waits a frame, after GameOverCall has finished its hiding and destroying.
    co_await nextFrame();
    SettingsStore& s = world().settings();
    const int diff = s.readInt(keys::Diff);
    // Only with Orvella off and a difficulty other than 3 or 4 is the cut scene skipped.
    // Difficulty 3 with a stored Orvella of 0 still plays one.
    if (s.readInt(keys::Orvella) != 1 && diff != 3 && diff != 4) {
        world().loadScene("Menu");
        co_return;
    }
    playCutScene(s.readInt(keys::GameOverWhich));
    if (SceneObject* ragdoll = scene().find("P_R_D(Clone)")) scene().destroy(ragdoll);
}

// 0 to 3 are the house scenes in turn; 4 is the robot's with the extra content
// and otherwise the first scene again. Any other stored value plays the first.
void Gameovers::playCutScene(int which) {
    SettingsStore& s = world().settings();
    const bool robot = which == 4 && s.readInt(keys::Extras) == 1;
    Zone zone = Zone::None;
    // The successor of the first scene. A stored 4 without the extra content plays the first scene
    // and stores 1, not 0, so the first scene does not come twice running.
    int next = 1;
    switch (which) {
        case 1:
            setShown(Scene2, true);
            next = 2;
            break;
        case 2:
            setShown(Sensors, false);
            if (Car && CarRepos) Car->setPosition(CarRepos->position());
            setShown(Scene3, true);
            zone = Zone::House;
            next = 3;
            break;
        case 3:
            setShown(Scene4, true);
            next = 4;
            break;
        default:
            if (robot) {
                if (Animation* robo = RoboAnim.get()) robo->play("GameOverRobot");
                zone = Zone::Attic;
                next = 0;
            } else {
                stillOrvellaOnStairs();
                setShown(Scene1, true);
            }
    }
    // With the extra content the stored number runs 0, 1, 2, 3, 4 and back to 0; without it, 4 is
    // followed by 1.
    s.writeInt(keys::GameOverWhich, next);

    // Scenes that leave the zone at None clear both zone flags, and the hunting flags go off in
    // any case, so no chase state carries over into the scene.
    if (BGManager* music = BGN ? BGN->get<BGManager>() : nullptr) {
        music->InHouse = zone == Zone::House;
        music->InAttic = zone == Zone::Attic;
        music->InOutside = music->InCellar = music->OrvellaHunting = music->MomHunting = false;
        setShown(music->CellarMusic, false);
    }
}

// Orvella stands still on the stairs, the small door wide open behind her.
void Gameovers::stillOrvellaOnStairs() {
    if (SceneObject* orvella = OrvellaThere.get()) {
        orvella->setActive(true);
        // Eyes, agent and AI are switched off so that she keeps the pose and place given here
        // instead of acting on her own.
        if (auto* eyes = orvella->getInChildren<Eyes_Orvella>(true)) eyes->setEnabled(false);
        if (auto* agent = orvella->get<NavMeshAgent>()) agent->setEnabled(false);
        if (auto* ai = orvella->get<AI_Orvella>()) {
            if (Animation* anim = ai->Anim.get(); anim && ai->Idle) {
                const std::string idle(ai->Idle->stateName());
                // The idle clip is added only if the animation lacks a state of that name; play
                // needs the state to exist.
                if (!anim->state(idle)) anim->addClip(ai->Idle);
                anim->play(idle);
            }
            ai->setEnabled(false);
        }
        // Placed after the agent is disabled, so that navigation does not compete for her
        // position.
        if (SceneObject* at = PosOrvellaStairs.get()) orvella->setPositionAndRotation(at->position(), at->rotation());
    }
    if (Animation* door = Door.get())
        if (AnimationState* open = door->state("SmallDoorOpen_0")) {
            // Ten times the speed: a clip of one second is over in 0.1, so the door looks open
            // from the start.
            open->speed = 10;
            door->play("SmallDoorOpen_0");
        }
}

void Gameovers::EndProcess() { startSequence(Closing()); }

// Counted from the call, the text appears at 2 seconds, starts to fade at 6, is gone at 7.5, and
// the menu loads at 9.5.
Sequence Gameovers::Closing() {
    co_await wait(2);
    setShown(TextEnd, true);
    co_await wait(4);
    if (Graphic* text = TextEnd ? TextEnd->get<Graphic>() : nullptr) text->crossFadeAlpha(0, 1.5f, false);
    co_await wait(3.5);
    world().loadScene("Menu");
}

// The colour shown is the alpha of the frame before.
void Gameovers::update() {
    if (!AbleBlack) return;
    if (Image* black = Black.get()) black->color = BlackColor;
    // Scaled by the frame time, so the fade does not depend on the frame rate. With the default
    // speeds a frame of 0.02 s takes 0.04 off the alpha or adds 0.03; a full fade lasts 0.5 s out
    // and about 0.67 s in. The clamp holds it between 0 and 1.
    BlackColor.w = math::clamp01(BlackColor.w + (Fadin ? -Speed : Speed2) * time().deltaTime);
}

void Gameovers::reflect(Reflector<Gameovers>& r) {
    r.field("Scene1", &Gameovers::Scene1)
        .field("Scene2", &Gameovers::Scene2)
        .field("Scene3", &Gameovers::Scene3)
        .field("Scene4", &Gameovers::Scene4)
        .field("RoboAnim", &Gameovers::RoboAnim)
        .field("Sensors", &Gameovers::Sensors)
        .field("Car", &Gameovers::Car)
        .field("CarRepos", &Gameovers::CarRepos)
        .field("Door", &Gameovers::Door)
        .field("OrvellaThere", &Gameovers::OrvellaThere)
        .field("Granpa", &Gameovers::Granpa)
        .field("PosOrvellaStairs", &Gameovers::PosOrvellaStairs)
        .field("BG", &Gameovers::BG)
        .field("OldB", &Gameovers::OldB)
        .field("BGN", &Gameovers::BGN)
        .field("Black", &Gameovers::Black)
        .field("BlackColor", &Gameovers::BlackColor)
        .field("AbleBlack", &Gameovers::AbleBlack)
        .field("Fadin", &Gameovers::Fadin)
        .field("Speed", &Gameovers::Speed)
        .field("Speed2", &Gameovers::Speed2)
        .field("TextEnd", &Gameovers::TextEnd);
    r.op("GameOverCall", &Gameovers::GameOverCall).op("EndProcess", &Gameovers::EndProcess);
}

ORV_COMPONENT(Gameovers);

}  // namespace orv
