/*
 * Takes the scene back to an older state, once, by the stored version number. start picks one
 * branch: 2 hides two grids, 1 swaps the footstep clips and hides three objects, 0 makes the long
 * list of changes and has olderRounds replace the enemies' waypoints. The branches do not build on
 * one another, so a change meant for two versions has to be made in both.
 */
#include "game/VersionControl.h"

#include "enemies/AI_Orvella.h"
#include "enemies/EnemyController.h"
#include "engine/core/World.h"
#include "game/SettingsKeys.h"
#include "game/Show.h"
#include "player/Collaborators.h"
#include "player/FootStep.h"

namespace orv {

void VersionControl::start() {
    switch (world().settings().readInt(keys::CURVERSION)) {
        case 2:
            setShown(Grid17, false);
            setShown(Grid10, false);
            break;
        case 1: version17(); break;
        case 0: version10(); break;
        // Other numbers leave the scene as it was built.
        default: break;
    }
}

void VersionControl::version17() {
    if (FootStep* steps = ST.get()) {
        steps->S1 = W1;
        steps->S2 = W2;
        steps->S3 = W3;
        steps->S4 = W4;
    }
    for (Ref<SceneObject>* o : {&MomMoving, &Grid10, &SpiderHatch}) setShown(*o, false);
}

void VersionControl::version10() {
    setShown(SpiderHatch, false);
    // The remote-controlled door of later versions is an ordinary small door.
    if (SceneObject* door = Door.get()) door->setName("SmallDoor");
    for (Ref<SceneObject>* o : {&Pepper, &RemoteLock, &RemoteDel, &BloodHand}) setShown(*o, false);
    // No backyard behind this window yet: it is no longer the one to jump through.
    if (SceneObject* window = Window.get()) {
        window->setLocalEulerAngles(WindowAngles);
        // DoorRay offers a jump only for the exact name "Window", so this name takes the button
        // away.
        window->setName("WindowNoBackyard");
    }
    setShown(MomSwitch, false);
    // Orvella appears at two places, Grandpa at one.
    if (EnemyController* ec = EC.get()) {
        // The slots stay filled: 1 and 2 now hold one place, 3 and 4 another.
        ec->Pos2Orvella = ec->Pos1Orvella;
        ec->Pos4Orvella = ec->Pos3Orvella;
        // Assigned from right to left, so Pos2Grandpa is the source and keeps its value.
        ec->Pos1Grandpa = ec->Pos3Grandpa = ec->Pos4Grandpa = ec->Pos2Grandpa;
    }
    for (Ref<SceneObject>* o : {&CardBoards, &Box1, &Box2, &Plank, &Pieces}) setShown(*o, false);
    olderRounds();
    for (Ref<SceneObject>* o : {&Screw, &DoorAttic, &CodesBatterys}) setShown(*o, false);
}

void VersionControl::olderRounds() {
    // assign replaces the whole list, so an empty NavsOrvella leaves her without waypoints.
    if (AI_Orvella* ai = AI.get()) ai->Waypoints.assign(NavsOrvella.begin(), NavsOrvella.end());
    Json grandpas = Json::array();
    // This AI is written by type and field name, so its waypoints travel as JSON objects holding a
    // path under "ref". Empty entries are dropped, as they have no path to give.
    for (const Ref<SceneObject>& nav : NavsGrandpa)
        if (nav) grandpas.push_back(Json{{"ref", nav->path()}});
    collab::write(AI2.get(), "AI_Grandpa", "Waypoints", grandpas);
}

void VersionControl::reflect(Reflector<VersionControl>& r) {
    using V = VersionControl;
    r.field("Grid10", &V::Grid10).field("Grid17", &V::Grid17).field("SpiderHatch", &V::SpiderHatch);
    r.field("Pepper", &V::Pepper).field("Door", &V::Door).field("RemoteLock", &V::RemoteLock);
    r.field("RemoteDel", &V::RemoteDel).field("BloodHand", &V::BloodHand).field("Window", &V::Window);
    r.field("MomSwitch", &V::MomSwitch).field("MomMoving", &V::MomMoving).field("CardBoards", &V::CardBoards);
    r.field("Box1", &V::Box1).field("Box2", &V::Box2).field("Plank", &V::Plank).field("Pieces", &V::Pieces);
    r.field("CodesBatterys", &V::CodesBatterys).field("DoorAttic", &V::DoorAttic).field("Screw", &V::Screw);
    r.field("WindowAngles", &V::WindowAngles);
    r.field("W1", &V::W1).field("W2", &V::W2).field("W3", &V::W3).field("W4", &V::W4).field("ST", &V::ST);
    r.field("EC", &V::EC).field("AI", &V::AI).field("AI2", &V::AI2);
    r.field("NavsOrvella", &V::NavsOrvella).field("NavsGrandpa", &V::NavsGrandpa);
}
ORV_COMPONENT(VersionControl);

}  // namespace orv
