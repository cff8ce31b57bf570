/*
 * Draws a random clip from the set that fits the current floor and plays it once on FeetManager.
 * The flags are tested in the order House, Outside, Water, so the first one set wins, and with
 * none set the step is silent.
 */
#include "player/FootStep.h"

#include <vector>

#include "engine/core/World.h"

namespace orv {

void FootStep::PlaySound() {
    std::vector<std::shared_ptr<AudioClip>> clips;
    if (House) {
        // Read at each step, so a changed setting is heard from the next step on.
        bool nightmare = world().settings().readInt("Textures") == 1;
        clips = nightmare ? std::vector{W1M, W2M, W3M, W4M, W5M} : std::vector{W1, W2, W3, W4, W5};
    } else if (Outside) {
        clips = {O1, O2, O3, O4, O5};
    } else if (Water) {
        clips = {S1, S2, S3, S4};
    } else {
        return;
    }
    // The index has to stay below the size, so range must leave out its upper bound: five clips
    // give 0 to 4.
    auto clip = clips[world().random.range(0, int(clips.size()))];
    // A clip left unset still takes part in the draw; drawing it makes that step silent.
    if (FeetManager && clip) FeetManager->playOneShot(clip);
}

void FootStep::reflect(Reflector<FootStep>& r) {
    r.field("W1", &FootStep::W1).field("W2", &FootStep::W2).field("W3", &FootStep::W3);
    r.field("W4", &FootStep::W4).field("W5", &FootStep::W5);
    r.field("W1M", &FootStep::W1M).field("W2M", &FootStep::W2M).field("W3M", &FootStep::W3M);
    r.field("W4M", &FootStep::W4M).field("W5M", &FootStep::W5M);
    r.field("O1", &FootStep::O1).field("O2", &FootStep::O2).field("O3", &FootStep::O3);
    r.field("O4", &FootStep::O4).field("O5", &FootStep::O5);
    r.field("S1", &FootStep::S1).field("S2", &FootStep::S2).field("S3", &FootStep::S3).field("S4", &FootStep::S4);
    r.field("FeetManager", &FootStep::FeetManager);
    r.field("House", &FootStep::House).field("Outside", &FootStep::Outside).field("Water", &FootStep::Water);
    r.op("PlaySound", &FootStep::PlaySound);
}
ORV_COMPONENT(FootStep);

}  // namespace orv
