#pragma once
// The third scene: the player lies on the garage floor; Orvella gets into the
// car the player was mending, starts it, backs up and drives at them.
#include <memory>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "game/EndCam.h"

namespace orv {

class EndCam3 : public EndCam {
public:
    Ref<SceneObject> Start, Wave, OrvellaInCar;        // the running engine, her wave, her at the wheel
    Ref<SceneObject> SparkPut, EnginePut, BatteryPut;  // the parts the player put in
    Ref<AudioSource> Reverse, Forward;
    Ref<Animation> Car;
    std::shared_ptr<AnimationClip> Front, Back;

    void SpawnHer();
    void ReverseE();
    void ForwardE();
    void StartCar();

    static void reflect(Reflector<EndCam3>& r);

private:
    AnimationState* carClip(const std::shared_ptr<AnimationClip>& clip);  // made on first use
};

}  // namespace orv
