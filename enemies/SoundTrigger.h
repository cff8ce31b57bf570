#pragma once
// The drop noise of an item, on a trigger collider that is a child of the
// item's object (or on the item itself). When it lands on a floor ("golv")
// it leaves a noise object for Orvella (and one for Grandpa when AlertsGrandpa)
// and plays a drop sound; a creaking "Noice" floor only sounds, no enemy
// hears it; water silences the item for good. An item that falls out of the
// world onto "ResetFloor" comes back at "ObjectResetPoint".
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace orv {

class SoundTrigger : public Component {
public:
    std::vector<std::shared_ptr<AudioClip>> Sounds;  // one is chosen at random
    bool OnlyOnce = false;     // the drop sound plays on the first drop only
    float TimesDropped = 0;    // 1 once an OnlyOnce item has sounded
    bool Stopped = false;      // fell into water: no more sounds or noises
    bool AlertsGrandpa = false;
    Template NoiseOBJ_Orvella, NoiseOBJ_Grandpa;
    bool DestroyOnSound = false;  // the item is removed some time after a drop sound
    bool WaterDes = false;        // the item is removed some time after falling into water
    Ref<SceneObject> SpawnBack;   // "ObjectResetPoint", found when it starts

    void start() override;
    void onTriggerEnter(Collider& other) override;

    static void reflect(Reflector<SoundTrigger>& r);

private:
    SceneObject& item() const;
    void landed(bool heardByEnemies);
    void playDropSound();
    void spawnNoise(const Template& noise);
    void fellOutOfTheWorld();
};

}  // namespace orv
