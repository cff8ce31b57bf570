#pragma once
// The house as it stood in the game's earlier versions ("CURVERSION" 0 is
// 1.0, 1 is 1.7, 2 is 1.8), set up once as the game scene starts: the newer
// objects go, the remote-controlled door and the kitchen window become the
// older kinds by their names, the older footsteps sound, the enemies appear
// at fewer places and walk the older rounds.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace orv {

class AI_Orvella;
class EnemyController;
class FootStep;

class VersionControl : public Component {
public:
    Ref<SceneObject> Grid10, Grid17, SpiderHatch, Pepper, Door, RemoteLock, RemoteDel, BloodHand, Window;
    Ref<SceneObject> MomSwitch, MomMoving, CardBoards, Box1, Box2, Plank, Pieces, CodesBatterys, DoorAttic, Screw;
    // The older window's local angles, which lay it shut in its frame.
    vec3 WindowAngles = vec3(-90, -87.73f, 88);

    std::shared_ptr<AudioClip> W1, W2, W3, W4;  // the older footsteps
    Ref<FootStep> ST;

    Ref<EnemyController> EC;
    Ref<AI_Orvella> AI;
    Ref<SceneObject> AI2;  // Grandpa: his AI is reached by its type's name
    std::vector<Ref<SceneObject>> NavsOrvella, NavsGrandpa;  // the older rounds, in order

    void start() override;

    static void reflect(Reflector<VersionControl>& r);

private:
    void version17();
    void version10();
    void olderRounds();
};

}  // namespace orv
