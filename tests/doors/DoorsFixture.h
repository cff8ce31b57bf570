#pragma once
// The shipped game scene for the door tests, stepped at the physics rate (one
// physics step a frame), with ways to find the openables of the house and to
// look at them along a ray that meets them first.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "game/Paused.h"
#include "interaction/AnimatedStuff.h"
#include "support/TestWorld.h"

namespace orv::test {

struct Aim {
    vec3 from{0}, direction{0};
};

struct DoorsFixture : ::testing::Test {
    static constexpr float step = 0.02f;
    std::unique_ptr<World> world;

    void SetUp() override {
        Paused::IsPaused = false;
        world = makeWorld(true);
        // The house of the present version, as the menu's first run leaves the settings.
        world->settings().writeInt("CURVERSION", 2);
        ASSERT_TRUE(world->loadSceneNow("Scene"));
    }
    void TearDown() override {
        world.reset();
        Paused::IsPaused = false;
    }

    Scene& scene() { return *world->scene(); }
    void frames(int n) { run(*world, n, step); }
    void seconds(double s) { frames(int(s / step + 0.5)); }

    // The holder of an openable (its house name, e.g. "Door1") and its moving leaf.
    SceneObject* holder(const std::string& name) {
        SceneObject* o = scene().findIncludingInactive(name);
        EXPECT_TRUE(o) << name;
        return o;
    }
    SceneObject* leafOf(const std::string& holderName) {
        SceneObject* hinge = findChild(holder(holderName), "Hinge");
        EXPECT_TRUE(hinge && hinge->children().size() == 1) << holderName << " has no hinge with one leaf";
        return hinge && !hinge->children().empty() ? hinge->children().front() : nullptr;
    }
    AnimatedStuff* openableOf(const std::string& holderName) {
        SceneObject* leaf = leafOf(holderName);
        return leaf ? leaf->get<AnimatedStuff>() : nullptr;
    }
    static SceneObject* findChild(SceneObject* o, const std::string& name) {
        if (!o) return nullptr;
        for (SceneObject* c : o->children()) {
            if (c->name() == name) return c;
            if (SceneObject* d = findChild(c, name)) return d;
        }
        return nullptr;
    }

    std::optional<RaycastHit> cast(const Aim& aim, float length) {
        return Physics::raycast(*world, aim.from, aim.direction, length, layers::all & ~layers::mask({"Player"}),
                                QueryTriggers::Ignore);
    }

    // A ray from `distance` in front of or behind the middle of the leaf's
    // collider, from the side where the leaf is the first thing it meets.
    Aim aimAt(SceneObject& leaf, float distance = 1.2f) {
        const vec3 centre = leaf.transformPoint(leaf.get<BoxCollider>()->center);
        const vec3 normal = leaf.rotation() * vec3(0, 0, 1);  // every leaf is thin along its z
        for (float side : {1.0f, -1.0f}) {
            Aim aim{centre + side * distance * normal, -side * normal};
            auto hit = cast(aim, distance + 0.5f);
            if (hit && hit->object == &leaf) return aim;
        }
        ADD_FAILURE() << "no side of " << leaf.path() << " can be seen";
        return {};
    }
};

}  // namespace orv::test
