// The physics service's costs, each beside Bullet's own for the same work:
// ray casts through it and on Bullet itself, among static boxes alone and with
// movable colliders as many as the house has; a physics step of bodies among
// static and trigger colliders, through the service and as Bullet's step
// alone; character controller moves.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

using namespace orv;

// A world with the physics service alone, so that steps measure physics only.
std::unique_ptr<World> physicsWorld() {
    setLogQuiet(true);
    WorldConfig config;
    config.createServices = false;
    auto world = std::make_unique<World>(config);
    world->addService(std::make_unique<PhysicsWorld>(*world));
    return world;
}

SceneObject* staticBox(Scene& scene, vec3 position, vec3 size, float yaw = 0) {
    SceneObject* o = scene.create("Box");
    o->isStatic = true;
    o->setPositionAndRotation(position, math::fromEuler(vec3(0, yaw, 0)));
    o->add<BoxCollider>()->size = size;
    return o;
}

// ~2,000 static boxes (crates, pillars, wall pieces) over a 90 m square, and
// 1,000 rays through them at eye height, 20 m long, as sight checks are.
struct CastScene {
    std::unique_ptr<World> world = physicsWorld();
    PhysicsWorld& physics = *world->service<PhysicsWorld>();
    struct Ray {
        vec3 from, direction;
    };
    std::vector<Ray> rays;
    static constexpr float length = 20;

    // With `movable` colliders besides, moved once so that the physics knows
    // they move (as the house's doors, drawers, items and enemies are).
    explicit CastScene(int movable) {
        Scene& scene = world->emptyScene("Casts");
        Random random(7);
        staticBox(scene, vec3(0, -0.5f, 0), vec3(100, 1, 100));
        for (int i = 0; i < 2000; ++i) {
            vec3 size(random.range(0.3f, 2.5f), random.range(0.3f, 3.0f), random.range(0.3f, 2.5f));
            vec3 at(random.range(-45.0f, 45.0f), size.y / 2, random.range(-45.0f, 45.0f));
            staticBox(scene, at, size, random.range(0.0f, 90.0f));
        }
        std::vector<SceneObject*> moving;
        for (int i = 0; i < movable; ++i) {
            SceneObject* o = scene.create("Movable");
            o->setPosition(vec3(random.range(-45.0f, 45.0f), 0.5f, random.range(-45.0f, 45.0f)));
            o->add<BoxCollider>()->size = vec3(random.range(0.2f, 1.0f));
            moving.push_back(o);
        }
        for (int i = 0; i < 1000; ++i) {
            float angle = random.range(0.0f, 6.2831853f);
            rays.push_back({vec3(random.range(-45.0f, 45.0f), 1.6f, random.range(-45.0f, 45.0f)),
                            vec3(std::cos(angle), random.range(-0.1f, 0.1f), std::sin(angle))});
        }
        world->step(world->time.fixedDeltaTime);
        for (SceneObject* o : moving) o->translate(vec3(0, 0.2f, 0));
        world->step(world->time.fixedDeltaTime);
        // Both ways must see the same world, or the comparison means nothing.
        for (const Ray& r : rays) {
            auto hit = physics.raycast(r.from, r.direction, length);
            auto raw = rawCast(r);
            if (bool(hit) != raw.hasHit() || (hit && raw.m_collisionObject->getUserPointer() != hit->collider)) std::abort();
        }
    }

    btCollisionWorld::ClosestRayResultCallback rawCast(const Ray& r) {
        btVector3 from = btVector3(r.from.x, r.from.y, r.from.z);
        // The end the service computes, to the last bit: a ray grazing a corner hits or misses by it.
        vec3 end = r.from + r.direction / glm::length(r.direction) * length;
        btVector3 to(end.x, end.y, end.z);
        btCollisionWorld::ClosestRayResultCallback cb(from, to);
        physics.bulletWorld().rayTest(from, to, cb);
        return cb;
    }
};

// The house's count of colliders on objects not marked static.
constexpr int houseMovables = 365;

CastScene& castScene(int movable) {
    static CastScene statics(0), mixed(houseMovables);
    return movable ? mixed : statics;
}

void BM_Raycast1000_PhysicsWorld(benchmark::State& state) {
    CastScene& s = castScene(int(state.range(0)));
    for (auto _ : state)
        for (const auto& r : s.rays) benchmark::DoNotOptimize(s.physics.raycast(r.from, r.direction, CastScene::length));
    state.SetItemsProcessed(state.iterations() * int64_t(s.rays.size()));
}
BENCHMARK(BM_Raycast1000_PhysicsWorld)->ArgName("movable")->Arg(0)->Arg(houseMovables)->Unit(benchmark::kMicrosecond);

