#pragma once
// A light of the scene: the sun or moon (directional, along the object's
// forward), a lamp (point) or the flashlight (spot, along the object's
// forward). Switched on and off with the component's enabled flag. A baked
// light is part of the scene's lightmaps: it lights only while they are on,
// so erasing them puts it out.
#include "engine/core/Component.h"
#include "engine/core/EnumField.h"

namespace orv {

enum class LightType { Directional, Point, Spot };

template <>
struct EnumFieldNames<LightType> {
    static constexpr std::array<const char*, 3> names{"Directional", "Point", "Spot"};
};

class Light : public Component {
public:
    // "lightType" in scene data ("type" names the component there). The member
    // hides Component::type(): reach that through a Component&.
    LightType lightType = LightType::Point;
    vec4 color{1};
    float intensity = 1;
    float range = 10;      // point and spot: no light beyond it
    float spotAngle = 30;  // spot: the whole cone's angle, degrees
    bool baked = false;

    static void reflect(Reflector<Light>& r);
};

}  // namespace orv
