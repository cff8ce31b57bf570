#pragma once
// The mom spider's eyes. Every physics step they decide whether she sees the
// player (in her view, within range, in clear line, not in a hiding niche),
// start her chase with a scream at the first sighting, and give the chase up
// once the player has stayed out of sight long enough.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"

namespace orv {

class AI_MomSpider;
class Camera;
class PlayerStatus;

class Eyes_MomSpider : public Component {
public:
    Ref<Camera> CameraView;        // her field of view; it need not render
    float ViewRange = 100;         // squared distance; set every step by difficulty
    Ref<SceneObject> Player;
    bool IsChasing = false;        // these eyes started the chase
    bool Seeing = false;
    float TimerStopVision = 0;     // seconds out of sight in this chase
    float MaxVisionConvinced = 4;  // set every step by difficulty
    float SquareMagnitude = 0;     // squared distance to the player
    Ref<SceneObject> ScreamSee;    // her scream; shown while a chase these eyes started goes on
    Ref<orv::PlayerStatus> PlayerStatus_;
    Ref<AI_MomSpider> AI;
    // The layers the sight line stops at, by name; empty: all but her own ("Creature").
    std::vector<std::string> LayerIgnore;

    void fixedUpdate() override;

    static void reflect(Reflector<Eyes_MomSpider>& r);

private:
    void applyDifficulty();
    bool inView(vec3 point) const;
    void giveUp(AI_MomSpider& ai);
    LayerMask sightLayers() const;
};

}  // namespace orv
