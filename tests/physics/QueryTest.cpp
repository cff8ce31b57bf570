// Ray casts, sphere casts and overlap tests.
#include "PhysicsFixture.h"
#include "engine/core/MeshRenderer.h"
#include "engine/core/Random.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"

namespace orv::test {
namespace {

// Dereferenced unchecked: the name has to be that of an existing layer.
int layer(const char* name) { return *layers::index(name); }

// Along +Z from the origin: an "Ignore Raycast" box, a trigger, a Default box, an Enemy box.
struct PhysicsCasts : PhysicsFixture {
    // The boxes are 1 m wide, so a ray from the origin meets their near faces at 1.5, 2.5, 4.5 and
    // 9.5. The distances in the tests below come from these.
    SceneObject* hidden = box("Hidden", vec3(0, 0, 2));
    SceneObject* trigger = box("Trigger", vec3(0, 0, 3), vec3(1), true);
    SceneObject* wall = box("Wall", vec3(0, 0, 5));
    SceneObject* enemy = box("Enemy", vec3(0, 0, 10));
    PhysicsCasts() {
        hidden->setLayer(layer("Ignore Raycast"));
        enemy->setLayer(layer("Enemy"));
    }
};

using PhysicsQueries = PhysicsFixture;

TEST_F(PhysicsCasts, RaycastHonoursLengthMaskAndTriggers) {
    struct Case {
        const char* name;
        vec3 direction;
        float maxDistance;
        LayerMask mask;
        QueryTriggers triggers;
        const char* hit;  // null: a miss
        float distance;
    };
    // Unlike the default mask, this one includes "Ignore Raycast".
    const LayerMask all = layers::all;
    const LayerMask enemyOnly = layers::mask({"Enemy"});
    // The length counts in metres whatever the direction's own length: a direction of 7 still hits
    // at 4.5. The rows with 4.51 and 4.49 bracket the wall's near face, and a zero direction is a
    // miss, not an error.
    const Case cases[] = {
        {"nearest solid", {0, 0, 1}, 20, defaultRaycastLayers(), QueryTriggers::Ignore, "Wall", 4.5f},
        {"not normalised", {0, 0, 7}, 20, defaultRaycastLayers(), QueryTriggers::Ignore, "Wall", 4.5f},
        {"just long enough", {0, 0, 1}, 4.51f, defaultRaycastLayers(), QueryTriggers::Ignore, "Wall", 4.5f},
        {"too short", {0, 0, 1}, 4.49f, defaultRaycastLayers(), QueryTriggers::Ignore, nullptr, 0},
        {"triggers included", {0, 0, 1}, 20, defaultRaycastLayers(), QueryTriggers::Collide, "Trigger", 2.5f},
        {"Ignore Raycast asked for", {0, 0, 1}, 20, all, QueryTriggers::Ignore, "Hidden", 1.5f},
        {"masked to Enemy", {0, 0, 1}, 20, enemyOnly, QueryTriggers::Collide, "Enemy", 9.5f},
        {"masked out", {0, 0, 1}, 20, layers::mask({"Player"}), QueryTriggers::Collide, nullptr, 0},
        {"other way", {0, 0, -1}, 20, all, QueryTriggers::Collide, nullptr, 0},
        {"zero direction", {0, 0, 0}, 20, all, QueryTriggers::Collide, nullptr, 0},
    };
    for (const Case& c : cases) {
        auto hit = physics.raycast(vec3(0), c.direction, c.maxDistance, c.mask, c.triggers);
        if (!c.hit) {
            // The streamed part is evaluated only when the expectation fails, that is when there
            // is a hit, so an empty result is never dereferenced here.
            EXPECT_FALSE(hit) << c.name << ": hit " << hit->object->name();
            continue;
        }
        ASSERT_TRUE(hit) << c.name;
        EXPECT_EQ(hit->object->name(), c.hit) << c.name;
        EXPECT_EQ(&hit->collider->object(), hit->object) << c.name;
        EXPECT_NEAR(hit->distance, c.distance, 1e-4) << c.name;
        // The ray starts at the origin and runs along +Z, so the point's z equals the distance.
        EXPECT_NEAR(hit->point.z, c.distance, 1e-4) << c.name;
        EXPECT_NEAR(hit->normal.z, -1, 1e-4) << c.name;
    }
}

TEST_F(PhysicsCasts, DefaultsSkipIgnoreRaycastButHitTriggers) {
    auto hit = Physics::raycast(*world, vec3(0), vec3(0, 0, 1));
    ASSERT_TRUE(hit);
    // The hidden box at 1.5 is nearer but masked out by default; the trigger at 2.5 comes next and
    // counts when nothing is said about triggers.
    EXPECT_EQ(hit->object, trigger);
}

TEST_F(PhysicsCasts, RaycastAllListsEachColliderNearestFirst) {
    auto hits = physics.raycastAll(vec3(0), vec3(0, 0, 1), 20, layers::all);
    std::vector<std::string> names;
    for (auto& h : hits) names.push_back(h.object->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Hidden", "Trigger", "Wall", "Enemy"}));
    // Within 6 m only the wall is left: the hidden box is masked out, the trigger ignored, and the
    // enemy's face is at 9.5.
    EXPECT_EQ(physics.raycastAll(vec3(0), vec3(0, 0, 1), 6, defaultRaycastLayers(), QueryTriggers::Ignore).size(), 1u);
}

TEST_F(PhysicsCasts, LinecastStopsAtItsEnd) {
    // The segment lies in the gap between the trigger's far face at 3.5 and the wall's near face
    // at 4.5. The second one ends 0.1 m inside the wall, 0.9 m after its start.
    EXPECT_FALSE(physics.linecast(vec3(0, 0, 3.6f), vec3(0, 0, 4.4f)));
    auto hit = physics.linecast(vec3(0, 0, 3.6f), vec3(0, 0, 4.6f));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, wall);
    EXPECT_NEAR(hit->distance, 0.9f, 1e-4);
}

TEST_F(PhysicsCasts, CastsSeeWhatMovedThisFrame) {
    // Gets the boxes through a step first, so that the casts below have to notice changes to
    // colliders already in use and not just new ones.
    step();
    wall->setPosition(vec3(0, 0, 7));
    auto hit = physics.raycast(vec3(0), vec3(0, 0, 1), 20, defaultRaycastLayers(), QueryTriggers::Ignore);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 6.5f, 1e-4) << "moved, not yet stepped";

