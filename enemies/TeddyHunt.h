#pragma once
// The teddy's curse. While the player carries Velmira's teddy the house
// enemies (and the mom spider, when she is about) are furious: their eyes
// glow red, the hunting sound fades in and they chase the player without
// ever giving up. The fury ends 5 s after the player lets go of the teddy:
// they search where they stand. A creature's death (the attic spider, the
// crow) makes one enemy furious for good (AlwaysAngry1 Orvella, AlwaysAngry2
// Grandpa), until that enemy is knocked out or the player dies.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/MeshRenderer.h"

namespace orv {

class AI_Orvella;

class TeddyHunt : public Component {
public:
    Ref<AudioSource> audioSource;  // the hunting sound, looped
    float fadeSpeed = 0.5f;        // volume a second
    bool SupposedToFade = false;   // fading in (true) or out
    bool NeedPlay = true;          // the sound starts and stops with its fades
    Ref<SceneObject> TeddyH;       // the teddy in the player's hand
    bool AlreadyHunted = false;    // a hunt is on
    float TimerGone = 0;           // seconds since the player let go of the teddy
    bool AlwaysAngry1 = false, AlwaysAngry2 = false;
    Ref<MeshRenderer> OrvellaEyeM, GrandpaEyeM;
    Ref<AI_Orvella> Orvella;
    // Grandpa's AI and the mom spider's, reached by their types' names; by
    // default the object "GranpaParent" and the scene's mom spider.
    Ref<SceneObject> Grandpa, AI_Mom;

    void StopAll();
    void StopEnding();

    void start() override;
    void update() override;

    static void reflect(Reflector<TeddyHunt>& r);

private:
    void fadeSound(float dt);
    void orvellaFurious();
    void grandpaFurious();
    void momAngry(bool angry);
    void calmDown();
};

}  // namespace orv
