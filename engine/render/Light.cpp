#include "engine/render/Light.h"

namespace orv {

void Light::reflect(Reflector<Light>& r) {
    // "type" names the component in scene data, so the kind of light is "lightType" there.
    r.field("lightType", &Light::lightType)
        .field("color", &Light::color)
        .field("intensity", &Light::intensity)
        .field("range", &Light::range)
        .field("spotAngle", &Light::spotAngle)
        .field("baked", &Light::baked);
}
ORV_COMPONENT(Light);

}  // namespace orv
