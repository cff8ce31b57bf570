/*
 * Settles the target frame rate when the scene starts, then derives what is shown from live state
 * every frame. update() stores no result of its own: it reads the pause flag, the linked objects
 * and the player's controller afresh, so a change made elsewhere takes effect on its next run. One
 * condition drives both the touch controls and the mouse look.
 */
#include "game/ManageMobile.h"

#include "engine/core/World.h"
#include "game/FrameRate.h"
#include "game/Paused.h"
#include "game/SettingsKeys.h"
#include "game/Show.h"
#include "player/MobileFPS.h"

namespace orv {

void ManageMobile::start() {
    SettingsStore& s = world().settings();
    if (s.readInt(keys::V) == 1) {
        world().app.targetFrameRate = frameRateForScreen(world().input.screenSize(), baseResolutionWidth,
                                                         baseResolutionHeight, maxFrameRate, minFrameRate);
        return;
    }
    const int choice = s.readInt(keys::FPSCHOOSER);
    // The stored choice indexes FpsLimits, so the range test must come first; a value outside the
    // table, such as -1, leaves the target rate as it was.
    if (choice >= 0 && choice < int(keys::FpsLimits.size())) world().app.targetFrameRate = keys::FpsLimits[size_t(choice)];
}

void ManageMobile::update() {
    const bool running = !Paused::IsPaused;
    if (R) setShown(Bu, R->activeSelf());
    if (PauseShit) setShown(UIPaused, PauseShit->activeSelf() && running);
    SceneObject* player = Player.get();
    const MobileFPS* controller = player ? player->get<MobileFPS>() : nullptr;
    // A missing player or one without a MobileFPS counts as not allowed to move, which hides the
    // touch controls and stops the mouse look. The tests run left to right, so the controller is
    // read only once it is known to exist.
    const bool mayMove = player && player->activeInHierarchy() && controller && controller->isAllowedToMove;
    setShown(MobileStuff, mayMove && running);
    // On the desktop the mouse turns the view exactly while the touch look
    // would: never in a cut scene, a menu or the pause.
    world().app.mouseLook = mayMove && running;
}

void ManageMobile::reflect(Reflector<ManageMobile>& r) {
    r.field("MobileStuff", &ManageMobile::MobileStuff)
        .field("Joystick_", &ManageMobile::Joystick_)
        .field("Player", &ManageMobile::Player)
        .field("PauseShit", &ManageMobile::PauseShit)
        .field("UIPaused", &ManageMobile::UIPaused)
        .field("R", &ManageMobile::R)
        .field("Bu", &ManageMobile::Bu)
        .field("baseResolutionWidth", &ManageMobile::baseResolutionWidth)
        .field("baseResolutionHeight", &ManageMobile::baseResolutionHeight)
        .field("maxFrameRate", &ManageMobile::maxFrameRate)
        .field("minFrameRate", &ManageMobile::minFrameRate);
}

ORV_COMPONENT(ManageMobile);

}  // namespace orv