    SceneObject* fresh = box("Fresh", vec3(0, 0, 4));
    hit = physics.raycast(vec3(0), vec3(0, 0, 1), 20, defaultRaycastLayers(), QueryTriggers::Ignore);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, fresh) << "created this frame";

    fresh->setActive(false);
    // The object stays active; only its collider is switched off, the other way for a box to drop
    // out. The nearest one left for this mask is the enemy.
    wall->get<BoxCollider>()->setEnabled(false);
    hit = physics.raycast(vec3(0), vec3(0, 0, 1), 20, defaultRaycastLayers(), QueryTriggers::Ignore);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, enemy) << "inactive objects and disabled colliders are not hit";
}

// Only the objects that report a change are looked at again before a query:
// what reaches a collider through its parent, its layer, or its body's other
// colliders must report too.
TEST_F(PhysicsQueries, QueriesSeeMovesThroughParentsLayersAndBodies) {
    const vec3 origin(0, 0.5f, 0), north(0, 0, 1);
    SceneObject* carrier = scene.create("Carrier");
    SceneObject* crate = box("Crate", vec3(0, 0.5f, 4));
    crate->setParent(carrier);
    Rigidbody* body = dynamicBox("Body", vec3(10, 0.5f, 0));
    body->useGravity = false;
    // A second collider on the same body, 3 m north of its box, at (10, 0.5, 3). It is there to
    // show that a body's step moves more than its first collider.
    body->object().add<SphereCollider>()->center = vec3(0, 0, 3);
    step();
    // Gives -1 for a miss, so that hits and misses can be compared alike.
    auto distance = [&](LayerMask mask = layers::all) {
        auto hit = physics.raycast(origin, north, 50, mask);
        return hit ? hit->distance : -1.0f;
    };
    ASSERT_NEAR(distance(), 3.5f, 1e-4);

    // Only the parent is touched. The crate goes from z = 4 to 6, and its near face from 3.5 to
    // 5.5.
    carrier->setPosition(vec3(0, 0, 2));
    EXPECT_NEAR(distance(), 5.5f, 1e-4) << "moved with its parent, between two queries";
    carrier->setPosition(vec3(0, 0, 2));
    EXPECT_NEAR(distance(), 5.5f, 1e-4) << "a query with nothing changed";

    crate->setLayer(3);
    // With layer 3 masked out nothing else stands on the ray, so the moved crate turns into a
    // miss.
    EXPECT_NEAR(distance(~layers::bit(3)), -1.0f, 1e-4) << "a new layer, between two queries";
    crate->setLayer(0);

    // The body's step carries its second collider, the sphere 3 m north of it, along.
    body->setVelocity(vec3(-10 / world->time.fixedDeltaTime, 0, 0));
    // The speed set above covers 10 m in one fixed step, which brings the body from x = 10 to 0
    // and its sphere to (0, 0.5, 3). The cross ray from x = -5 then meets the sphere's side at
    // -0.5, after 4.5 m.
    step();
    ASSERT_NEAR(body->object().position().x, 0, 0.01f);
    auto hit = physics.raycast(vec3(-5, 0.5f, 3), vec3(1, 0, 0), 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &body->object());
    EXPECT_NEAR(hit->distance, 4.5f, 0.02f);

    // An object destroyed after a move and before the next query is simply gone.
    carrier->setPosition(vec3(0, 0, 20));
    scene.destroy(carrier);
    world->step(0);
    // Had the crate been left behind, it would stand at z = 24 with its near face at 23.5, well
    // within this ray, which runs from 15 to 25.
    EXPECT_EQ(physics.raycast(vec3(0, 0.5f, 15), north, 10), std::nullopt);
}

