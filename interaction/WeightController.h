#pragma once
// The scale in the workshop. Items dropped or thrown onto its trigger volume
// add their weight, items that leave it (or are picked up off it) take their
// weight away again; each kind of item counts once. The display shows the
// weight in kilograms as it settles, the lamp turns green at the unlock weight,
// and the hatch "LockedLucka" opens the first time that weight is reached and
// stays open for good.
#include <memory>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/MeshRenderer.h"
#include "engine/ui/Graphic.h"

namespace orv {

// Every kind of item the scale weighs: its pick-up tag, kilograms, the flag
// that says it lies on the plate, and the hook that takes it off (which the
// interaction ray also calls when it picks that kind up).
#define ORV_WEIGHT_KINDS(X)                                                                                      \
    X("armborst", 2, Crossbow, RevCrossbow) X("avbitare", 0.5f, avbitare, RevAV) X("battery", 1, battery, RevBA) \
    X("gascan", 2, gas, RevGAS) X("birdseed", 0.5f, seed, RevSEED) X("book", 0.5f, book, RevBOOK)                 \
    X("brunnsvevpickup", 1, brunns, RevBrun) X("carbattery", 3, carbattery, RevCB)                              \
    X("chaincutter", 2.7f, chaincutter, RevCC) X("baton", 0.5f, baton, RevBATON) X("hammer", 1, hammer, RevHA)   \
    X("melon", 1.5f, mel, RevME) X("screwdriver", 1, screw, RevSC) X("shotgun", 2, shot1, RevSH1)               \
    X("Shotgun2", 2, shot2, RevSH2) X("shotgunp1", 1, p1, RevS1) X("shotgunp2", 1, p2, RevS2)                   \
    X("shotgunp3", 1, p3, RevS3) X("vas", 1, vas1, RevV1) X("vas2", 1, vas2, RevV2) X("Vas3", 1, vas3, RevV3)    \
    X("topplock", 3.5f, engine, RevEN) X("wrench", 1, wrench, RevWR) X("wheelcrank", 1, crank, RevWC)            \
    X("woodenstick", 1, stick, RevST) X("message", 1, message, RevM)

class WeightController : public Component {
public:
    float MaxWeight = 0;     // the sum of what lies on the plate
    float Weight = 0;        // what the display shows, moving towards MaxWeight
    float WeightFade = 2.5f;  // kilograms a second
    float WeightUnlock = 5;
    float previousWeight = 0;  // the weight last written to the display
    Ref<Text> TextKG;
    Ref<MeshRenderer> Lamp;
    Ref<AudioSource> AS;
    std::shared_ptr<AudioClip> AddedWeight, RemovedWeight;
    Ref<Animation> OpenDoor;  // the hatch's clip player
    bool StillIntact = true;  // a broken plate weighs, shows and opens nothing
    bool IfOpen = false;

#define ORV_WEIGHT_FLAG(tag, kg, flag, hook) bool flag = false;
    ORV_WEIGHT_KINDS(ORV_WEIGHT_FLAG)
#undef ORV_WEIGHT_FLAG

#define ORV_WEIGHT_HOOK(tag, kg, flag, hook) void hook();
    ORV_WEIGHT_KINDS(ORV_WEIGHT_HOOK)
#undef ORV_WEIGHT_HOOK

    void start() override;
    void update() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    static void reflect(Reflector<WeightController>& r);

private:
    void add(bool& flag, float kg);
    void remove(bool& flag, float kg);
    void showWeight();
    void light(vec4 colour);
};

}  // namespace orv
