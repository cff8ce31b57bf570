/*
 * Paints a lamp red at start, then green when ZapIT is called, which also shows the spark; nothing
 * here turns it back.
 */
#include "interaction/ChargeBulb.h"

#include "game/Show.h"
#include "interaction/Lamp.h"

namespace orv {

void ChargeBulb::start() { paintLamp(Lamp.get(), vec4(1, 0, 0, 1)); }

void ChargeBulb::ZapIT() {
    setShown(Zap, true);
    paintLamp(Lamp.get(), vec4(0, 1, 0, 1));
}

void ChargeBulb::reflect(Reflector<ChargeBulb>& r) {
    r.field("Zap", &ChargeBulb::Zap).field("Lamp", &ChargeBulb::Lamp);
    r.op("ZapIT", &ChargeBulb::ZapIT);
}

ORV_COMPONENT(ChargeBulb);

}  // namespace orv
