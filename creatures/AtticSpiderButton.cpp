/*
 * A switch that works once: StopSpider sets StopAggro on the SpiderAggro, closes the hatch and has
 * the spider hidden a second later, and the same flag turns away later hits.
 */
#include "creatures/AtticSpiderButton.h"

#include "creatures/AtticSpider.h"
#include "creatures/SpiderAggro.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "game/Show.h"

namespace orv {

void AtticSpiderButton::StopSpider() {
    SpiderAggro* aggro = SpiderAggro_.get();
    const AtticSpider* spider = AtticSpider_.get();
    if (!aggro || aggro->StopAggro) return;
    // Refused without setting StopAggro, so the button can still be used after the attack.
    if (spider && (spider->IsTargetingPlayer || spider->IsKilling)) return;
    aggro->StopAggro = true;
    if (Animation* hatch = WoodPiece.get()) {
        if (AudioSource* sound = hatch->object().get<AudioSource>()) sound->play();
        hatch->play("SpiderLuckaClose");
    }
    startSequence(TakeSpiderAway());
}

Sequence AtticSpiderButton::TakeSpiderAway() {
    // Leaves the closing clip a second to run before the spider disappears.
    co_await wait(1);
    setShown(Spider, false);
}

void AtticSpiderButton::onTriggerEnter(Collider& other) {
    if (other.object().compareTag("arrow")) StopSpider();
}

void AtticSpiderButton::reflect(Reflector<AtticSpiderButton>& r) {
    using B = AtticSpiderButton;
    r.field("WoodPiece", &B::WoodPiece).field("Spider", &B::Spider);
    r.field("SpiderAggro", &B::SpiderAggro_).field("AtticSpider", &B::AtticSpider_);
    r.op("StopSpider", &B::StopSpider);
}
ORV_COMPONENT(AtticSpiderButton);

}  // namespace orv
