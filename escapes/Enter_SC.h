#pragma once
// The way into the spider cellar's caves: the player is in the mom spider's
// domain from here on, the music follows, and a house enemy chasing the
// player loses them at once.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace orv {

class BGManager;
class Eyes_Orvella;
class Exit_SC;

class Enter_SC : public Component {
public:
    Ref<BGManager> BG;  // the scene's when unset
    bool Entered_SC = false;
    Ref<Exit_SC> ExitSC1, ExitSC2;
    Ref<SceneObject> WaterSplash_, WS;  // the caves' splash volumes
    Ref<AudioSource> Mom1, Mom2, Mom3;
    Ref<SceneObject> MomMesh;
    Ref<SceneObject> EnemyEyes1, EnemyEyes2;  // Orvella's and Grandpa's eyes; Orvella's by the controller when unset

    void start() override;
    void onTriggerEnter(Collider& other) override;

    static void reflect(Reflector<Enter_SC>& r);
};

// The splash volumes of the caves are heard only while the player is down there.
void setCanSplash(const Ref<SceneObject>& splash, bool on);
// The mom spider's voices and body, taken from her object "MomSpider" for
// the references the scene left empty.
void findMomParts(Scene& scene, Ref<AudioSource>& a, Ref<AudioSource>& b, Ref<AudioSource>& c, Ref<SceneObject>& mesh);
// The mom spider's voice and body are there only while the player is.
void setMomPresent(const Ref<AudioSource>& a, const Ref<AudioSource>& b, const Ref<AudioSource>& c,
                   const Ref<SceneObject>& mesh, bool present);

}  // namespace orv
