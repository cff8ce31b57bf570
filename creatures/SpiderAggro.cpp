/*
 * Makes the attic spider mad for as long as the player stays in the volume.
 */
#include "creatures/SpiderAggro.h"

#include "creatures/AtticSpider.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"

namespace orv {

void SpiderAggro::start() {
    if (!AtticSpider_) AtticSpider_ = scene().findComponent<AtticSpider>(true);
}

void SpiderAggro::onTriggerStay(Collider& other) {
    AtticSpider* spider = AtticSpider_.get();
    if (!spider || StopAggro || !other.object().compareTag("Player")) return;
    // Tested on every stay event, so a player already inside is noticed once the meat is done
    // with.
    if (!spider->MeatGoes && !spider->isEating) spider->GetMad();
}

void SpiderAggro::reflect(Reflector<SpiderAggro>& r) {
    r.field("AtticSpider", &SpiderAggro::AtticSpider_).field("StopAggro", &SpiderAggro::StopAggro);
}
ORV_COMPONENT(SpiderAggro);

}  // namespace orv
