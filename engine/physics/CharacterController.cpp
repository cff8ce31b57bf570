#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"

namespace orv {

namespace {

constexpr float tiny = 1e-5f;
constexpr int maxSlides = 4;
constexpr int maxPieces = 16;

enum class Ground { None, Walkable, Steep };

}  // namespace

// One move of the capsule. It goes up (what was asked, plus the step offset
// when walking), along (sliding on walls), then down (the lift and what was
// asked, plus a step offset more when walking, to follow steps down), landing
// on ground or sliding down steep ground.
class CapsuleMover {
public:
    CapsuleMover(PhysicsWorld& physics, CharacterController& cc, float radius, float cylinder, vec3 position)
        : position(position), physics_(physics), cc_(cc), shape_(radius, cylinder), halfHeight_(cylinder / 2 + radius),
          minGroundY_(std::cos(glm::radians(std::clamp(cc.slopeLimit, 0.0f, 90.0f))) - 1e-4f),
          skin_(std::max(cc.skinWidth, 0.0f)) {}

    vec3 position;  // of the capsule's centre
    CollisionFlags flags = CollisionFlags::None;
    std::vector<ControllerColliderHit> hits;

    void move(vec3 displacement) {
        float length = glm::length(vec3(displacement.x, 0, displacement.z));
        bool grounded = cc_.isGrounded();
        int pieces = 1;
        if (grounded && cc_.stepOffset > 0 && length > 0) {
            float slope = glm::radians(std::clamp(cc_.slopeLimit, 1.0f, 85.0f));
            float longest = std::max(cc_.stepOffset * 0.5f / std::tan(slope), 0.05f);
            pieces = std::min(maxPieces, int(std::ceil(length / longest)));
        }
        for (int i = 0; i < pieces; ++i) {
            CollisionFlags touched = piece(displacement / float(pieces), grounded);
            grounded = touched & CollisionFlags::Below;
            flags |= touched;
        }
    }

private:
    struct Contact {
        vec3 point;
        vec3 normal;
        float travel;
    };
    struct Landing {
        Ground ground = Ground::None;
        float height = 0;  // of the point it stands on
    };

    // One part of the move, done again without the lift when the lift took it
    // where walking could not (higher than the step offset, or up onto steep
    // ground), or when the lifted capsule got less far than a plain move would:
    // under a lintel or a low beam the lift is what blocks the way.
    CollisionFlags piece(vec3 motion, bool grounded) {
        vec3 start = position;
        size_t hitsBefore = hits.size();
        bool walking = grounded && motion.y <= 0 && glm::length(vec3(motion.x, 0, motion.z)) > tiny;
        float step = walking ? cc_.stepOffset : 0;
        touched_ = CollisionFlags::None;
        bool allowed = attempt(motion, step, step);
        if (!walking) return touched_;
        float wanted = glm::length(vec3(motion.x, 0, motion.z));
        float lifted = horizontalDistance(start, position);
        if (allowed && lifted >= wanted - tiny) return touched_;

        vec3 liftedEnd = position;
        CollisionFlags liftedTouched = touched_;
        std::vector<ControllerColliderHit> liftedHits(hits.begin() + long(hitsBefore), hits.end());
        position = start;
        hits.resize(hitsBefore);
        touched_ = CollisionFlags::None;
        attempt(motion, 0, step);
        if (!allowed || horizontalDistance(start, position) > lifted + tiny) return touched_;
        // The lift got as far: keep it, it is what climbs steps.
        position = liftedEnd;
        hits.resize(hitsBefore);
        hits.insert(hits.end(), liftedHits.begin(), liftedHits.end());
        return touched_ = liftedTouched;
    }

    static float horizontalDistance(vec3 a, vec3 b) { return glm::length(vec3(b.x - a.x, 0, b.z - a.z)); }

    // Walking, it is lifted by the step offset and may come down that much
    // further than it went up, onto the ground of a step down (a snap).
    // False when the lift took it where it may not go.
    bool attempt(vec3 motion, float lift, float snap) {
        vec3 start = position;
        float up = std::max(motion.y, 0.0f);
        float down = std::max(-motion.y, 0.0f);
        float raised = 0;
        if (up + lift > tiny) {
            auto contact = sweep(vec3(0, up + lift, 0));
            raised = position.y - start.y;
            if (contact && raised <= up + tiny) touched_ |= CollisionFlags::Above;
        }
        float lifted = std::max(0.0f, raised - up);
        slideAlong(vec3(motion.x, 0, motion.z), lift > 0);
        Landing landing = slideDown(lifted + down, snap);
        if (lifted <= 0) return true;
        float feet = start.y - halfHeight_;
        if (landing.ground == Ground::Walkable) return landing.height <= feet + cc_.stepOffset + skin_;
        return landing.ground == Ground::None || position.y <= start.y + tiny;
    }

    // The side pass: slides along walls. With a lift everything is a wall
    // (climbing is the lift's job); without, walkable slopes are slid up.
    void slideAlong(vec3 motion, bool wallsOnly) {
        vec3 wanted = motion;
        for (int i = 0; i < maxSlides && glm::length(motion) > tiny; ++i) {
            float length = glm::length(motion);
            auto contact = sweep(motion);
            if (!contact) return;
            touched_ |= CollisionFlags::Sides;
            vec3 n = contact->normal;
            if (wallsOnly || !walkable(n)) {
                n.y = 0;
                if (glm::length(n) < 1e-3f) return;
                n = glm::normalize(n);
            }
            motion = slideOn(motion * (1 - contact->travel / length), n);
            if (glm::dot(motion, wanted) <= 0) return;  // a corner
        }
    }