TEST_F(PhysicsCasts, ANewSceneStartsEmpty) {
    step();
    // Only the physics service is used after this, not the fixture's pointers to objects of the
    // earlier scene.
    world->emptyScene();
    EXPECT_TRUE(physics.raycastAll(vec3(0), vec3(0, 0, 1), 20, layers::all).empty());
    EXPECT_TRUE(physics.overlapSphere(vec3(0, 0, 5), 1).empty());
}

TEST_F(PhysicsCasts, StaticObjectsAreBroughtUpToDateByTheStep) {
    wall->isStatic = true;
    step();
    wall->setPosition(vec3(0, 0, 7));
    // A static object's move is checked after a step, where the moving wall above was checked
    // before one. The near face is then at 7 - 0.5 = 6.5.
    step();
    auto hit = physics.raycast(vec3(0), vec3(0, 0, 1), 20, defaultRaycastLayers(), QueryTriggers::Ignore);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 6.5f, 1e-4);
}

TEST_F(PhysicsQueries, CollidersFollowScaleRotationAndCentre) {
    SceneObject* parent = scene.create("Parent");
    parent->setLocalScale(vec3(2));
    SceneObject* o = scene.create("Crate", parent);
    o->setLocalPosition(vec3(0, 0, 10));                    // 20 m away, 2 m wide
    o->add<BoxCollider>()->center = vec3(0, 0, -1);         // 2 m nearer once scaled
    auto hit = physics.raycast(vec3(0), vec3(0, 0, 1));
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 20 - 2 - 1, 1e-4);

    o->setEulerAngles(vec3(0, 180, 0));  // the centre turns with it: now 2 m farther
    hit = physics.raycast(vec3(0), vec3(0, 0, 1));
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 20 + 2 - 1, 1e-4);

    // At scale 1 the crate is at z = 10, its centre, still turned away, at 11, and its half width
    // is back to 0.5: the near face is at 10.5.
    parent->setLocalScale(vec3(1));
    hit = physics.raycast(vec3(0), vec3(0, 0, 1));
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 10 + 1 - 0.5f, 1e-4);
}

TEST_F(PhysicsQueries, CapsulesLieAlongTheirDirection) {
    SceneObject* log = scene.create("Log");
    auto* capsule = log->add<CapsuleCollider>();
    capsule->height = 4;
    // 2 stands for the z axis.
    capsule->direction = 2;
    auto end = physics.raycast(vec3(0, 0, 10), vec3(0, 0, -1));
    ASSERT_TRUE(end);
    EXPECT_NEAR(end->point.z, 2, 1e-3) << "the height runs along z, its rounded ends included";
    // The height of 4 includes two end caps of 0.5, so the straight part ends at z = 1.5. A ray
    // there still meets the full radius, while one at 2.2 passes beyond the tip at 2.
    auto side = physics.raycast(vec3(0, 10, 1.5f), vec3(0, -1, 0));
    ASSERT_TRUE(side);
    EXPECT_NEAR(side->point.y, 0.5f, 1e-3);
    EXPECT_FALSE(physics.raycast(vec3(0, 10, 2.2f), vec3(0, -1, 0)));
}

