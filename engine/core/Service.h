#pragma once
// An engine service (physics, navigation, animation, audio, rendering, user
// interface) hooked into the world's loop. Services are created by the world
// from the registry, in order of `order`, for headless and windowed runs
// alike unless registered as windowed only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orv {

class World;
class Scene;

class Service {
public:
    virtual ~Service() = default;
    // Objects and components exist, fields are set, nothing is awake yet.
    virtual void sceneLoading(Scene&) {}
    // Everything active is awake and enabled.
    virtual void sceneStarted(Scene&) {}
    virtual void sceneUnloading(Scene&) {}
    virtual void frameBegin() {}           // after input, before the physics steps
    virtual void fixedStep(float) {}       // after the components' fixedUpdate
    virtual void frame(float) {}           // after update and the timed sequences
    virtual void lateFrame(float) {}       // after lateUpdate
    virtual void render() {}               // windowed only, after the frame
};

struct ServiceInfo {
    std::string name;
    int order = 0;
    bool windowedOnly = false;
    std::function<std::unique_ptr<Service>(World&)> create;
};

class ServiceRegistry {
public:
    static std::vector<ServiceInfo>& all();
    static bool add(ServiceInfo info);
};

}  // namespace orv
