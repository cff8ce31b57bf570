/*
 * Turns trigger contacts into a record of which enemy is inside, and works out from it who is in
 * deadly steam. Stay and exit both go through setInside, which also tells the enemy's AI; update
 * then combines the record with the bar and the heater.
 */
#include "enemies/SaunaDeath.h"

#include "enemies/AI_Orvella.h"
#include "enemies/EnemyController.h"
#include "enemies/Sauna.h"
#include "engine/physics/Collider.h"
#include "player/Collaborators.h"

namespace orv {

void SaunaDeath::start() {
    if (EnemyController* ec = Orvella ? nullptr : findEnemyController(scene()))
        if (SceneObject* orvella = ec->Orvella.get()) Orvella = orvella->get<AI_Orvella>();
    if (!Grandpa) Grandpa = collab::holderOf(scene(), "AI_Grandpa");
}

void SaunaDeath::update() {
    const orv::Sauna* sauna = Sauna.get();
    // Worked out afresh each frame, so removing the bar or switching the heater off ends the
    // danger at the next update. With no sauna linked, nobody is in danger.
    bool deadly = sauna && sauna->PutHandle && sauna->SwitchOn;
    OrvellaPresence = deadly && OrvellaIn;
    GrandpaPresence = deadly && GrandpaIn;
}

void SaunaDeath::onTriggerStay(Collider& other) { setInside(other, true); }
void SaunaDeath::onTriggerExit(Collider& other) { setInside(other, false); }

void SaunaDeath::setInside(const Collider& enemy, bool inside) {
    const SceneObject& o = enemy.object();
    if (o.compareTag("orvella")) {
        OrvellaIn = inside;
        // OrvellaIn is set even when no AI is linked, so the deadly flag does not depend on this
        // reference.
        if (AI_Orvella* ai = Orvella.get()) ai->IsInSauna = inside;
    } else if (o.compareTag("granpa")) {
        GrandpaIn = inside;
        // The field is reached by type and field name, so both strings must match Grandpa's AI.
        collab::write(Grandpa.get(), "AI_Grandpa", "IsInSauna", inside);
    }
}

void SaunaDeath::reflect(Reflector<SaunaDeath>& r) {
    r.field("Orvella", &SaunaDeath::Orvella).field("Grandpa", &SaunaDeath::Grandpa);
    r.field("OrvellaIn", &SaunaDeath::OrvellaIn).field("GrandpaIn", &SaunaDeath::GrandpaIn);
    r.field("OrvellaPresence", &SaunaDeath::OrvellaPresence).field("GrandpaPresence", &SaunaDeath::GrandpaPresence);
    r.field("Sauna", &SaunaDeath::Sauna);
}
ORV_COMPONENT(SaunaDeath);

}  // namespace orv