TEST_F(PhysicsQueries, SphereCastFindsWhatARayWouldMiss) {
    box("Post", vec3(0.8f, 0, 5));  // its side at x = 0.3: beside a ray along z, within the sphere's reach
    auto ray = physics.raycast(vec3(0), vec3(0, 0, 1));
    EXPECT_FALSE(ray);
    auto hit = physics.sphereCast(vec3(0), 0.5f, vec3(0, 0, 1), 20);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name(), "Post");
    // Against an edge: Bullet rounds a box's edges by its collision margin (4 cm).
    EXPECT_NEAR(hit->point.z, 4.5f, 0.02f) << "touches the near face";
    // The post's near edge is 0.3 to the side of the path, so the sphere touches it when its
    // centre is sqrt(0.5² - 0.3²) = 0.4 before z = 4.5, after a travel of about 4.1. That lies
    // between 4, a head-on touch, and 4.5. It also explains the two misses below: a radius of 0.2
    // does not reach 0.3 sideways, and a length of 3 ends too early.
    EXPECT_GT(hit->distance, 4.5f - 0.5f) << "the sphere's centre travelled less than a ray would";
    EXPECT_LT(hit->distance, 4.5f);
    EXPECT_FALSE(physics.sphereCast(vec3(0), 0.2f, vec3(0, 0, 1), 20)) << "too thin to touch it";
    EXPECT_FALSE(physics.sphereCast(vec3(0), 0.5f, vec3(0, 0, 1), 3)) << "too short";
}

TEST_F(PhysicsQueries, SphereCastDistanceIsTheCentresTravel) {
    box("Wall", vec3(0, 0, 5));
    auto hit = physics.sphereCast(vec3(0), 0.5f, vec3(0, 0, 1), 20);
    ASSERT_TRUE(hit);
    // The wall's face is at 4.5 and the sphere touches it with its centre one radius before that.
    EXPECT_NEAR(hit->distance, 4, 1e-3);
    EXPECT_NEAR(hit->normal.z, -1, 1e-3);
    // A collider the sphere already touches at its start is not counted, so this is a miss and not
    // a hit at distance 0.
    EXPECT_FALSE(physics.sphereCast(vec3(0, 0, 4.8f), 0.5f, vec3(0, 0, 1), 20)) << "starts inside the wall";
}

TEST_F(PhysicsQueries, OverlapSphereListsTouchingCollidersInCreationOrder) {
    SceneObject* b = box("B", vec3(1.2f, 0, 0));                // 0.7 from the centre
    SceneObject* a = ball("A", vec3(-1.4f, 0, 0), 0.5f);        // 0.9 from the centre
    SceneObject* far = box("Far", vec3(3, 0, 0));               // 2.5 away
    SceneObject* zone = box("Zone", vec3(0, 0, 1), vec3(1), true);
    SceneObject* item = ball("Item", vec3(0, -1, 0), 0.5f);
    item->setLayer(layer("Item"));
    (void)far;

    auto found = physics.overlapSphere(vec3(0), 1);
    // The zone and the item, both 0.5 away, are nearer than the first two, yet come after them:
    // the order is that of creation, not of distance.
    EXPECT_EQ(found, (std::vector<Collider*>{b->get<Collider>(), a->get<Collider>(), zone->get<Collider>(),
                                             item->get<Collider>()}));
    // The mask takes out the item and the trigger setting the zone, which leaves the two solid
    // ones on the default layer.
    found = physics.overlapSphere(vec3(0), 1, ~layers::mask({"Item"}), QueryTriggers::Ignore);
    EXPECT_EQ(found, (std::vector<Collider*>{b->get<Collider>(), a->get<Collider>()}));
    EXPECT_TRUE(physics.checkSphere(vec3(0), 0.75f));
    // The nearest surfaces, the zone's and the item's, are 0.5 from the centre.
    EXPECT_FALSE(physics.checkSphere(vec3(0), 0.45f)) << "nothing within 0.45";
    EXPECT_FALSE(physics.checkSphere(vec3(3, 3, 3), 1));
}

