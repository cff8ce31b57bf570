/*
 * Builds the ending's tableau in start from three stored settings, then leaves the timing to the
 * Ending sequence. One setting decides whether Grandpa appears and what he holds; the other two
 * choose between the three versions of Orvella. The order within start matters, because the teddy
 * case takes back some of what was shown before it.
 */
#include "escapes/DoorEnd.h"

#include "engine/core/World.h"
#include "game/SettingsKeys.h"
#include "game/Show.h"

namespace orv {

void DoorEnd::start() {
    if (MHair) MHair->color = vec4(0, 0, 0, 0.3882353f);
    if (MVelmira) MVelmira->color = vec4(0.6226415f, 0.6226415f, 0.6226415f, 1);
    if (Black) Black->crossFadeAlpha(0, 1, false);

    SettingsStore& s = world().settings();
    const int grandpa = s.readInt(keys::Grandpa);
    const bool orvella = s.readInt(keys::Orvella) == 1, teddied = s.readInt("Teddied") == 1;
    if (grandpa == 1) setShown(Cane, true);
    if (grandpa == 2) setShown(Shotgun, true);
    // Any other value leaves him out, along with both props.
    if (grandpa == 1 || grandpa == 2) setShown(Grandpa, true);

    if (!orvella) {
        if (teddied) setShown(TeddyGround, true);
        setShown(OrvellaPractice, true);
    } else if (teddied) {
        // The teddy came home: the old couple celebrate, filmed close.
        setShown(OrvellaTeddy, true);
        setShown(TeddyHeld, true);
        setShown(Cam2, true);
        setShown(Cam1, false);
        // Takes back the prop shown above, so this has to run after it.
        setShown(Shotgun, false);
        setShown(Cane, false);
        if (GrandpaAnim) GrandpaAnim->play("dancing");
        if (grandpa == 1 || grandpa == 2) {
            // With Grandpa there, his teddy replaces the one switched on above, so the two are not
            // shown together.
            setShown(TeddyHeld, false);
            setShown(TeddyGrandpa, true);
        }
    } else {
        setShown(OrvellaNormal, true);
    }
    startSequence(Ending());
}

Sequence DoorEnd::Ending() {
    // The camera moves at 10 seconds and the fade starts at 12. It takes 0.4 of the last 3
    // seconds, so the screen stays black for about 2.6 before the menu loads at 15.
    co_await wait(10);
    if (Move) Move->play("OrvellaMoveCamera");
    if (OrvellaAnim) OrvellaAnim->play("idle_3");
    co_await wait(2);
    if (Black) Black->crossFadeAlpha(1, 0.4f, false);
    co_await wait(3);
    world().loadScene("Menu");
}

void DoorEnd::reflect(Reflector<DoorEnd>& r) {
    using D = DoorEnd;
    r.field("Black", &D::Black).field("OrvellaNormal", &D::OrvellaNormal).field("OrvellaTeddy", &D::OrvellaTeddy);
    r.field("OrvellaPractice", &D::OrvellaPractice).field("Grandpa", &D::Grandpa);
    r.field("TeddyGrandpa", &D::TeddyGrandpa).field("TeddyGround", &D::TeddyGround).field("TeddyHeld", &D::TeddyHeld);
    r.field("Shotgun", &D::Shotgun).field("Cane", &D::Cane).field("NM", &D::NM);
    r.field("Cam1", &D::Cam1).field("Cam2", &D::Cam2);
    r.field("GrandpaAnim", &D::GrandpaAnim).field("Move", &D::Move).field("OrvellaAnim", &D::OrvellaAnim);
    r.field("MVelmira", &D::MVelmira).field("MHair", &D::MHair);
}
ORV_COMPONENT(DoorEnd);

}  // namespace orv
