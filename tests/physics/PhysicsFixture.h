#pragma once
// A world with its physics service and helpers that build small scenes in code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/TestWorld.h"

namespace orv::test {

struct PhysicsFixture : ::testing::Test {
    std::unique_ptr<World> world = makeWorld(true);
    Scene& scene = world->emptyScene();
    PhysicsWorld& physics = *world->service<PhysicsWorld>();

    // One frame of exactly one physics step.
    void step(int frames = 1) { run(*world, frames, world->time.fixedDeltaTime); }

    SceneObject* box(const std::string& name, vec3 position, vec3 size = vec3(1), bool trigger = false) {
        SceneObject* o = scene.create(name);
        o->setPosition(position);
        auto* c = o->add<BoxCollider>();
        c->size = size;
        c->isTrigger = trigger;
        return o;
    }

    SceneObject* ball(const std::string& name, vec3 position, float radius = 0.5f, bool trigger = false) {
        SceneObject* o = scene.create(name);
        o->setPosition(position);
        auto* c = o->add<SphereCollider>();
        c->radius = radius;
        c->isTrigger = trigger;
        return o;
    }

    // A 1 m deep slab whose top is at y = 0, `half` metres each way.
    SceneObject* floor(float half = 50) {
        SceneObject* o = box("Floor", vec3(0, -0.5f, 0), vec3(2 * half, 1, 2 * half));
        o->isStatic = true;
        return o;
    }

    Rigidbody* dynamicBox(const std::string& name, vec3 position, float mass = 1) {
        auto* rb = box(name, position)->add<Rigidbody>();
        rb->mass = mass;
        return rb;
    }

    // A 2 m tall, 0.5 m radius controller standing with its feet at `feet`.
    CharacterController* controller(vec3 feet) {
        SceneObject* o = scene.create("Player");
        o->setPosition(feet);
        auto* cc = o->add<CharacterController>();
        cc->center = vec3(0, 1, 0);
        return cc;
    }
};

}  // namespace orv::test
