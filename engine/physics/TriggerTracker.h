#pragma once
// Trigger events (their rules are in Collider.h): the overlapping pairs of a
// step against the last step's. Internal to the physics module.
#include <utility>
#include <vector>

class btDispatcher;

namespace orv {

class Collider;

class TriggerTracker {
public:
    // Before a physics step. Bullet keeps contact points from step to step
    // and trusts them while they stay close along their normal, which a
    // collider moved through a trigger breaks: the trigger pairs Bullet will
    // look at again start afresh.
    void prepare(btDispatcher& dispatcher);
    // After the step: sends the events.
    void update(btDispatcher& dispatcher);
    // The entered pairs of a collider leaving the world, forgotten; the caller sends their exits.
    std::vector<std::pair<Collider*, Collider*>> take(const Collider& c);
    static void sendExit(Collider& a, Collider& b);
    void clear() { overlaps_.clear(); }

private:
    struct Pair {
        Collider* a;  // the lower id
        Collider* b;
        bool entered = false;  // its enter was sent
    };
    static bool before(const Pair& x, const Pair& y);
    Pair* find(const Pair& p);

    std::vector<Pair> overlaps_;  // in order
};

}  // namespace orv
