#pragma once
// The shipped game scene with the player standing by the bed in bedroom 1,
// looking south across the room. Items are taken from where the house keeps
// them and held up in front of the view, as if the player walked up to them.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "game/Paused.h"
#include "interaction/PickRay.h"
#include "support/TestWorld.h"

namespace orv::test {

class ItemsTest : public testing::Test {
protected:
    static constexpr float dt = 1.0f / 60;
    std::unique_ptr<World> world;

    void TearDown() override {
        world.reset();
        Paused::IsPaused = false;
    }

    // Loads "Scene" on a fresh settings store (written by `settings` first).
    void load(const std::function<void(SettingsStore&)>& settings = {}) {
        world = makeWorld(true);
        if (settings) settings(world->settings());
        std::vector<std::string> errors;
        ASSERT_TRUE(world->loadSceneNow("Scene", &errors)) << (errors.empty() ? "" : errors[0]);
    }

    // Loads the scene and lets the player stand by the bed.
    void standInBedroom() {
        load();
        SceneObject* player = scene().findIncludingInactive("Player");
        ASSERT_TRUE(player);
        player->setActive(true);
        run(0.5);
        ASSERT_TRUE(scene().findComponent<PickRay>());
    }

    Scene& scene() { return *world->scene(); }
    PickRay& ray() { return *scene().findComponent<PickRay>(true); }
    SceneObject& view() { return ray().object(); }

    void frame() { test::run(*world, 1, dt); }
    void run(double seconds) { test::runFor(*world, seconds, dt); }
    void tapKey(const std::string& key) { test::tapKey(*world, key, dt); }

    // One of the house's own loose items with this tag (in a preset, the
    // random spots or the shells), whichever is shown.
    SceneObject* houseItem(const std::string& tag) {
        for (SceneObject* o : scene().findAllWithTag(tag, true)) {
            const SceneObject* top = o;
            while (top->parent()) top = top->parent();
            if (top->name() == "HouseItems") return o;
        }
        return nullptr;
    }

    // Puts the item `distance` ahead of the view, free of its group.
    SceneObject* holdUp(SceneObject* item, float distance = 1.5f) {
        if (!item) return nullptr;
        item->setParent(nullptr, true);
        item->setActive(true);
        item->setPosition(view().position() + view().forward() * distance);
        if (Rigidbody* body = item->get<Rigidbody>()) body->setVelocity(vec3(0));
        return item;
    }

    // Takes a left-over item out of the view.
    void putAway(SceneObject* item) { item->setPosition(item->position() + vec3(0, 30, 0)); }

    // Looks at the item for a frame, then presses E.
    void pickUp(SceneObject* item) {
        holdUp(item);
        frame();
        tapKey("E");
    }

    bool holding(const Ref<SceneObject>& slot) const { return slot && slot->activeSelf(); }

    // The free items of a tag: dropped ones, no longer part of a group.
    std::vector<SceneObject*> freeItems(const std::string& tag) {
        std::vector<SceneObject*> out;
        for (SceneObject* o : scene().findAllWithTag(tag))
            if (!o->parent()) out.push_back(o);
        return out;
    }
};

}  // namespace orv::test
