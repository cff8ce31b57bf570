/*
 * Turns the ground under an enemy into the sound of its steps. update casts a ray down every frame
 * and leaves the result in CurrentGround; SoundEffectStep reads that number later to choose a clip
 * list, so a step sounds like the last ground found. InWater comes from outside and changes what a
 * floor counts as.
 */
#include "enemies/EnemyFootstep.h"

#include "engine/core/Assets.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"

namespace orv {

void EnemyFootstep::start() { InWater = false; }

void EnemyFootstep::update() {
    // Trigger volumes (areas, water fixes) are not ground.
    auto hit = Physics::raycast(world(), object().position(), vec3(0, -1, 0), RayDistance, defaultRaycastLayers(),
                                QueryTriggers::Ignore);
    // With nothing in reach, or a tag not matched below, CurrentGround keeps its last value.
    if (!hit) return;
    const SceneObject& ground = *hit->object;
    // InWater matters only for the floor tags: golv gives 3 with it set and 1 without, while grus
    // stays 2.
    if (ground.compareTag("grus")) CurrentGround = 2;
    else if (ground.compareTag("water")) CurrentGround = 3;
    else if (ground.compareTag("golv") || ground.compareTag("Noice")) CurrentGround = InWater ? 3 : 1;
}

void EnemyFootstep::SoundEffectStep() {
    const std::vector<std::shared_ptr<AudioClip>>* clips = CurrentGround == 1   ? &House
                                                           : CurrentGround == 2 ? &Grass
                                                           : CurrentGround == 3 ? &Water
                                                                                : nullptr;
    if (!clips || clips->empty() || !FeetSource) return;
    // A null clip in the list makes that step silent.
    if (const auto& clip = (*clips)[world().random.range(0, int(clips->size()))]) FeetSource->playOneShot(clip);
}

void EnemyFootstep::reflect(Reflector<EnemyFootstep>& r) {
    r.field("FeetSource", &EnemyFootstep::FeetSource)
        .field("House", &EnemyFootstep::House)
        .field("Grass", &EnemyFootstep::Grass)
        .field("Water", &EnemyFootstep::Water)
        .field("CurrentGround", &EnemyFootstep::CurrentGround)
        .field("RayDistance", &EnemyFootstep::RayDistance)
        .field("InWater", &EnemyFootstep::InWater);
    r.op("SoundEffectStep", &EnemyFootstep::SoundEffectStep);
}
ORV_COMPONENT(EnemyFootstep);

}  // namespace orv
