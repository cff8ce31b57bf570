#pragma once
// How the runner names things of a live scene: "NAME/Type" is the component of
// that type on the first object named NAME; "Type" is the first component of
// that type in the scene.
#include <string>

namespace orv {

class Component;
class Scene;

// The component PATH names, or null (with `typeKnown` false when Type is no registered type).
Component* resolveComponent(Scene& scene, const std::string& path, bool* typeKnown = nullptr);

}  // namespace orv
