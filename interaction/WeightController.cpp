/*
 * Keeps a target weight, MaxWeight, and a shown weight that moves towards it. Trigger events look
 * up the collider's tag in a table and change the target, guarded by one flag per kind; update
 * then moves Weight, refreshes text and lamp, and opens the hatch. Flags, hooks, table rows and
 * registration all expand from one macro list, so a new kind is added there alone.
 */
#include "interaction/WeightController.h"

#include <cmath>
#include <cstdio>
#include <string_view>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"

namespace orv {

namespace {

// The member pointers let one constant table serve every scale: the loops below apply them to
// whichever instance received the event.
struct WeightKind {
    std::string_view tag;
    float kg;
    bool WeightController::*flag;
    void (WeightController::*hook)();
};

const WeightKind weightKinds[] = {
#define ORV_WEIGHT_ROW(tag, kg, flag, hook) {tag, kg, &WeightController::flag, &WeightController::hook},
    ORV_WEIGHT_KINDS(ORV_WEIGHT_ROW)
#undef ORV_WEIGHT_ROW
};

const vec4 green{0, 1, 0, 1}, red{1, 0, 0, 1};

}  // namespace

void WeightController::start() {
    // The lamp's colour is this scale's own: a shared material would light every lamp made of it.
    if (MeshRenderer* lamp = Lamp.get(); lamp && lamp->material)
        lamp->material = std::make_shared<Material>(*lamp->material);
    // Drawing here shows the starting weight, which update would leave out because it sees no
    // difference from previousWeight.
    previousWeight = Weight;
    showWeight();
}

void WeightController::update() {
    if (!StillIntact) return;
    // The shown weight settles on the real one. Stepping past it and back
    // every frame would leave the lamp flickering at exactly the unlock weight.
    const float step = WeightFade * time().deltaTime;
    // At 2.5 a second and a 0.02 s frame the step is 0.05, so from 1.98 towards 2 the weight lands
    // on 2, not 2.03.
    if (Weight < MaxWeight) Weight = std::min(Weight + step, MaxWeight);
    else if (Weight > MaxWeight) Weight = std::max(Weight - step, MaxWeight);

    // previousWeight moves only when the text is written, so steps smaller than 0.01 add up until
    // they count.
    if (std::abs(Weight - previousWeight) > 0.01f) {
        showWeight();
        previousWeight = Weight;
    }
    // The lamp follows the weight both ways, but IfOpen latches: dropping below the unlock weight
    // turns the lamp red, and reaching it again does not replay the hatch's clip.
    if (Weight >= WeightUnlock) {
        light(green);
        if (!IfOpen) {
            IfOpen = true;
            if (OpenDoor) OpenDoor->play("OpenItemLucka");
        }
    } else {
        light(red);
    }
}

void WeightController::onTriggerEnter(Collider& other) {
    if (!StillIntact) return;
    const std::string& tag = other.object().tag();
    for (const WeightKind& k : weightKinds)
        if (tag == k.tag && !(this->*k.flag)) add(this->*k.flag, k.kg);
}

void WeightController::onTriggerExit(Collider& other) {
    if (!StillIntact) return;
    const std::string& tag = other.object().tag();
    // Leaving the plate goes through the same hook as a pick-up, so whichever comes first clears
    // the flag and the other finds nothing to take off.
    for (const WeightKind& k : weightKinds)
        if (tag == k.tag && this->*k.flag) (this->*k.hook)();
}

void WeightController::add(bool& flag, float kg) {
    flag = true;
    MaxWeight += kg;
    if (AS && AddedWeight) AS->playOneShot(AddedWeight);
}

void WeightController::remove(bool& flag, float kg) {
    // Hooks can be called for a kind that is not on the plate; without this test MaxWeight would
    // fall below the sum of the flagged kinds.
    if (!flag) return;
    flag = false;
    MaxWeight -= kg;
    if (AS && RemovedWeight) AS->playOneShot(RemovedWeight);
}

#define ORV_WEIGHT_HOOK_DEF(tag, kg, flag, hook) \
    void WeightController::hook() { remove(flag, kg); }
// Defines one hook for each kind; RevCC, for example, becomes remove(chaincutter, 2.7f).
ORV_WEIGHT_KINDS(ORV_WEIGHT_HOOK_DEF)
#undef ORV_WEIGHT_HOOK_DEF

void WeightController::showWeight() {
    if (!TextKG) return;
    char shown[32];
    std::snprintf(shown, sizeof shown, "%.1f KG", double(Weight));
    TextKG->text = shown;
}

void WeightController::light(vec4 colour) {
    if (MeshRenderer* lamp = Lamp.get(); lamp && lamp->material) lamp->material->color = colour;
}

void WeightController::reflect(Reflector<WeightController>& r) {
    r.field("MaxWeight", &WeightController::MaxWeight).field("Weight", &WeightController::Weight);
    r.field("WeightFade", &WeightController::WeightFade).field("WeightUnlock", &WeightController::WeightUnlock);
    r.field("previousWeight", &WeightController::previousWeight).field("TextKG", &WeightController::TextKG);
    r.field("Lamp", &WeightController::Lamp).field("AS", &WeightController::AS);
    r.field("AddedWeight", &WeightController::AddedWeight).field("RemovedWeight", &WeightController::RemovedWeight);
    r.field("OpenDoor", &WeightController::OpenDoor).field("StillIntact", &WeightController::StillIntact);
    r.field("IfOpen", &WeightController::IfOpen);
#define ORV_WEIGHT_REFLECT(tag, kg, flag, hook) \
    r.field(#flag, &WeightController::flag);    \
    r.op(#hook, &WeightController::hook);
    // Registers each flag and hook under its own identifier, so renaming one in the list also
    // changes the name it is reached by.
    ORV_WEIGHT_KINDS(ORV_WEIGHT_REFLECT)
#undef ORV_WEIGHT_REFLECT
}

ORV_COMPONENT(WeightController);

}  // namespace orv
