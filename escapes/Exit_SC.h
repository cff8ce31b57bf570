#pragma once
// One of the spider cellar's two ways out (the hatch's flight into the
// cellar, the backyard's flight): the player is back in the house's world.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace orv {

class BGManager;
class Enter_SC;

class Exit_SC : public Component {
public:
    Ref<BGManager> BG;  // the scene's when unset
    bool Exited_SC = true;
    Ref<Enter_SC> EnterSC;
    Ref<Exit_SC> Other_ExitSC;
    Ref<AudioSource> Mom1, Mom2, Mom3;
    Ref<SceneObject> MomMesh;
    Ref<SceneObject> AI;  // the mom spider
    Ref<SceneObject> WSplash;

    // A new morning: the player wakes far from the caves.
    void StopNewDay();

    void start() override;
    void onTriggerEnter(Collider& other) override;

    static void reflect(Reflector<Exit_SC>& r);
};

}  // namespace orv
