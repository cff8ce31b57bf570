#pragma once
// A camera: where the frame is seen from. The enabled camera of highest depth
// among the active ones renders; the game switches views by enabling and
// disabling cameras or their objects. Viewport points run from (0, 0) at the
// bottom left to (1, 1) at the top right; screen points are pixels from the
// bottom left; the aspect follows the input's screen size.
#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"

namespace orv {

class Scene;

struct Ray {
    vec3 origin{0};
    vec3 direction{0, 0, 1};  // unit length
    vec3 point(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.1f;
    float farClipPlane = 200;
    // The game's switch for hidden-object culling; the renderer culls by the
    // view frustum either way.
    bool useOcclusionCulling = true;
    float depth = 0;
    vec4 clearColor{0, 0, 0, 1};

    // The rendering camera of the scene, or null.
    static Camera* main(const Scene& scene);

    float aspect() const;  // screen width over height
    mat4 viewMatrix() const;  // world to OpenGL view space (looking down -z)
    mat4 projectionMatrix() const;
    vec3 position() const;

    // z: distance in front of the camera, in world units.
    vec3 viewportToWorldPoint(vec3 viewport) const;
    vec3 worldToViewportPoint(vec3 world) const;
    vec3 screenToWorldPoint(vec3 screen) const;
    vec3 worldToScreenPoint(vec3 world) const;
    // In front of the camera and inside its view: what an eye that looks
    // through this camera can see, walls aside.
    bool seesPoint(vec3 world) const;
    // From the near plane through the point.
    Ray viewportPointToRay(vec2 viewport) const;
    Ray screenPointToRay(vec2 pixel) const;

    static void reflect(Reflector<Camera>& r);

private:
    vec2 screenSize() const;
};

}  // namespace orv
