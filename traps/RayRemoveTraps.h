#pragma once
// The trap remover, on the object "RemoveBearRay": a ray along the player's
// view. While the player is caught in a bear trap and looks at an armed trap,
// the hold button shows; holding it (or the interact key) fills the ring, and
// once full the trap comes apart and the player walks again. Releasing it
// early starts the ring over. The same button tears at a spider web in view,
// through the web's own WebLogic.RemoveAttempt.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"

namespace orv {

class HoldUI_Trap;
class PlayerStatus;
class ScreenEffects;

class RayRemoveTraps : public Component {
public:
    bool Trapped = false;   // the player is caught in a trap
    float RaycastDis = 5;
    float ValueClock = 0;   // the removal's progress, 0..1
    float SpeedRev = 0.2f;  // progress a second while held: 5 s to get free
    Ref<Image> FillBar;     // the ring
    Ref<SceneObject> TrapRemoval;  // the hold button
    Ref<HoldUI_Trap> HTrap;
    std::shared_ptr<AudioClip> KillTrap, KillTrapNM;
    // "ScreenEffects", "Player" and "PlayerManage"'s when the scene leaves them empty.
    Ref<orv::ScreenEffects> ScreenEffects_;
    Ref<SceneObject> Player;
    Ref<orv::PlayerStatus> PlayerStatus_;

    void start() override;
    void update() override;

    static void reflect(Reflector<RayRemoveTraps>& r);

private:
    bool aimedAtTrap(SceneObject& hit);
    bool aimedAtWeb(SceneObject& hit);
    bool held() const;
    bool playerBusy() const;
    void removeTrap(SceneObject& trap);
};

}  // namespace orv
