/*
 * Builds a scene in code: a SceneKit asks the world for an empty scene and fills it with meshes,
 * lights and cameras. The calls return plain pointers to what was added, so a test can go on
 * changing it between frames. Materials are made apart and passed in, and objects given the same
 * one can share a batch. Post-processing belongs to the world's shared profile, not to the scene,
 * so a test that compares colours calls plainPost() first.
 */
#pragma once
// Small scenes made in code for the drawing tests.
#include <memory>

#include "engine/core/MeshRenderer.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/PostProcessProfile.h"

namespace orv::test {

// Makes a new material at each call; to let objects share one, keep the pointer and pass it again.
inline std::shared_ptr<Material> material(vec4 color, const char* shader = "Standard") {
    auto m = std::make_shared<Material>();
    m->shader = shader;
    m->color = color;
    return m;
}

struct SceneKit {
    World& world;
    Scene& scene;

    explicit SceneKit(World& w, const std::string& name = "RenderTest") : world(w), scene(w.emptyScene(name)) {}

    SceneObject* mesh(const char* name, const char* meshName, vec3 position, vec3 scale,
                      std::shared_ptr<Material> m, bool isStatic = false) {
        SceneObject* o = scene.create(name);
        o->isStatic = isStatic;
        o->setPosition(position);
        o->setLocalScale(scale);
        auto* r = o->add<MeshRenderer>();
        r->mesh = world.assets().load<Mesh>(meshName);
        r->material = std::move(m);
        return o;
    }
    SceneObject* box(const char* name, vec3 position, vec3 scale, std::shared_ptr<Material> m, bool isStatic = false) {
        return mesh(name, "Cube", position, scale, std::move(m), isStatic);
    }
    // An angle of zero shines along +z, the way the camera looks. The spot angle has a default
    // because point lights are made here too.
    Light* light(LightType type, vec3 position, vec3 euler, vec3 color, float intensity, float range, float spotAngle = 30) {
        SceneObject* o = scene.create("Light");
        o->setPosition(position);
        o->setEulerAngles(euler);
        auto* l = o->add<Light>();
        l->lightType = type;
        l->color = vec4(color, 1);
        l->intensity = intensity;
        l->range = range;
        l->spotAngle = spotAngle;
        return l;
    }
    Camera* camera(vec3 position, vec3 euler = vec3(0), vec4 clear = vec4(0, 0, 0, 1)) {
        SceneObject* o = scene.create("Camera");
        o->setPosition(position);
        o->setEulerAngles(euler);
        auto* c = o->add<Camera>();
        c->clearColor = clear;
        return c;
    }
    // Every effect off, so that colours can be compared exactly.
    PostProcessProfile& plainPost() {
        // Changes the shared profile in place and returns it, so a test can switch single effects
        // back on through the reference.
        auto& p = *PostProcessProfile::shared(world);
        p.bloom.enabled = p.chromaticAberration.enabled = p.vignette.enabled = p.colorGrading.enabled = false;
        return p;
    }
};

}  // namespace orv::test
