#pragma once
// The two locked doors that only the house enemies get through: the back door
// and the attic door. The player's door ray only rattles them; an enemy
// rattles three times and then forces the door, which stays open three
// seconds under the name "KrellIsChased" (matched by no ray) and locks again.
#include <memory>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace orv {

class EnemyOnlyDoor : public Component {
public:
    static constexpr const char* forcedName = "KrellIsChased";

    Ref<Animation> Door;  // plays the rattle, open and close clips
    std::shared_ptr<AudioClip> Locked, UnlockedOpen, CloseDoor;

    void LockedAttempt();  // a rattle, with Locked on the door's own audio source
    void OpenDoor();       // forced open; it closes and locks itself again


    static void reflect(Reflector<EnemyOnlyDoor>& r);

protected:
    struct Names {
        const char *rattle, *open, *close, *locked;  // three clips and the locked door's object name
    };
    virtual const Names& names() const = 0;

private:
    Sequence CloseAgain();
    void playSound(const std::shared_ptr<AudioClip>& clip);
};

class BackdoorManage : public EnemyOnlyDoor {
public:
    static void reflect(Reflector<BackdoorManage>& r) { r.inherit<EnemyOnlyDoor>(); }

protected:
    const Names& names() const override;
};

}  // namespace orv
