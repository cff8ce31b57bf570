/*
 * Turns each finger or mouse action into one simulated frame, so a test reads as a list of
 * gestures followed by checks. The builders put objects into the current scene, and the input
 * helpers open an input frame, report one event and step the world, so its effects can be checked
 * on return. Results come back as strings in call order: the probe component collects operations
 * called through bindings, and the recorder collects pointer events. Tests compare whole lists,
 * which catches extra or misordered events as well as lost ones.
 */
#pragma once
// A world with only the interface service, an empty scene, and helpers to
// build canvases and drive fingers frame by frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIService.h"
#include "support/TestWorld.h"

namespace orv::test {

// Records the reflected operations that bindings call on it.
class UiProbe : public Component {
public:
    std::vector<std::string> calls;
    void Hit() { calls.push_back("Hit"); }
    void Flag(bool on) { calls.push_back(on ? "Flag true" : "Flag false"); }
    // std::to_string prints six decimals, so 0.5 is recorded as "Amount 0.500000".
    void Amount(float v) { calls.push_back("Amount " + std::to_string(v)); }
    void Count(int n) { calls.push_back("Count " + std::to_string(n)); }
    static void reflect(Reflector<UiProbe>& r) {
        // Bindings find an operation by these strings, so they must match what tests pass to
        // bindingTo().
        r.op("Hit", &UiProbe::Hit).op("Flag", &UiProbe::Flag).op("Amount", &UiProbe::Amount).op("Count", &UiProbe::Count);
    }
};

inline Binding bindingTo(SceneObject* target, const std::string& operation, Json arg = nullptr) {
    Binding b;
    b.target = target;
    // The type is fixed, so the target object needs a UiProbe on it.
    b.type = "UiProbe";
    b.operation = operation;
    b.arg = std::move(arg);
    return b;
}

class UiFixture : public testing::Test {
protected:
    static constexpr float dt = 1.0f / 60;
    // Owns the service and the scene, so the raw pointers below are valid only while it lives. A
    // derived fixture that resets it early must not use them afterwards.
    std::unique_ptr<World> world = makeWorld(false);
    UIService* ui = nullptr;
    Scene* scene = nullptr;

    void SetUp() override {
        world->addService(std::make_unique<UIService>(*world));
        ui = world->service<UIService>();
        scene = &world->emptyScene();
    }

    SceneObject* canvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        SceneObject* o = scene->create(name);
        o->add<Canvas>()->sortingOrder = sortingOrder;
        return o;
    }
    SceneObject* element(const std::string& name, SceneObject* parent, vec2 position, vec2 size,
                         vec2 anchorMin = vec2(0.5f), vec2 anchorMax = vec2(0.5f), vec2 pivot = vec2(0.5f)) {
        SceneObject* o = scene->create(name, parent);
        auto* rt = o->add<RectTransform>();
        rt->anchoredPosition = position;
        // This is the actual size only while both anchors coincide. With stretched anchors it is
        // added to their span: -20 inside a 400 unit parent gives 380.
        rt->sizeDelta = size;
        rt->anchorMin = anchorMin;
        rt->anchorMax = anchorMax;
        rt->pivot = pivot;
        return o;
    }
    Image* image(const std::string& name, SceneObject* parent, vec2 position, vec2 size) {
        return element(name, parent, position, size)->add<Image>();
    }
    UiProbe* probe() { return scene->create("Probe")->add<UiProbe>(); }

    // One frame each: what the platform would report, then the world's step.
    void frame() {
        // Has to come before any touch is reported, as it opens the frame the event belongs to.
        // Tests that need two events in one frame write out the sequence themselves.
        world->input.beginFrame();
        world->step(dt);
    }
    void down(int finger, vec2 p) {
        world->input.beginFrame();
        world->input.touchBegin(finger, p);
        world->step(dt);
    }
    void moveTo(int finger, vec2 p) {
        world->input.beginFrame();
        world->input.touchMove(finger, p);
        world->step(dt);
    }
    void up(int finger, vec2 p) {
        world->input.beginFrame();
        world->input.touchEnd(finger, p);
        world->step(dt);
    }
    void tap(vec2 p, int finger = 1) {
        // Takes two frames, so the press is fully handled before the lift.
        down(finger, p);
        up(finger, p);
    }
    void hover(vec2 p) {
        world->input.beginFrame();
        world->input.mouseMove(p);
        world->step(dt);
    }
};

// Logs the pointer events an EventTrigger gets as "Name.event".
inline void recordEvents(SceneObject* o, std::vector<std::string>& log) {
    // Reuses an existing trigger, so an object that already has listeners keeps them and gains the
    // logging ones.
    auto* t = o->get<EventTrigger>() ? o->get<EventTrigger>() : o->add<EventTrigger>();
    std::string n = o->name();
    // The name is copied but the log is held by reference, so the log must outlive every step that
    // can still send this object events.
    t->onPointerEnter.addListener([&log, n](const PointerEvent&) { log.push_back(n + ".enter"); });
    t->onPointerExit.addListener([&log, n](const PointerEvent&) { log.push_back(n + ".exit"); });
    t->onPointerDown.addListener([&log, n](const PointerEvent&) { log.push_back(n + ".down"); });
    t->onPointerUp.addListener([&log, n](const PointerEvent&) { log.push_back(n + ".up"); });
    t->onPointerClick.addListener([&log, n](const PointerEvent&) { log.push_back(n + ".click"); });
}

}  // namespace orv::test
