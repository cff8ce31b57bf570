// The physics components in scene files, by the names the game's data uses.
#include "PhysicsFixture.h"
#include "engine/core/SceneLoader.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/ParentConstraint.h"

namespace orv::test {
namespace {

// Loads one scene from JSON text and reads each component back, to pin down the type and field
// names that scene data may use. The loader turns the text into objects, which are then found by
// path and their components by type. References between objects are checked by comparing pointers
// with the objects or components they should lead to. Renaming a field or type on the engine side
// without keeping its name in the data makes this test fail.
TEST(PhysicsSceneData, ComponentsAndFieldsLoadByName) {
    auto world = makeWorld();
    std::vector<std::string> errors;
    auto scene = SceneLoader::loadText(*world, "T", R"({
      "objects": [
        { "name": "Frame", "components": [ { "type": "Rigidbody", "isKinematic": true } ] },
        { "name": "Door", "components": [
            { "type": "BoxCollider", "center": [0, 1, 0], "size": [1, 2, 0.1], "isTrigger": false },
            { "type": "Rigidbody", "mass": 20, "useGravity": false, "drag": 0.5, "angularDrag": 2,
              "freezeRotation": true },
            { "type": "HingeJoint", "connectedBody": {"ref": "Frame"}, "anchor": [-0.5, 0, 0], "axis": [0, 1, 0],
              "useLimits": true, "minAngle": -5, "maxAngle": 100, "useSpring": true, "spring": 30, "damper": 4,
              "targetPosition": 90 } ] },
        { "name": "Zone", "components": [
            { "type": "SphereCollider", "center": [0, 0.5, 0], "radius": 3, "isTrigger": true },
            { "type": "CapsuleCollider", "radius": 0.3, "height": 1.5, "direction": 2, "enabled": false } ] },
        { "name": "Player", "components": [
            { "type": "CharacterController", "center": [0, 0.9, 0], "radius": 0.4, "height": 1.8,
              "slopeLimit": 50, "stepOffset": 0.25, "skinWidth": 0.05 } ] },
        { "name": "Room", "components": [ { "type": "MeshCollider", "mesh": "Cube" } ] },
        { "name": "Lamp", "components": [
            { "type": "ParentConstraint", "source": {"ref": "Player"}, "positionOffset": [0, 2, 0],
              "rotationOffset": [0, 45, 0], "constraintActive": false } ] }
      ]
    })",
                                          errors);
    // Everything below reads from the scene, so the test stops here if loading failed and shows
    // the first error the loader gave.
    ASSERT_TRUE(scene) << (errors.empty() ? "" : errors[0]);

    SceneObject* door = scene->findPath("Door");
    auto* box = door->get<BoxCollider>();
    EXPECT_EQ(box->center, vec3(0, 1, 0));
    // Values are compared exactly, so a number such as 0.1, which has no exact binary form, must
    // be read as the same float that the literal 0.1f gives.
    EXPECT_EQ(box->size, vec3(1, 2, 0.1f));
    auto* rb = door->get<Rigidbody>();
    EXPECT_EQ(rb->mass, 20);
    EXPECT_FALSE(rb->useGravity);
    // The door's data leaves this field out, so the default must hold, even though the frame
    // loaded before it sets the field to true.
    EXPECT_FALSE(rb->isKinematic);
    EXPECT_EQ(rb->drag, 0.5f);
    EXPECT_EQ(rb->angularDrag, 2);
    EXPECT_TRUE(rb->freezeRotation);
    auto* hinge = door->get<HingeJoint>();
    // The data names an object, but the field holds a body: the reference must resolve to the
    // Rigidbody on that object. The constraint's source below is written the same way and resolves
    // to the object itself.
    EXPECT_EQ(hinge->connectedBody.get(), scene->findPath("Frame")->get<Rigidbody>());
    EXPECT_EQ(hinge->anchor, vec3(-0.5f, 0, 0));
    EXPECT_EQ(hinge->axis, vec3(0, 1, 0));
    EXPECT_TRUE(hinge->useLimits);
    EXPECT_EQ(hinge->minAngle, -5);
    EXPECT_EQ(hinge->maxAngle, 100);
    EXPECT_TRUE(hinge->useSpring);
    EXPECT_EQ(hinge->spring, 30);
    EXPECT_EQ(hinge->damper, 4);
    EXPECT_EQ(hinge->targetPosition, 90);

    SceneObject* zone = scene->findPath("Zone");
    // The zone carries two colliders, so each is fetched by its concrete type.
    auto* sphere = zone->get<SphereCollider>();
    EXPECT_EQ(sphere->center, vec3(0, 0.5f, 0));
    EXPECT_EQ(sphere->radius, 3);
    EXPECT_TRUE(sphere->isTrigger);
    auto* capsule = zone->get<CapsuleCollider>();
    EXPECT_EQ(capsule->radius, 0.3f);
    EXPECT_EQ(capsule->height, 1.5f);
    EXPECT_EQ(capsule->direction, 2);
    // A component disabled in the data is still created and found, with its other fields filled
    // in; only its enabled state differs.
    EXPECT_FALSE(capsule->enabled());

    auto* cc = scene->findPath("Player")->get<CharacterController>();
    EXPECT_EQ(cc->center, vec3(0, 0.9f, 0));
    EXPECT_EQ(cc->radius, 0.4f);
    EXPECT_EQ(cc->height, 1.8f);
    EXPECT_EQ(cc->slopeLimit, 50);
    EXPECT_EQ(cc->stepOffset, 0.25f);
    EXPECT_EQ(cc->skinWidth, 0.05f);

    auto* mesh = scene->findPath("Room")->get<MeshCollider>();
    // The data gives the mesh by name, so this shows that the name led to a mesh, and guards the
    // read of its triangles below.
    ASSERT_TRUE(mesh->mesh);
    EXPECT_GT(mesh->mesh->triangleCount(), 0u);

    auto* follow = scene->findPath("Lamp")->get<ParentConstraint>();
    EXPECT_EQ(follow->source.get(), scene->findPath("Player"));
    EXPECT_EQ(follow->positionOffset, vec3(0, 2, 0));
    // The offset keeps the three angles as written.
    EXPECT_EQ(follow->rotationOffset, vec3(0, 45, 0));
    EXPECT_FALSE(follow->constraintActive);
}

}  // namespace
}  // namespace orv::test
