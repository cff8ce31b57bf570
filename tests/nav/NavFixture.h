#pragma once
// A world with only the navigation service, a scene built in code from static
// boxes, and a cache folder of its own (tests run in parallel processes).
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "engine/core/MeshRenderer.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshModifier.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavigationWorld.h"
#include "support/TestWorld.h"

namespace orv::test {

inline std::filesystem::path uniqueTempDir(const std::string& label) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    for (char& c : name)
        if (!std::isalnum((unsigned char)c)) c = '_';
    return std::filesystem::temp_directory_path() / ("orvella-" + label + "-" + std::to_string(::getpid()) + "-" + name);
}

inline std::unique_ptr<World> makeNavWorld(const std::filesystem::path& cacheDir) {
    WorldConfig c = testConfig(false);
    c.cacheDir = cacheDir;
    auto w = std::make_unique<World>(c);
    w->addService(std::make_unique<NavigationWorld>(*w));
    return w;
}

// A static box from corner `min` to corner `max`.
inline SceneObject* addBox(Scene& s, const std::string& name, vec3 min, vec3 max, bool isStatic = true) {
    SceneObject* o = s.create(name);
    o->isStatic = isStatic;
    o->setPosition((min + max) * 0.5f);
    o->setLocalScale(max - min);
    o->add<MeshRenderer>()->mesh = Mesh::builtin("Cube");
    return o;
}

// A floor slab whose top is at `top`.
inline SceneObject* addFloor(Scene& s, vec3 min, vec3 max, float top = 0) {
    return addBox(s, "Floor", vec3(min.x, top - 0.2f, min.z), vec3(max.x, top, max.z));
}

struct NavTest : ::testing::Test {
    std::filesystem::path cacheDir = uniqueTempDir("nav");
    std::unique_ptr<World> world = makeNavWorld(cacheDir);
    NavigationWorld& nav = *world->service<NavigationWorld>();
    Scene& scene = world->emptyScene("NavTest");

    ~NavTest() override {
        world.reset();
        std::filesystem::remove_all(cacheDir);
    }

    NavMeshAgent* addAgent(vec3 at, const std::string& name = "Agent") {
        SceneObject* o = scene.create(name);
        o->setPosition(at);
        return o->add<NavMeshAgent>();
    }
    // Runs frames of 1/50 s: one physics step each.
    void runSeconds(float seconds) { run(*world, int(seconds * 50 + 0.5f), 0.02f); }
    // Steps until `done` holds or `seconds` pass; whether it held.
    template <class F>
    bool runUntil(F done, float seconds) {
        for (int i = 0; i < int(seconds * 50); ++i) {
            if (done()) return true;
            run(*world, 1, 0.02f);
        }
        return done();
    }
};

}  // namespace orv::test
