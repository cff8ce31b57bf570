#include "engine/physics/TriggerTracker.h"

#include <LinearMath/btPoolAllocator.h>

#include <algorithm>

#include "engine/physics/ColliderBody.h"

namespace orv {

using Hook = void (Component::*)(Collider&);

// The hook on every active, enabled component of `self`'s object, about `other`.
static void notify(Collider& self, Collider& other, Hook hook) {
    auto& comps = self.object().components();
    for (size_t i = 0; i < comps.size(); ++i) {  // a hook may add components
        Component* c = comps[i].get();
        if (c->isActiveAndEnabled() && !c->isDestroying()) (c->*hook)(other);
    }
}

static void send(Collider& a, Collider& b, Hook hook) {
    Collider& first = a.isTrigger ? a : b;
    Collider& second = &first == &a ? b : a;
    notify(first, second, hook);
    notify(second, first, hook);
}

void TriggerTracker::sendExit(Collider& a, Collider& b) { send(a, b, &Component::onTriggerExit); }

bool TriggerTracker::before(const Pair& x, const Pair& y) {
    if (x.a->id() != y.a->id()) return x.a->id() < y.a->id();
    return x.b->id() < y.b->id();
}

TriggerTracker::Pair* TriggerTracker::find(const Pair& p) {
    auto it = std::lower_bound(overlaps_.begin(), overlaps_.end(), p, before);
    return it != overlaps_.end() && it->a == p.a && it->b == p.b ? &*it : nullptr;
}

static bool penetrating(const btPersistentManifold& m) {
    for (int i = 0; i < m.getNumContacts(); ++i)
        if (m.getContactPoint(i).getDistance() <= 0) return true;
    return false;
}

// Bullet's algorithm for the pair, run on cleared points whenever either
// collider is somewhere else than at the last run. A pair Bullet does not look
// at (both asleep or static) keeps its answer, as its points would be kept.
class TriggerOverlap : public btCollisionAlgorithm {
public:
    TriggerOverlap(const btCollisionAlgorithmConstructionInfo& info, btCollisionAlgorithm* inner, TriggerTracker& tracker,
                   Collider& a, Collider& b)
        : btCollisionAlgorithm(info), inner_(inner), tracker_(tracker), a_(a), b_(b) {
        slot_ = tracker_.tests_.size();
        tracker_.tests_.push_back(this);
    }
    ~TriggerOverlap() override {
        TriggerOverlap* last = tracker_.tests_.back();
        tracker_.tests_[slot_] = last;
        last->slot_ = slot_;
        tracker_.tests_.pop_back();
        inner_->~btCollisionAlgorithm();
        m_dispatcher->freeCollisionAlgorithm(inner_);
    }

    void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                          const btDispatcherInfo& info, btManifoldResult* out) override {
        if (tested_ && a->getWorldTransform() == poseA_ && b->getWorldTransform() == poseB_) return;
        manifolds_.resizeNoInitialize(0);
        inner_->getAllContactManifolds(manifolds_);
        for (int i = 0; i < manifolds_.size(); ++i) manifolds_[i]->clearManifold();
        inner_->processCollision(a, b, info, out);
        manifolds_.resizeNoInitialize(0);
        inner_->getAllContactManifolds(manifolds_);
        overlapping_ = false;
        for (int i = 0; i < manifolds_.size() && !overlapping_; ++i) overlapping_ = penetrating(*manifolds_[i]);
        poseA_ = a->getWorldTransform();
        poseB_ = b->getWorldTransform();
        tested_ = true;
    }
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override { inner_->getAllContactManifolds(manifolds); }

    bool overlapping() const { return overlapping_; }
    Collider& a() const { return a_; }
    Collider& b() const { return b_; }

private:
    btCollisionAlgorithm* inner_;
    TriggerTracker& tracker_;
    Collider& a_;
    Collider& b_;
    size_t slot_ = 0;
    btTransform poseA_, poseB_;
    btManifoldArray manifolds_;
    bool tested_ = false;
    bool overlapping_ = false;
};

btCollisionAlgorithm* TriggerDispatcher::findAlgorithm(const btCollisionObjectWrapper* a,
                                                       const btCollisionObjectWrapper* b, btPersistentManifold* shared,
                                                       ebtDispatcherQueryType type) {
    btCollisionAlgorithm* inner = btCollisionDispatcher::findAlgorithm(a, b, shared, type);
    const btCollisionObject* x = a->getCollisionObject();
    const btCollisionObject* y = b->getCollisionObject();
    // Queries' probes belong to no collider: they get Bullet's algorithm as it is.
    Collider* cx = colliderOf(x);
    Collider* cy = colliderOf(y);
    if (type != BT_CONTACT_POINT_ALGORITHMS || !cx || !cy || !((x->getUserIndex2() | y->getUserIndex2()) & triggerBit))
        return inner;
    btCollisionAlgorithmConstructionInfo info(this, -1);
    // Bullet's pool holds its own algorithms only; freeCollisionAlgorithm frees either kind.
    bool fits = size_t(config_.getCollisionAlgorithmPool()->getElementSize()) >= sizeof(TriggerOverlap);
    void* memory = fits ? allocateCollisionAlgorithm(sizeof(TriggerOverlap)) : btAlignedAlloc(sizeof(TriggerOverlap), 16);
    return new (memory) TriggerOverlap(info, inner, tracker_, *cx, *cy);
}

void TriggerTracker::update() {
    now_.clear();
    for (TriggerOverlap* t : tests_) {
        if (!t->overlapping()) continue;
        Collider* a = &t->a();
        Collider* b = &t->b();
        if (a->id() > b->id()) std::swap(a, b);
        now_.push_back({a, b});
    }
    std::sort(now_.begin(), now_.end(), before);
    now_.erase(std::unique(now_.begin(), now_.end(), [](const Pair& x, const Pair& y) { return x.a == y.a && x.b == y.b; }),
               now_.end());

    std::vector<Pair> exits, enters, stays;
    auto old = overlaps_.begin();
    for (Pair& p : now_) {
        for (; old != overlaps_.end() && before(*old, p); ++old)
            if (old->entered) exits.push_back(*old);
        bool kept = old != overlaps_.end() && old->a == p.a && old->b == p.b;
        if (kept && old->entered) {
            p.entered = true;
            stays.push_back(p);
        } else {
            enters.push_back(p);
        }
        if (kept) ++old;
    }
    for (; old != overlaps_.end(); ++old)
        if (old->entered) exits.push_back(*old);
    overlaps_.swap(now_);

    // Game code runs from here on and may take colliders out of the world:
    // an event is sent only while its pair is still known.
    for (Pair& p : exits) sendExit(*p.a, *p.b);
    for (Pair& p : enters) {
        Pair* live = find(p);
        if (!live) continue;
        live->entered = true;
        send(*p.a, *p.b, &Component::onTriggerEnter);
    }
    for (Pair& p : stays)
        if (Pair* live = find(p); live && live->entered) send(*p.a, *p.b, &Component::onTriggerStay);
}

std::vector<std::pair<Collider*, Collider*>> TriggerTracker::take(const Collider& c) {
    std::vector<std::pair<Collider*, Collider*>> gone;
    std::erase_if(overlaps_, [&](const Pair& p) {
        if (p.a != &c && p.b != &c) return false;
        if (p.entered) gone.emplace_back(p.a, p.b);
        return true;
    });
    return gone;
}

}  // namespace orv
