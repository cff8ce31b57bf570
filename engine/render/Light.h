#pragma once
// A light of the scene: the sun or moon (directional, along the object's
// forward), a lamp (point) or the flashlight (spot, along the object's
// forward). Switched on and off with the component's enabled flag.
#include "engine/core/Component.h"
#include "engine/render/EnumField.h"

namespace orv {

enum class LightType { Directional, Point, Spot };

inline constexpr EnumNames<LightType, 3> lightTypeNames = {
    {LightType::Directional, "Directional"}, {LightType::Point, "Point"}, {LightType::Spot, "Spot"}};

template <>
struct FieldCodec<LightType> {
    static void read(LightType& v, const Json& j, LoadContext& ctx) { readEnum(v, j, ctx, lightTypeNames); }
    static Json write(LightType v) { return writeEnum(v, lightTypeNames); }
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

    static void reflect(Reflector<Light>& r);
};

}  // namespace orv
