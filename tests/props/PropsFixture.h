#pragma once
// The shipped game scene on its first morning, with the player free to walk.
// The props are worked as a player works them: by walking into them, by the
// door ray and the E key, and by dropping items with Space.
#include <string>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "interaction/DoorRay.h"
#include "interaction/PickRay.h"
#include "player/ShippedGame.h"

namespace orv::test {

struct PropsFixture : ShippedGame {
    // Floor tops of the levels (docs/house.md).
    static constexpr float cellar = 10.8f, spider = 8.1f, upper = 16.6f, attic = 19.5f, yard = 13.4f;

    Scene& scene() const { return *world->scene(); }
    SceneObject& at(const std::string& path) const {
        SceneObject* o = scene().findPath(path);
        EXPECT_TRUE(o) << path;
        return *o;
    }
    PickRay& pickRay() const { return *scene().findComponent<PickRay>(true); }
    DoorRay& doorRay() const { return *scene().findComponent<DoorRay>(true); }

    // Turns a ray of the view (its own object, still on the camera) to look
    // from where it is at `target`.
    static void aim(SceneObject& ray, vec3 target) {
        ray.setRotation(math::lookRotation(glm::normalize(target - ray.position())));
    }
    // Looks at `target` with the door ray for a frame and presses E.
    void pressOn(vec3 target) {
        aim(doorRay().object(), target);
        frames(1);
        aim(doorRay().object(), target);
        tapKey("E");
    }

    // An item of the house taken into the hand: held up before the view and picked up with E.
    void take(const std::string& tag) {
        SceneObject* item = nullptr;
        for (SceneObject* o : scene().findAllWithTag(tag, true))
            if (o->root()->name() == "HouseItems") item = o;
        ASSERT_TRUE(item) << tag;
        item->setParent(nullptr, true);
        item->setActive(true);
        SceneObject& view = pickRay().object();
        item->setPosition(view.position() + view.forward() * 1.5f);
        frames(1);
        tapKey("E");
    }
    // Holds the stick forward for `s` seconds, then lets go.
    void walk(double s) {
        holdStickForward();
        seconds(s);
        releaseStick();
        frames(2);
    }

    // The sounds of a clip played at a point of the world and not yet done.
    int soundsAtPoint(const std::string& clip) const {
        int n = 0;
        for (SceneObject* o : scene().findAllNamed("One shot audio"))
            if (AudioSource* s = o->get<AudioSource>(); s && s->clip && s->clip->name == clip) ++n;
        return n;
    }
};

}  // namespace orv::test