void BM_Raycast1000_BulletDirect(benchmark::State& state) {
    CastScene& s = castScene(int(state.range(0)));
    for (auto _ : state)
        for (const auto& r : s.rays) benchmark::DoNotOptimize(s.rawCast(r).m_closestHitFraction);
    state.SetItemsProcessed(state.iterations() * int64_t(s.rays.size()));
}
BENCHMARK(BM_Raycast1000_BulletDirect)->ArgName("movable")->Arg(0)->Arg(houseMovables)->Unit(benchmark::kMicrosecond);

// This thread's processor time.
double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The two rows above, taken in turns within each iteration, so that a load
// on the machine that comes and goes weighs on both alike: the counter is the
// service's time over Bullet's for the same 1,000 rays (the median of the
// iterations' ratios is the figure to read).
void BM_Raycast1000_ServiceOverBullet(benchmark::State& state) {
    CastScene& s = castScene(int(state.range(0)));
    double service = 0, bullet = 0;
    for (auto _ : state) {
        double start = threadSeconds();
        for (const auto& r : s.rays) benchmark::DoNotOptimize(s.physics.raycast(r.from, r.direction, CastScene::length));
        double middle = threadSeconds();
        for (const auto& r : s.rays) benchmark::DoNotOptimize(s.rawCast(r).m_closestHitFraction);
        double end = threadSeconds();
        service += middle - start;
        bullet += end - middle;
    }
    state.counters["service_over_bullet"] = service / bullet;
}
BENCHMARK(BM_Raycast1000_ServiceOverBullet)->ArgName("movable")->Arg(0)->Arg(houseMovables)->Unit(benchmark::kMicrosecond);

// Counts trigger events, as game code listening to volumes would.
class EventCounter : public Component {
public:
    int64_t* events = nullptr;
    void onTriggerEnter(Collider&) override { ++*events; }
    void onTriggerStay(Collider&) override { ++*events; }
    void onTriggerExit(Collider&) override { ++*events; }
};

// Steers its body round a circle, as an enemy's movement would.
class Circler : public Component {
public:
    float phase = 0;
    void fixedUpdate() override {
        phase += 0.05f;
        get<Rigidbody>()->setVelocity(vec3(std::cos(phase), 0, std::sin(phase)) * 4.0f);
    }
};

// 300 trigger volumes (a 20 x 15 grid of room-sized boxes) and 50 bodies
// running circles through them, on a floor with 200 static crates.

// 300 room-sized trigger volumes in a 20 x 15 grid, each counting its events.
void roomTriggers(Scene& scene, int64_t& events) {
    for (int x = 0; x < 20; ++x)
        for (int z = 0; z < 15; ++z) {
            SceneObject* o = staticBox(scene, vec3(-38 + 4.0f * float(x), 1.5f, -28 + 4.0f * float(z)), vec3(3.5f, 3, 3.5f));
            o->get<BoxCollider>()->isTrigger = true;
            o->add<EventCounter>()->events = &events;
        }
}

void BM_StepTriggersAndBodies(benchmark::State& state) {
    auto world = physicsWorld();
    Scene& scene = world->emptyScene("Step");
    Random random(11);
    int64_t events = 0;
    staticBox(scene, vec3(0, -0.5f, 0), vec3(100, 1, 100));
    for (int i = 0; i < 200; ++i)
        staticBox(scene, vec3(random.range(-40.0f, 40.0f), 0.5f, random.range(-30.0f, 30.0f)), vec3(1));
    roomTriggers(scene, events);
    for (int i = 0; i < 50; ++i) {
        SceneObject* o = scene.create("Body");
        o->setPosition(vec3(random.range(-35.0f, 35.0f), 1.5f, random.range(-25.0f, 25.0f)));
        o->add<SphereCollider>()->radius = 0.3f;
        auto* rb = o->add<Rigidbody>();
        rb->useGravity = false;
        o->add<Circler>()->phase = random.range(0.0f, 6.0f);
    }
    const float dt = world->time.fixedDeltaTime;
    world->step(dt);
    events = 0;
    for (auto _ : state) world->step(dt);  // one physics step per frame
    state.counters["events/step"] = benchmark::Counter(double(events) / double(state.iterations()));
}
BENCHMARK(BM_StepTriggersAndBodies)->Unit(benchmark::kMicrosecond);

