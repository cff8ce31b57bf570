/*
 * Records the pose of the listed props at start and moves them back on CleanUp, stopping their
 * bodies and resetting their noise and fall state. The macro list ORV_FURNITURE_PROPS generates
 * the fields, the recording and the registration. CleanUp has a list of its own, as it also says
 * what to re-arm, so start must have run before it.
 */
#include "game/Furniture.h"

#include "enemies/SoundTrigger.h"
#include "engine/physics/Rigidbody.h"
#include "player/TriggerFall.h"

namespace orv {

namespace {

// What CleanUp re-arms on a prop besides its pose.
enum Rearm { Noise = 1, Falling = 2 };

// An unset prop leaves the pose at its defaults; putBack skips unset props in the same way.
void record(const Ref<SceneObject>& prop, vec3& pos, quat& rot) {
    if (SceneObject* o = prop.get()) {
        pos = o->position();
        rot = o->rotation();
    }
}

void putBack(const Ref<SceneObject>& prop, vec3 pos, quat rot, int rearm) {
    SceneObject* o = prop.get();
    if (!o) return;
    o->setPositionAndRotation(pos, rot);
    if (auto* body = o->get<Rigidbody>()) {
        // Without this a prop still sliding or tumbling would drift off again from the restored
        // pose.
        body->setVelocity(vec3(0));
        body->setAngularVelocity(vec3(0));
    }
    // The flags are bits: Noise | Falling is 3 and passes both tests, while Falling alone is 2 and
    // fails this one.
    if (rearm & Noise)
        if (auto* noise = o->getInChildren<SoundTrigger>(true)) noise->TimesDropped = 0;
    if (rearm & Falling)
        if (auto* fall = o->get<TriggerFall>()) {
            fall->Fell = false;
            // A kinematic body ignores gravity and forces, so the prop stays up until this flag is
            // cleared.
            if (fall->Rigidbody) fall->Rigidbody->isKinematic = true;
        }
}

}  // namespace

void Furniture::start() {
#define ORV_FURNITURE_RECORD(name) record(name, StartPos##name, StartRot##name);
    ORV_FURNITURE_PROPS(ORV_FURNITURE_RECORD)
#undef ORV_FURNITURE_RECORD
}

void Furniture::CleanUp() {
#define ORV_FURNITURE_PUT(name, rearm) putBack(name, StartPos##name, StartRot##name, rearm);
    // A prop added to ORV_FURNITURE_PROPS needs a line here too, or its pose is recorded and not
    // restored.
    ORV_FURNITURE_PUT(Table1, Noise)
    ORV_FURNITURE_PUT(Table2, Noise)
    ORV_FURNITURE_PUT(Lamp1, Noise)
    ORV_FURNITURE_PUT(Lamp2, Noise)
    ORV_FURNITURE_PUT(Lamp3, Noise)
    ORV_FURNITURE_PUT(Doll, Noise)
    ORV_FURNITURE_PUT(Ped, Noise)
    ORV_FURNITURE_PUT(Box, Noise)
    ORV_FURNITURE_PUT(Chair, Noise)
    ORV_FURNITURE_PUT(CandleStick1, Noise | Falling)
    ORV_FURNITURE_PUT(CandleStick2, Noise | Falling)
    ORV_FURNITURE_PUT(CandleStick3, Noise | Falling)
    ORV_FURNITURE_PUT(Tavla1, Falling)
    ORV_FURNITURE_PUT(Tavla2, Falling)
    ORV_FURNITURE_PUT(Tavla3, Falling)
    ORV_FURNITURE_PUT(Tavla4, Falling)
    ORV_FURNITURE_PUT(Tavla5, Falling)
    ORV_FURNITURE_PUT(Tav1, Falling)
    ORV_FURNITURE_PUT(Tav2, Falling)
    ORV_FURNITURE_PUT(Tav3, Falling)
    ORV_FURNITURE_PUT(T1, Falling)
    ORV_FURNITURE_PUT(T2, Falling)
    ORV_FURNITURE_PUT(T3, Falling)
    ORV_FURNITURE_PUT(Galge, Noise | Falling)
    ORV_FURNITURE_PUT(Can, Noise | Falling)
#undef ORV_FURNITURE_PUT
}

void Furniture::reflect(Reflector<Furniture>& r) {
#define ORV_FURNITURE_REFLECT(name)         \
    r.field(#name, &Furniture::name);       \
    r.field("StartPos" #name, &Furniture::StartPos##name); \
    r.field("StartRot" #name, &Furniture::StartRot##name);
    ORV_FURNITURE_PROPS(ORV_FURNITURE_REFLECT)
#undef ORV_FURNITURE_REFLECT
    r.op("CleanUp", &Furniture::CleanUp);
}
ORV_COMPONENT(Furniture);

}  // namespace orv
