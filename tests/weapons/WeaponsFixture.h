#pragma once
// The shipped game scene on the first day with Orvella in the house: the
// player takes a weapon and its load from where the house keeps them (held
// up in front of the view and picked up with E, as if walked up to), and
// fires it with its button on screen, the fire key or the gamepad's trigger.
#include <string>

#include "enemies/AI_Orvella.h"
#include "enemies/EnemyController.h"
#include "enemies/Eyes_Orvella.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Graphic.h"
#include "game/SettingsKeys.h"
#include "interaction/PickRay.h"
#include "player/ShippedGame.h"

namespace orv::test {

// The upper hall runs north-south along x = 9.25 from z = 0 to 12.
inline const vec3 kUpperHallSouth{9.25f, 16.6f, 1.5f};

struct WeaponsTest : ShippedGame {
    void configure(SettingsStore& s) override {
        s.writeInt(keys::Orvella, 1);
        s.writeInt(keys::Diff, difficulty());
    }
    virtual int difficulty() const { return 1; }

    Scene& scene() { return *world->scene(); }
    PickRay& ray() { return *scene().findComponent<PickRay>(true); }
    SceneObject& view() { return ray().object(); }
    EnemyController& controller() { return *scene().findComponent<EnemyController>(true); }
    SceneObject* orvella() { return controller().Orvella.get(); }
    AI_Orvella* her() { return orvella()->get<AI_Orvella>(); }
    static bool shown(const Ref<SceneObject>& o) { return o && o->activeInHierarchy(); }

    // The house's own loose item with this tag, wherever it is kept.
    SceneObject* houseItem(const std::string& tag) {
        for (const char* keeper : {"HouseItems", "House"})
            for (SceneObject* o : scene().findAllWithTag(tag, true))
                if (o->root()->name() == keeper && !o->isDestroying()) return o;
        return nullptr;
    }
    // Holds the item up 1.2 m in front of the view and presses E on it.
    void take(const std::string& tag) {
        Ref<SceneObject> item(houseItem(tag));  // a pick-up may free it
        ASSERT_TRUE(item) << "the house keeps no " << tag;
        item->setParent(nullptr, true);
        item->setActive(true);
        item->setPosition(view().position() + view().forward() * 1.2f);
        frames(2);
        tapKey("E");
        frames(2);
        ASSERT_TRUE(!item || item->isDestroying() || !item->activeInHierarchy()) << tag << " was not taken";
    }

    // Orvella stands at `at` facing the player, as the controller's spawn
    // leaves her: patrolling, seeing.
    void bringOrvella(vec3 at) {
        AI_Orvella* ai = her();
        ai->Agent->setEnabled(false);
        orvella()->setPosition(at);
        vec3 to = position() - at;
        orvella()->setRotation(math::lookRotation(glm::normalize(vec3(to.x, 0, to.z))));
        ai->Agent->setEnabled(true);
        ai->ChooseWaypoint();
    }
    // The player in the upper hall's south end looking north along it, and
    // Orvella `ahead` metres up the hall, facing them.
    void faceOrvellaInUpperHall(float ahead) {
        standAt(kUpperHallSouth, 0);
        bringOrvella(kUpperHallSouth + vec3(0, 0, ahead));
    }

    // A finger on a button of the controls, as a touch.
    void tap(const std::string& button) {
        const vec2 at = centreOf("Player/PlayerControls/WeaponControls/" + button);
        frameWith([&](Input& in) { in.touchBegin(5, at); });
        frameWith([&](Input& in) { in.touchEnd(5, at); });
    }
    // The fire key as the controls page ships it.
    void pressFireKey() {
        frameWith([&](Input& in) { in.deviceKey("Q", true); });
        frameWith([&](Input& in) { in.deviceKey("Q", false); });
    }
    void pullTrigger() {
        frameWith([&](Input& in) { in.deviceButton("RightTrigger", true); });
        frameWith([&](Input& in) { in.deviceButton("RightTrigger", false); });
    }
    std::string goneMessage() {
        Text* t = controller().OrvellaGoneText.get();
        return t && t->object().activeInHierarchy() ? t->text : "";
    }
    int count(const std::string& name) { return int(scene().findAllNamed(name).size()); }
};

}  // namespace orv::test
