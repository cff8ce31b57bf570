#include "interaction/Water.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"

namespace orv {

void Water::start() {
    if (!WaterM) WaterM = get<MeshRenderer>();
    // Each surface flows on its own, even where several share one look.
    if (MeshRenderer* r = WaterM.get(); r && r->material) r->material = std::make_shared<Material>(*r->material);
}

void Water::update() {
    // A texture repeats every whole unit: keeping the offset under 1 keeps it
    // exact however long the game runs.
    OffsetX = std::fmod(OffsetX + XSpeed * time().deltaTime, 1.0f);
    OffsetY = std::fmod(OffsetY + YSpeed * time().deltaTime, 1.0f);
    if (MeshRenderer* r = WaterM.get(); r && r->material) r->material->textureOffset = vec2(OffsetX, OffsetY);
}

void Water::onTriggerEnter(Collider& other) {
    static const int itemLayer = *layers::index("Item");
    const SceneObject& o = other.object();
    if (!WaterSplash_) return;
    if (o.layer() == itemLayer) playClipAtPoint(world(), WaterSplash_, o.position());
    if (o.name() == "HatchSpiderCellar") playClipAtPoint(world(), WaterSplash_, o.position());
}

void Water::reflect(Reflector<Water>& r) {
    r.field("XSpeed", &Water::XSpeed).field("YSpeed", &Water::YSpeed);
    r.field("OffsetX", &Water::OffsetX).field("OffsetY", &Water::OffsetY);
    r.field("WaterSplash_", &Water::WaterSplash_).field("WaterM", &Water::WaterM);
}

ORV_COMPONENT(Water);

}  // namespace orv
