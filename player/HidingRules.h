#pragma once
// How a hiding player slips out of a house enemy's sight, or is seen going
// in. Each enemy is met as its AI and its eyes; their fields are reached by
// name, so Orvella and Grandpa answer the same rules and an enemy that is not
// in the scene is simply skipped.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace orv::hiding {

class Watcher {
public:
    // From the object that carries the enemy's AI, or the one that carries its eyes.
    static Watcher fromEnemy(const SceneObject* enemy);
    static Watcher fromEyes(const SceneObject* eyes);

    // At the moment the player gets into a bed, the car or a coffin: seen
    // going in, the enemy knows where the player is; out of its sight for a
    // while, it loses them.
    void seeingRule() const;
    // A walk-in place: out of its sight for a while, the enemy loses the player.
    void lostSightRule() const;
    // A closet: an enemy that sees the player, or is angry, may open closets.
    void closetRule() const;
    // Leaving a walk-in place: the enemy neither opens closets nor counts the player lost.
    void forget() const;
    void clearUnseen() const;
    void tellPosition(vec3 position) const;
    void setPlayerSpotted(bool spotted) const;

private:
    bool seeing() const;
    float timerStopVision() const;
    void setAi(const char* field, const Json& value) const;

    Component* ai_ = nullptr;
    Component* eyes_ = nullptr;
};

// Orvella and Grandpa, in that order, from their AI objects or their eyes.
void forBoth(const Ref<SceneObject>& orvella, const Ref<SceneObject>& grandpa, void (Watcher::*rule)() const,
             bool fromEyes = false);

// A hiding place the scene left unset, by its object's name ("BedHide1",
// "CarHide", "CoffinHideAttic", ...): scenes without the hiding places have none.
template <class T>
void findPlace(Ref<T>& place, const Scene& scene, std::string_view name) {
    if (place) return;
    if (SceneObject* o = scene.findIncludingInactive(name)) place = Ref<T>(o->get<T>());
}

}  // namespace orv::hiding
