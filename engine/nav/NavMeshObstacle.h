#pragma once
// Something agents must not walk through, such as a shut door. Only while
// carving is on does it change the navigation mesh: it cuts its footprint,
// widened by the agents' radius, out of the floor it stands on, within a
// frame; turning carving off (or disabling it) mends the floor again. Moving,
// turning or resizing a carving obstacle re-cuts it.
#include <string>

#include "engine/core/Component.h"

namespace orv {

enum class NavObstacleShape { Box, Capsule };

template <>
struct FieldCodec<NavObstacleShape> {  // "Box" or "Capsule"
    static void read(NavObstacleShape& v, const Json& j, LoadContext& ctx);
    static Json write(NavObstacleShape v) { return v == NavObstacleShape::Box ? "Box" : "Capsule"; }
};

class NavMeshObstacle : public Component {
public:
    NavObstacleShape shape = NavObstacleShape::Box;
    vec3 center{0};  // in the object's space
    vec3 size{1};    // box, in the object's space
    float radius = 0.5f, height = 2;  // capsule, upright
    bool carving = false;

    void onEnable() override;
    void onDisable() override;
    static void reflect(Reflector<NavMeshObstacle>& r);

private:
    friend class NavigationWorld;
    // The volume cut out of the mesh, in world space: a box (centre, half
    // extents, turn about Y in radians) or a cylinder (base centre, radius in
    // extents.x, height in extents.y).
    struct CarveShape {
        NavObstacleShape shape = NavObstacleShape::Box;
        vec3 center{0}, extents{0};
        float yaw = 0;
        bool operator==(const CarveShape&) const = default;
    };
    CarveShape carveShape(float agentRadius, float stepHeight) const;

    unsigned carveRef_ = 0;  // 0: not cut
    CarveShape carved_;
};

}  // namespace orv