// 50 bodies running circles among 2,000 colliders: 1,700 static crates and
// 300 room-sized trigger volumes. One physics step through the service (its
// syncs, trigger events and write-back included) against Bullet's step of
// the same world alone. The bodies are steered on Bullet's side in both, so
// that both step the same kind of world.
struct BusyStep {
    std::unique_ptr<World> world = physicsWorld();
    PhysicsWorld& physics = *world->service<PhysicsWorld>();
    std::vector<btRigidBody*> bodies;
    std::vector<float> phases;
    int64_t events = 0;

    BusyStep() {
        Scene& scene = world->emptyScene("Step");
        Random random(11);
        staticBox(scene, vec3(0, -0.5f, 0), vec3(100, 1, 100));
        for (int i = 0; i < 1699; ++i)
            staticBox(scene, vec3(random.range(-45.0f, 45.0f), 0.5f, random.range(-45.0f, 45.0f)), vec3(0.6f));
        roomTriggers(scene, events);
        for (int i = 0; i < 50; ++i) {
            SceneObject* o = scene.create("Body");
            o->setPosition(vec3(random.range(-35.0f, 35.0f), 1.5f, random.range(-25.0f, 25.0f)));
            o->add<SphereCollider>()->radius = 0.3f;
            auto* rb = o->add<Rigidbody>();
            rb->useGravity = false;
            phases.push_back(random.range(0.0f, 6.0f));
        }
        world->step(world->time.fixedDeltaTime);
        auto& objects = physics.bulletWorld().getCollisionObjectArray();
        for (int i = 0; i < objects.size(); ++i)
            if (auto* body = btRigidBody::upcast(objects[i]); body && !body->isStaticOrKinematicObject())
                bodies.push_back(body);
        if (bodies.size() != phases.size()) std::abort();
        events = 0;
    }
    void steer() {
        for (size_t i = 0; i < bodies.size(); ++i) {
            phases[i] += 0.05f;
            bodies[i]->setLinearVelocity(btVector3(std::cos(phases[i]), 0, std::sin(phases[i])) * 4.0f);
            bodies[i]->activate(true);
        }
    }
};

void BM_Step50Bodies2000Colliders_PhysicsWorld(benchmark::State& state) {
    BusyStep s;
    const float dt = s.world->time.fixedDeltaTime;
    for (auto _ : state) {
        s.steer();
        s.physics.fixedStep(dt);
    }
    state.counters["events/step"] = benchmark::Counter(double(s.events) / double(state.iterations()));
}
BENCHMARK(BM_Step50Bodies2000Colliders_PhysicsWorld)->Unit(benchmark::kMicrosecond);

void BM_Step50Bodies2000Colliders_BulletDirect(benchmark::State& state) {
    BusyStep s;
    const float dt = s.world->time.fixedDeltaTime;
    for (auto _ : state) {
        s.steer();
        s.physics.bulletWorld().stepSimulation(dt, 0, dt);
    }
}
BENCHMARK(BM_Step50Bodies2000Colliders_BulletDirect)->Unit(benchmark::kMicrosecond);

// 100 moves of the player round a 2 m square in a furnished room: over a
// 0.2 m step and back, along a wall, with gravity.
void BM_ControllerMoves100(benchmark::State& state) {
    auto world = physicsWorld();
    Scene& scene = world->emptyScene("Moves");
    Random random(5);
    staticBox(scene, vec3(0, -0.5f, 0), vec3(40, 1, 40));
    staticBox(scene, vec3(2.5f, 0.1f, 1), vec3(1, 0.2f, 4));  // a step across the square's far side
    staticBox(scene, vec3(1, 1.5f, 2.6f), vec3(6, 3, 0.2f));  // a wall just beyond its top side
    for (int i = 0; i < 100; ++i)
        staticBox(scene, vec3(random.range(-15.0f, 15.0f), 0.5f, random.range(-15.0f, -4.0f)), vec3(1));
    SceneObject* player = scene.create("Player");
    auto* cc = player->add<CharacterController>();
    cc->center = vec3(0, 1, 0);
    world->step(world->time.fixedDeltaTime);
    const vec3 sides[] = {{1, 0, 0}, {0, 0, 1}, {-1, 0, 0}, {0, 0, -1}};
    for (auto _ : state)
        for (int i = 0; i < 100; ++i) {
            vec3 walk = sides[i / 25] * 0.08f;
            benchmark::DoNotOptimize(cc->move(walk + vec3(0, cc->isGrounded() ? -0.02f : -0.1f, 0)));
        }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_ControllerMoves100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
