#include "engine/physics/TriggerTracker.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <LinearMath/btPoolAllocator.h>

#include <algorithm>
#include <optional>

#include "engine/physics/ColliderBody.h"

namespace orv {

using Hook = void (Component::*)(Collider&);

// The hook on every active, enabled component of `self`'s object, about `other`.
static void notify(Collider& self, Collider& other, Hook hook) {
    if (!self.object().hearsTriggers()) return;
    auto& comps = self.object().components();
    for (size_t i = 0; i < comps.size(); ++i) {  // a hook may add components
        Component* c = comps[i].get();
        // Most components (walls, furniture) have no hook of their own to call.
        if (c->type().hearsTriggers && c->isActiveAndEnabled() && !c->isDestroying()) (c->*hook)(other);
    }
}

static void send(Collider& a, Collider& b, Hook hook) {
    Collider& first = a.isTrigger ? a : b;
    Collider& second = &first == &a ? b : a;
    notify(first, second, hook);
    notify(second, first, hook);
}

void TriggerTracker::sendExit(Collider& a, Collider& b) { send(a, b, &Component::onTriggerExit); }

TriggerTracker::Pair TriggerTracker::pairOf(Collider& a, Collider& b) {
    return a.id() < b.id() ? Pair{a.id(), b.id(), &a, &b} : Pair{b.id(), a.id(), &b, &a};
}

void TriggerTracker::clear() {
    overlaps_.clear();
    changes_.clear();
}

static bool penetrating(const btPersistentManifold& m) {
    for (int i = 0; i < m.getNumContacts(); ++i)
        if (m.getContactPoint(i).getDistance() <= 0) return true;
    return false;
}

// Whether a sphere and a box overlap, when the answer is plain: the point's
// distance to the box's core against both margins, as Bullet's convex test
// measures them (a box is its core rounded by its margin, a sphere a point
// rounded by its radius). Bullet's iterative answer is off by up to a few
// parts in ten thousand; near the boundary its own test decides, so that the
// events stay exactly Bullet's. Most trigger pairs are a moving sphere (an
// enemy's reach) against the house's boxes, and this answers them without
// contact points.
static std::optional<bool> sphereTouchesBox(const btCollisionObjectWrapper& sphere, const btCollisionObjectWrapper& box) {
    auto& ball = static_cast<const btSphereShape&>(*sphere.getCollisionShape());
    auto& cuboid = static_cast<const btBoxShape&>(*box.getCollisionShape());
    btVector3 half = cuboid.getHalfExtentsWithoutMargin();
    btVector3 local = box.getWorldTransform().invXform(sphere.getWorldTransform().getOrigin());
    btVector3 nearest(btClamped(local.x(), -half.x(), half.x()), btClamped(local.y(), -half.y(), half.y()),
                      btClamped(local.z(), -half.z(), half.z()));
    btScalar reach = ball.getRadius() + cuboid.getMargin();
    btScalar band = 1e-3f + 1e-2f * reach;
    btScalar distance2 = (local - nearest).length2();
    if (distance2 <= (reach - band) * (reach - band) && reach > band) return true;
    if (distance2 >= (reach + band) * (reach + band)) return false;
    return std::nullopt;
}

static bool isSphereAndBox(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b) {
    int x = a->getCollisionShape()->getShapeType(), y = b->getCollisionShape()->getShapeType();
    return (x == SPHERE_SHAPE_PROXYTYPE && y == BOX_SHAPE_PROXYTYPE) ||
           (x == BOX_SHAPE_PROXYTYPE && y == SPHERE_SHAPE_PROXYTYPE);
}

// Bullet's algorithm for the pair (unless the answer is plain), run on
// cleared points whenever either collider is somewhere else than at the last
// run. A pair Bullet does not look at (both asleep or static) keeps its
// answer, as its points would be kept.
class TriggerOverlap : public btCollisionAlgorithm {
public:
    TriggerOverlap(const btCollisionAlgorithmConstructionInfo& info, btCollisionAlgorithm* inner, TriggerTracker& tracker,
                   Collider& a, Collider& b, bool sphereAndBox)
        : btCollisionAlgorithm(info), inner_(inner), tracker_(tracker), a_(a), b_(b), sphereAndBox_(sphereAndBox) {}
    ~TriggerOverlap() override {
        if (overlapping_) tracker_.changed(a_, b_, false);
        inner_->~btCollisionAlgorithm();
        m_dispatcher->freeCollisionAlgorithm(inner_);
    }