    // The down pass: lands on walkable ground (an edge of it too), slides
    // down steep ground. It snaps down onto walkable ground only.
    Landing slideDown(float distance, float snap) {
        vec3 start = position;
        size_t hitsBefore = hits.size();
        if (snap > 0) {
            auto contact = sweep(vec3(0, -(distance + snap), 0));
            if (contact && (walkable(contact->normal) || onTheEdgeOfGround(*contact))) {
                touched_ |= CollisionFlags::Below;
                return {Ground::Walkable, contact->point.y};
            }
            // Nothing to snap to: the plain fall, over a path just found free.
            position = start;
            hits.resize(hitsBefore);
        }
        Landing landing;
        vec3 motion(0, -distance, 0);
        for (int i = 0; i < maxSlides && glm::length(motion) > tiny; ++i) {
            float length = glm::length(motion);
            auto contact = sweep(motion);
            if (!contact) break;
            touched_ |= CollisionFlags::Below;
            if (walkable(contact->normal) || onTheEdgeOfGround(*contact)) return {Ground::Walkable, contact->point.y};
            landing = {Ground::Steep, contact->point.y};
            motion = slideOn(motion * (1 - contact->travel / length), contact->normal);
        }
        return landing;
    }

    // A rounded capsule meets the edge of a step with a slanted normal: the
    // surface just beyond the contact tells an edge of flat ground from a steep slope.
    bool onTheEdgeOfGround(const Contact& c) const {
        vec3 outward(c.point.x - position.x, 0, c.point.z - position.z);
        if (glm::length(outward) < tiny) return false;
        vec3 probe = c.point + glm::normalize(outward) * 0.01f;
        auto hit = physics_.moverRay(cc_, probe + vec3(0, 0.05f, 0), probe - vec3(0, 0.05f, 0));
        return hit && walkable(hit->normal);
    }

    static vec3 slideOn(vec3 motion, vec3 normal) { return motion - normal * glm::dot(motion, normal); }
    bool walkable(vec3 normal) const { return normal.y >= minGroundY_; }

    // Sweeps the capsule by `motion` (and the skin beyond) and moves it as far
    // as it may, keeping the skin; the contact, if anything was within reach.
    std::optional<Contact> sweep(vec3 motion) {
        float length = glm::length(motion);
        if (length < tiny) return std::nullopt;
        vec3 dir = motion / length;
        float reach = length + skin_;
        auto hit = physics_.sweep(shape_, position, position + dir * reach, layers::all, QueryTriggers::Ignore, &cc_);
        if (!hit) {
            position += motion;
            return std::nullopt;
        }
        float travel = std::clamp(hit->fraction * reach - skin_, 0.0f, length);
        position += dir * travel;
        hits.push_back({&cc_, hit->collider, hit->point, hit->normal, dir, travel});
        return Contact{hit->point, hit->normal, travel};
    }

    PhysicsWorld& physics_;
    CharacterController& cc_;
    btCapsuleShape shape_;
    float halfHeight_;
    float minGroundY_;
    float skin_;
    CollisionFlags touched_ = CollisionFlags::None;  // by the current piece
};

CollisionFlags CharacterController::move(vec3 displacement) {
    if (!isActiveAndEnabled()) return CollisionFlags::None;
    SceneObject& o = object();
    PhysicsWorld* physics = this->physics();
    if (!physics) {
        o.translate(displacement);
        return collisionFlags_ = CollisionFlags::None;
    }
    physics->syncForQuery();
    // Its own shape may have changed (a crouch) without a move.
    physics->syncCollider(*this);

    vec3 scale = o.lossyScale();
    float r = radius * std::max(std::abs(scale.x), std::abs(scale.z));
    float cylinder = std::max(0.0f, height * std::abs(scale.y) - 2 * r);
    vec3 capsuleCenter = o.transformPoint(center);
    CapsuleMover mover(*physics, *this, r, cylinder, capsuleCenter);
    mover.move(displacement);

    collisionFlags_ = mover.flags;
    o.setPosition(o.position() + (mover.position - capsuleCenter));
    // Listeners may move things, even this controller: they hear last.
    auto& comps = o.components();
    for (const ControllerColliderHit& hit : mover.hits)
        for (size_t i = 0; i < comps.size(); ++i) {
            Component* c = comps[i].get();
            if (!c->isActiveAndEnabled() || c->isDestroying()) continue;
            if (auto* listener = dynamic_cast<ControllerHitListener*>(c)) listener->onControllerColliderHit(hit);
        }
    return collisionFlags_;
}

ShapeSpec CharacterController::shape() const {
    ShapeSpec s;
    s.kind = ShapeSpec::Kind::Capsule;
    s.center = center;
    s.radius = radius;
    s.height = height;
    s.upright = true;
    return s;
}

void CharacterController::reflect(Reflector<CharacterController>& r) {
    r.inherit<Collider>();
    r.field("center", &CharacterController::center).field("radius", &CharacterController::radius);
    r.field("height", &CharacterController::height).field("slopeLimit", &CharacterController::slopeLimit);
    r.field("stepOffset", &CharacterController::stepOffset).field("skinWidth", &CharacterController::skinWidth);
}
ORV_COMPONENT(CharacterController);

}  // namespace orv
