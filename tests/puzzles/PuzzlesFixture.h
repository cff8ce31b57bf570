#pragma once
// The shipped game scene with the player free in the house: items are taken
// from where the house keeps them (held up in front of the view and picked
// up with E), and the view is turned onto a lock, slot or switch of the house
// from the side where that target is the first thing the view meets.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Layers.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Graphic.h"
#include "game/Paused.h"
#include "interaction/HandlePuzzles.h"
#include "interaction/PickRay.h"
#include "support/TestWorld.h"

namespace orv::test {

class PuzzlesTest : public testing::Test {
protected:
    static constexpr float dt = 1.0f / 60;
    std::unique_ptr<World> world;

    void TearDown() override {
        world.reset();
        Paused::IsPaused = false;
    }

    // Loads "Scene" (the current layout, with `settings` written first) and lets the player stand.
    void load(const std::function<void(SettingsStore&)>& settings = {}) {
        world = makeWorld(true);
        world->settings().writeInt("Orvella", 0);
        world->settings().writeInt("Grandpa", 0);
        world->settings().writeInt("CURVERSION", 2);  // what the menu's first run writes
        if (settings) settings(world->settings());
        std::vector<std::string> errors;
        ASSERT_TRUE(world->loadSceneNow("Scene", &errors)) << (errors.empty() ? "" : errors[0]);
        SceneObject* player = scene().findIncludingInactive("Player");
        ASSERT_TRUE(player);
        player->setActive(true);
        run(0.3);
        ASSERT_TRUE(scene().findComponent<PickRay>() && scene().findComponent<HandlePuzzles>());
    }

    Scene& scene() { return *world->scene(); }
    PickRay& ray() { return *scene().findComponent<PickRay>(true); }
    HandlePuzzles& hp() { return *scene().findComponent<HandlePuzzles>(true); }
    SceneObject& view() { return ray().object(); }
    void frame() { test::run(*world, 1, dt); }
    // Frames with the view held on the last aim.
    void aimedFrame();
    void run(double seconds) {
        for (int i = int(seconds / dt + 0.5); i > 0; --i) aimedFrame();
    }

    SceneObject* find(const std::string& name) {
        SceneObject* o = scene().findIncludingInactive(name);
        EXPECT_TRUE(o) << name;
        return o;
    }

    // One of the house's loose items with this tag, whichever preset holds it.
    SceneObject* houseItem(const std::string& tag) {
        for (SceneObject* o : scene().findAllWithTag(tag, true)) {
            const SceneObject* top = o;
            while (top->parent()) top = top->parent();
            if (top->name() == "HouseItems") return o;
        }
        return nullptr;
    }

    // Holds the item up before the view and takes it with E.
    void take(const std::string& tag) {
        SceneObject* item = houseItem(tag);
        ASSERT_TRUE(item) << tag;
        item->setParent(nullptr, true);
        item->setActive(true);
        // across the view (long items would hold the view inside them), the
        // middle of its collider on the view's line
        item->setRotation(view().rotation() * glm::angleAxis(glm::radians(90.0f), vec3(0, 1, 0)));
        const BoxCollider* box = item->get<BoxCollider>();
        const vec3 offset = box ? item->transformPoint(box->center) - item->position() : vec3(0);
        item->setPosition(view().position() + view().forward() * 0.45f - offset);
        frame();
        press();
    }

    // Turns the view onto `target` from `distance` away, on the side where
    // the view meets it first; the player stands there.
    void lookAt(SceneObject& target, float distance = 1.0f) {
        const BoxCollider* box = target.get<BoxCollider>();
        const vec3 centre = box ? target.transformPoint(box->center) : target.position();
        const LayerMask seen = layers::all & ~layers::mask({"Player"});
        for (vec3 dir : {vec3(0, 0, -1), vec3(0, 0, 1), vec3(-1, 0, 0), vec3(1, 0, 0), vec3(0, -1, 0),
                         glm::normalize(vec3(0, -1, -1)), glm::normalize(vec3(0, -1, 1)),
                         glm::normalize(vec3(-1, -1, 0)), glm::normalize(vec3(1, -1, 0))}) {
            const vec3 from = centre - dir * distance;
            // the view meets it first even a centimetre off its middle (not through a seam)
            bool first = true;
            for (vec3 off : {vec3(0), vec3(0.01f, 0, 0), vec3(-0.01f, 0, 0), vec3(0, 0.01f, 0), vec3(0, -0.01f, 0)}) {
                auto hit = Physics::raycast(*world, from + off, dir, distance + 0.3f, seen, QueryTriggers::Ignore);
                first = first && hit && hit->object == &target;
            }
            if (!first) continue;
            aimFrom_ = from;
            aimDir_ = dir;
            aiming_ = true;
            aimedFrame();
            return;
        }
        ADD_FAILURE() << "no side of " << target.path() << " can be seen";
    }
    void holdAim() {
        if (aiming_) {
            view().setPosition(aimFrom_);
            view().setRotation(math::lookRotation(aimDir_));
        }
    }
    void press() {
        world->input.beginFrame();
        world->input.keyPress("E");
        holdAim();
        world->step(dt);
        world->input.beginFrame();
        world->input.keyRelease("E");
        aimedFrame();
    }

    bool held(const Ref<SceneObject>& slot) const { return slot && slot->activeSelf(); }
    bool interactShown() { return held(ray().Ring); }
    std::string message() {
        Text* line = ray().T_NeedShit.get();
        return line && line->object().activeSelf() ? line->text : std::string();
    }
    // The last one-shot on the ray's own source, or "" when it is silent.
    std::string lastSound() {
        const AudioSource* s = view().get<AudioSource>();
        if (!s || s->oneShots().empty()) return "";
        return s->oneShots().back().clip->name;
    }

private:
    vec3 aimFrom_{0}, aimDir_{0, 0, -1};
    bool aiming_ = false;
};

inline void PuzzlesTest::aimedFrame() {
    holdAim();
    frame();
}

}  // namespace orv::test