    void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                          const btDispatcherInfo& info, btManifoldResult* out) override {
        if (tested_ && a->getWorldTransform() == poseA_ && b->getWorldTransform() == poseB_) return;
        std::optional<bool> plain;
        if (sphereAndBox_)
            plain = a->getCollisionShape()->getShapeType() == SPHERE_SHAPE_PROXYTYPE ? sphereTouchesBox(*a, *b)
                                                                                    : sphereTouchesBox(*b, *a);
        bool overlapping = plain ? *plain : touching(a, b, info, out);
        if (overlapping != overlapping_) tracker_.changed(a_, b_, overlapping);
        overlapping_ = overlapping;
        poseA_ = a->getWorldTransform();
        poseB_ = b->getWorldTransform();
        tested_ = true;
    }
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override { inner_->getAllContactManifolds(manifolds); }

private:
    bool touching(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b, const btDispatcherInfo& info,
                  btManifoldResult* out) {
        manifolds_.resizeNoInitialize(0);
        inner_->getAllContactManifolds(manifolds_);
        for (int i = 0; i < manifolds_.size(); ++i) manifolds_[i]->clearManifold();
        inner_->processCollision(a, b, info, out);
        manifolds_.resizeNoInitialize(0);
        inner_->getAllContactManifolds(manifolds_);
        for (int i = 0; i < manifolds_.size(); ++i)
            if (penetrating(*manifolds_[i])) return true;
        return false;
    }

    btCollisionAlgorithm* inner_;
    TriggerTracker& tracker_;
    Collider& a_;
    Collider& b_;
    btTransform poseA_, poseB_;
    btManifoldArray manifolds_;
    bool sphereAndBox_;
    bool tested_ = false;
    bool overlapping_ = false;
};

btCollisionAlgorithm* TriggerDispatcher::findAlgorithm(const btCollisionObjectWrapper* a,
                                                       const btCollisionObjectWrapper* b, btPersistentManifold* shared,
                                                       ebtDispatcherQueryType type) {
    const btCollisionObject* x = a->getCollisionObject();
    const btCollisionObject* y = b->getCollisionObject();
    // Queries' probes belong to no collider: they get Bullet's algorithm as it is.
    Collider* cx = colliderOf(x);
    Collider* cy = colliderOf(y);
    if (type != BT_CONTACT_POINT_ALGORITHMS || !cx || !cy || !((x->getUserIndex2() | y->getUserIndex2()) & triggerBit))
        return btCollisionDispatcher::findAlgorithm(a, b, shared, type);
    btCollisionAlgorithm* inner = btCollisionDispatcher::findAlgorithm(a, b, shared, type);
    btCollisionAlgorithmConstructionInfo info(this, -1);
    // Bullet's pool holds its own algorithms only; freeCollisionAlgorithm frees either kind.
    bool fits = size_t(config_.getCollisionAlgorithmPool()->getElementSize()) >= sizeof(TriggerOverlap);
    void* memory = fits ? allocateCollisionAlgorithm(sizeof(TriggerOverlap)) : btAlignedAlloc(sizeof(TriggerOverlap), 16);
    return new (memory) TriggerOverlap(info, inner, tracker_, *cx, *cy, isSphereAndBox(a, b));
}

void TriggerTracker::update() {
    // A pair's last answer stands (a collider rebuilt between steps ends its
    // pairs and begins them again).
    std::stable_sort(changes_.begin(), changes_.end(), [](const Change& x, const Change& y) { return x.pair < y.pair; });
    exits_.clear();
    for (size_t i = 0; i < changes_.size(); ++i) {
        if (i + 1 < changes_.size() && changes_[i + 1].pair.same(changes_[i].pair)) continue;
        const Change& c = changes_[i];
        auto it = std::lower_bound(overlaps_.begin(), overlaps_.end(), c.pair);
        bool known = it != overlaps_.end() && it->same(c.pair);
        if (c.overlapping && !known) overlaps_.insert(it, c.pair);
        if (!c.overlapping && known) {
            if (it->entered) exits_.push_back(*it);
            overlaps_.erase(it);
        }
    }
    changes_.clear();

    // Game code runs from here on and may take colliders out of the world:
    // their pairs are marked gone (and sent nothing more) until the sending
    // is over. The enters go to the pairs new at this step, the stays to those
    // entered before it.
    sending_ = true;
    for (Pair& p : exits_) sendExit(*p.a, *p.b);
    for (size_t i = 0; i < overlaps_.size(); ++i) {
        Pair& p = overlaps_[i];
        if (p.entered || p.gone) continue;
        p.entered = p.fresh = true;
        send(*p.a, *p.b, &Component::onTriggerEnter);
    }
    for (size_t i = 0; i < overlaps_.size(); ++i) {
        Pair& p = overlaps_[i];
        if (p.fresh) p.fresh = false;
        else if (!p.gone) send(*p.a, *p.b, &Component::onTriggerStay);
    }
    sending_ = false;
    std::erase_if(overlaps_, [](const Pair& p) { return p.gone; });
}

std::vector<std::pair<Collider*, Collider*>> TriggerTracker::take(const Collider& c) {
    std::vector<std::pair<Collider*, Collider*>> gone;
    for (Pair& p : overlaps_) {
        if (p.gone || (p.a != &c && p.b != &c)) continue;
        if (p.entered) gone.emplace_back(p.a, p.b);
        p.gone = true;
    }
    if (!sending_) std::erase_if(overlaps_, [](const Pair& p) { return p.gone; });
    std::erase_if(changes_, [&](const Change& x) { return x.pair.a == &c || x.pair.b == &c; });
    return gone;
}

}  // namespace orv