TEST_F(PhysicsQueries, MeshCollidersAreHitFromTheFrontOnly) {
    SceneObject* ground = scene.create("Ground");
    ground->setPosition(vec3(0, -1, 0));
    ground->add<MeshRenderer>()->mesh = Mesh::builtin("Plane");  // 10 x 10, facing up
    ground->add<MeshCollider>();                                   // takes the renderer's mesh
    auto down = physics.raycast(vec3(2, 3, 2), vec3(0, -1, 0));
    ASSERT_TRUE(down);
    EXPECT_EQ(down->object, ground);
    EXPECT_NEAR(down->distance, 4, 1e-4);
    EXPECT_NEAR(down->normal.y, 1, 1e-4);
    EXPECT_FALSE(physics.raycast(vec3(2, -3, 2), vec3(0, 1, 0))) << "from behind";
    // The plane reaches 5 m each way, so x = 6 is just off it. Scaled by 2 below it reaches 10 m,
    // and the same ray hits.
    EXPECT_FALSE(physics.raycast(vec3(6, 3, 0), vec3(0, -1, 0))) << "beside it";

    ground->setLocalScale(vec3(2, 1, 2));
    EXPECT_TRUE(physics.raycast(vec3(6, 3, 0), vec3(0, -1, 0))) << "scaled up, it reaches farther";

    SceneObject* empty = scene.create("Empty");
    empty->setPosition(vec3(20, 0, 0));
    empty->add<MeshCollider>();  // no mesh and no renderer: nothing to hit, nothing breaks
    step();
    EXPECT_FALSE(physics.raycast(vec3(20, 3, 0), vec3(0, -1, 0)));
}

// Casts leave out colliders whose bounds lie beyond the nearest hit found so
// far, and answer a repeated ray from the last casts: among a clutter of
// turned boxes, balls and capsules, resting and moved, every ray and sphere
// cast must give what Bullet's own full search gives, the first time and
// when cast again.
struct CastsAgainstBullet : PhysicsFixture {
    // A fixed seed, so that a failing ray or sweep number can be found again in the next run.
    Random random{3};
    std::vector<SceneObject*> moving;

    CastsAgainstBullet() {
        for (int i = 0; i < 300; ++i) {
            SceneObject* o = scene.create("Thing");
            o->setPositionAndRotation(vec3(random.range(-8.0f, 8.0f), random.range(-8.0f, 8.0f), random.range(-8.0f, 8.0f)),
                                      math::fromEuler(vec3(random.range(0.0f, 90.0f), random.range(0.0f, 90.0f), 0)));
            // Shape, trigger and static flag follow i modulo 3, 7 and 2. These share no factor, so
            // every mix of the three turns up within 42 objects.
            switch (i % 3) {
                case 0: o->add<BoxCollider>()->size = vec3(random.range(0.05f, 2.0f), random.range(0.05f, 2.0f), 0.3f); break;
                case 1: o->add<SphereCollider>()->radius = random.range(0.1f, 0.8f); break;
                default: o->add<CapsuleCollider>()->direction = i % 2 ? 0 : 2; break;
            }
            o->get<Collider>()->isTrigger = i % 7 == 0;
            o->isStatic = i % 2 == 0;
            if (!o->isStatic) moving.push_back(o);
        }
        step();
        // Shifted after the step and with no further one, so the casts work on colliders whose
        // last stepped place is out of date.
        for (SceneObject* o : moving) o->translate(vec3(0.3f, 0, 0));
    }
    vec3 anywhere() { return vec3(random.range(-9.0f, 9.0f), random.range(-9.0f, 9.0f), random.range(-9.0f, 9.0f)); }
    vec3 anyDirection() {
        // Its length is anything but 1 as a rule, so the tests normalise it themselves when they
        // work out where a ray ends.
        vec3 d = anywhere();
        // Some along an axis, where the bounds test divides by nothing.
        if (random.value() < 0.2f) d = vec3(0, d.y, 0);
        return d;
    }
};

