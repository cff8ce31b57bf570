#pragma once
// A character's upright capsule, moved by the game rather than by forces.
//
// move() sweeps the capsule through the world: it slides along walls, climbs
// steps up to stepOffset and slopes up to slopeLimit, follows steps and slopes
// down while walking, slides down steeper slopes and never climbs them. Its
// rounded bottom can rest on the edge of a step. It stays about skinWidth off
// what it touches, and a surface within skinWidth counts as touched.
// Triggers, and colliders the layer matrix or ignoreCollision keep apart, are
// passed through. It pushes nothing itself: the components of its object that
// are ControllerHitListeners hear of every collider it ran into (the ground
// included), after the move, and push bodies if they want.
//
// As a collider it is a kinematic capsule: bodies bump into it, it sets off
// triggers, casts hit it. Its centre is in its object's space; the capsule is
// always along the world's up axis. center, radius and height may change at
// any time (crouching).
//
// A long walk is split into pieces short enough for stepOffset to lift the
// capsule over a slope of slopeLimit; with a stepOffset of 0 it climbs slopes
// only by sliding up them.
#include <cstdint>

#include "engine/physics/Collider.h"

namespace orv {

enum class CollisionFlags : uint8_t { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return CollisionFlags(uint8_t(a) | uint8_t(b));
}
constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) { return a = a | b; }
// Whether any flag of `b` is set in `a`: `if (flags & CollisionFlags::Below)`.
constexpr bool operator&(CollisionFlags a, CollisionFlags b) { return (uint8_t(a) & uint8_t(b)) != 0; }

class CharacterController;

struct ControllerColliderHit {
    CharacterController* controller = nullptr;
    Collider* collider = nullptr;  // valid for the current frame only
    vec3 point{0};
    vec3 normal{0};
    vec3 moveDirection{0};  // of the part of the move that ran into it
    float moveLength = 0;   // how far that part went before it
};

// Implemented by components that want the controller's hits (on its object).
class ControllerHitListener {
public:
    virtual ~ControllerHitListener() = default;
    virtual void onControllerColliderHit(const ControllerColliderHit& hit) = 0;
};

class CharacterController : public Collider {
public:
    vec3 center{0};
    float radius = 0.5f;
    float height = 2;
    float slopeLimit = 45;  // degrees
    float stepOffset = 0.3f;
    float skinWidth = 0.08f;

    // Moves by `displacement` (world space), as far as the world allows.
    // Without a physics world it moves freely.
    CollisionFlags move(vec3 displacement);
    // Whether the last move touched something below.
    bool isGrounded() const { return collisionFlags_ & CollisionFlags::Below; }
    CollisionFlags collisionFlags() const { return collisionFlags_; }

    ShapeSpec shape() const override;
    static void reflect(Reflector<CharacterController>& r);

private:
    CollisionFlags collisionFlags_ = CollisionFlags::None;
};

}  // namespace orv
