#pragma once
// A harmless spider that runs about on the cave's wall: it picks one of its
// points, runs there, waits four to six seconds and picks another.
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/Random.h"

namespace orv {

class SpiderWall : public Component {
public:
    Ref<Animation> Anim;  // the clips "spiderIdle", "spiderRun"
    Ref<SceneObject> FootStepAudio;
    Ref<SceneObject> CurrentPoint;
    std::vector<Ref<SceneObject>> TravelingPoints;  // at its own height
    float WalkSpeed = 2;
    bool IsWalking = false;
    float TimerStay = 0;
    float Timer = 0;
    float DistanceMax = 0.2f;
    int WhichPointOld = -1;

    void start() override;
    void update() override;

    static void reflect(Reflector<SpiderWall>& r);

private:
    void choosePoint();
    void face(vec3 point);
    void crossFade(const char* clip);

    // Its own draws, from the game's seed: a harmless spider on a wall leaves
    // the draws of the house enemies and the other creatures as they were.
    Random random_;
};

}  // namespace orv