TEST_F(CastsAgainstBullet, RaysFindWhatBulletFinds) {
    int hits = 0;
    for (int i = 0; i < 2000; ++i) {
        vec3 from = anywhere(), direction = anyDirection();
        float length = random.range(1.0f, 30.0f);
        auto hit = physics.raycast(from, direction, length, layers::all);
        // The same ray at once again, with nothing changed in between: this is the case that may
        // be answered from the last casts.
        auto again = physics.raycast(from, direction, length, layers::all);
        vec3 to = from + direction / glm::length(direction) * length;
        btCollisionWorld::ClosestRayResultCallback raw(bt::toBt(from), bt::toBt(to));
        // Has to come after the service's own cast. That query brings moved objects up to date,
        // while this call goes straight to Bullet's world and takes it as it stands.
        physics.bulletWorld().rayTest(raw.m_rayFromWorld, raw.m_rayToWorld, raw);
        ASSERT_EQ(bool(hit), raw.hasHit()) << "ray " << i;
        ASSERT_EQ(bool(again), bool(hit)) << "ray " << i;
        if (!hit) continue;
        ++hits;
        // Bullet's user pointer holds the collider's address, which ties its result back to ours.
        EXPECT_EQ(hit->collider, raw.m_collisionObject->getUserPointer()) << "ray " << i;
        // Compared without a tolerance: leaving colliders out may save work but must not change
        // the result by a single bit.
        EXPECT_EQ(hit->distance, raw.m_closestHitFraction * length) << "ray " << i;
        EXPECT_EQ(again->collider, hit->collider) << "ray " << i;
        EXPECT_EQ(again->distance, hit->distance) << "ray " << i;
        if (i % 200 == 0) {  // a move between two equal casts is seen by the second
            // 50 m is out of reach. The object ends up beyond z = 40, while a ray starts at 9 at
            // most and is no longer than 30.
            hit->object->translate(vec3(0, 0, 50));
            auto moved = physics.raycast(from, direction, length, layers::all);
            EXPECT_TRUE(!moved || moved->collider != hit->collider) << "ray " << i;
            // Put back, so that the rays that follow meet the same clutter.
            hit->object->translate(vec3(0, 0, -50));
        }
    }
    EXPECT_GT(hits, 500) << "the clutter is dense enough to test anything";
}

// Bullet's sweep, counting no collider the sphere touches at its start (as the service does).
struct RawSweep : btCollisionWorld::ClosestConvexResultCallback {
    using ClosestConvexResultCallback::ClosestConvexResultCallback;
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        // Returning the closest fraction so far leaves the search as it was, and Bullet goes on to
        // colliders farther along. Passed on to the base class, a touch at the start would be
        // recorded as the nearest hit and hide them.
        if (r.m_hitFraction <= 0) return m_closestHitFraction;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }
};

TEST_F(CastsAgainstBullet, SphereCastsFindWhatBulletFinds) {
    int hits = 0;
    for (int i = 0; i < 200; ++i) {
        vec3 from = anywhere(), direction = anyDirection();
        float length = random.range(1.0f, 20.0f), radius = random.range(0.05f, 0.6f);
        // First here too, so that Bullet's sweep below sees the shifted objects in their new
        // places.
        auto hit = physics.sphereCast(from, radius, direction, length, layers::all);
        vec3 to = from + direction / glm::length(direction) * length;
        btSphereShape sphere(radius);
        RawSweep raw(bt::toBt(from), bt::toBt(to));
        btQuaternion identity = btQuaternion::getIdentity();
        // Both ends have the same rotation, so the sphere only travels and the hit fraction times
        // the length is its centre's path.
        physics.bulletWorld().convexSweepTest(&sphere, btTransform(identity, bt::toBt(from)),
                                              btTransform(identity, bt::toBt(to)), raw);
        ASSERT_EQ(bool(hit), raw.hasHit()) << "sweep " << i;
        if (!hit) continue;
        ++hits;
        EXPECT_EQ(hit->collider, raw.m_hitCollisionObject->getUserPointer()) << "sweep " << i;
        EXPECT_EQ(hit->distance, raw.m_closestHitFraction * length) << "sweep " << i;
    }
    EXPECT_GT(hits, 50) << "the clutter is dense enough to test anything";
}

TEST_F(PhysicsQueries, CheckSphereIsTrueWhenSeveralTouch) {
    // The centres are at 0, 0.3, 0.6 and 0.9, so the last box's near face is at 0.9 - 0.5 = 0.4,
    // inside the radius of 0.5.
    for (int i = 0; i < 4; ++i) box("Crate", vec3(0.3f * float(i), 0, 0));  // the last 0.4 from the centre
    box("Zone", vec3(0), vec3(1), true);
    EXPECT_TRUE(physics.checkSphere(vec3(0), 0.5f));
    EXPECT_TRUE(physics.checkSphere(vec3(0), 0.5f, layers::all, QueryTriggers::Ignore));
    EXPECT_FALSE(physics.checkSphere(vec3(0), 0.5f, layers::mask({"Enemy"})));
    // The four crates and the zone, since triggers count by default.
    EXPECT_EQ(physics.overlapSphere(vec3(0), 0.5f).size(), 5u) << "the list still holds every one";
}

}  // namespace
}  // namespace orv::test
