#pragma once
// Grandpa, the second house enemy, in the house when "Grandpa" is 1 (with his
// cane) or 2 (with his shotgun). He runs Orvella's machine with his own
// objects; what he alone does: he aims his shotgun at a player he sees in a
// chase and fires (his gun's ShootLogic), he naps on his sofa when his patrol
// reaches "Nav7", his blindness shows on his face, and his ally is Orvella.
#include <memory>

#include "engine/core/Material.h"
#include "engine/core/Mesh.h"
#include "engine/core/MeshRenderer.h"
#include "enemies/AI_Orvella.h"

namespace orv {

class AI_Grandpa : public AI_Orvella {
public:
    std::shared_ptr<AnimationClip> Shoot;  // firing the shotgun; its state is "shootGun"
    bool IsShooting = false;
    float TimerShoot = 0;     // seconds of sight in a chase since the last shot
    float TimerMaxShoot = 3;  // aiming time before a shot; set by difficulty
    Ref<SceneObject> Cane, Shotgun;  // his weapon in hand, shown by "Grandpa"
    Ref<MeshRenderer> Skin;          // his face, where his blindness shows
    std::shared_ptr<Mesh> MeshGood, MeshBlind;
    std::string OldShader, BlindShader;  // found when he starts
    vec4 OldColor{1}, BlindColor{1};

    Sequence ShotgunFinishShot();  // ends the shot when the clip has played
    // Takes up a shotgun lying in his reach (PickGrandpa, on his volume, calls it).
    void TakeShotgun(SceneObject& lying);

    void start() override;
    void fixedUpdate() override;

    static void reflect(Reflector<AI_Grandpa>& r);

protected:
    void caughtYou() override;
    void caughtYouBed() override;
    void knockOut(bool frozen) override;
    void ownSteps(float dt) override;
    bool footstepsMuted() const override { return IsOpeningDoor || PlacingTrap; }
    void arrivedAtWaypoint() override;
    bool standsToShoot() const override { return IsShooting; }
    void interrupted() override { IsShooting = false; }
    bool steamedInSauna() const override;

private:
    void blindLook();
    void aim(float dt);
    bool shotgunShown() const;

    float shootSpeed_ = 1;     // the "shootGun" playback speed, by difficulty
    bool flashlight_ = false;  // flashlight mode: the blind look changes only his face's mesh
};

}  // namespace orv
