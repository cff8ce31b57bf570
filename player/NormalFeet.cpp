/*
 * Picks a random step sound per call and layers it over sounds still playing.
 */
#include "player/NormalFeet.h"

#include "engine/core/World.h"

namespace orv {

void NormalFeet::PlayThem() {
    AudioSource* source = get<AudioSource>();
    if (!source || Sounds.empty()) return;
    // A null entry may be drawn; that step is then silent.
    if (auto clip = Sounds[world().random.range(0, int(Sounds.size()))]) source->playOneShot(clip);
}

void NormalFeet::reflect(Reflector<NormalFeet>& r) {
    r.field("Sounds", &NormalFeet::Sounds);
    r.op("PlayThem", &NormalFeet::PlayThem);
}
ORV_COMPONENT(NormalFeet);

}  // namespace orv
