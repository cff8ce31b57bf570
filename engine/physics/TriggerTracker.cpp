#include "engine/physics/TriggerTracker.h"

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

static bool involvesTrigger(const btPersistentManifold& m) {
    return (m.getBody0()->getUserIndex2() | m.getBody1()->getUserIndex2()) & triggerBit;
}

void TriggerTracker::prepare(btDispatcher& dispatcher) {
    for (int i = 0, n = dispatcher.getNumManifolds(); i < n; ++i) {
        btPersistentManifold& m = *dispatcher.getManifoldByIndexInternal(i);
        // Pairs of sleeping or static colliders are not looked at again: they keep their points.
        if (involvesTrigger(m) && (m.getBody0()->isActive() || m.getBody1()->isActive())) m.clearManifold();
    }
}

void TriggerTracker::update(btDispatcher& dispatcher) {
    std::vector<Pair> now;
    for (int i = 0, n = dispatcher.getNumManifolds(); i < n; ++i) {
        const btPersistentManifold& m = *dispatcher.getManifoldByIndexInternal(i);
        if (!involvesTrigger(m) || !penetrating(m)) continue;
        Collider* a = colliderOf(m.getBody0());
        Collider* b = colliderOf(m.getBody1());
        if (a->id() > b->id()) std::swap(a, b);
        now.push_back({a, b});
    }
    std::sort(now.begin(), now.end(), before);
    now.erase(std::unique(now.begin(), now.end(), [](const Pair& x, const Pair& y) { return x.a == y.a && x.b == y.b; }),
              now.end());

    std::vector<Pair> exits, enters, stays;
    auto old = overlaps_.begin();
    for (Pair& p : now) {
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
    overlaps_ = std::move(now);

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
