#pragma once
// Trigger events (their rules are in Collider.h): the overlapping pairs of a
// step against the last step's. Internal to the physics module.
//
// A pair with a trigger needs to know whether the two overlap, not where they
// touch: its dispatcher gives it an overlap test (Bullet's own contact test
// on points made afresh; for a sphere and a box, their distance unless it is
// too close to call) whose answer stands while neither collider moves, which
// is most of the time for volumes resting against walls.
#include <BulletCollision/CollisionDispatch/btCollisionConfiguration.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace orv {

class Collider;
class TriggerOverlap;

class TriggerTracker {
public:
    // After the step: sends the events.
    void update();
    // The entered pairs of a collider leaving the world, forgotten; the caller sends their exits.
    std::vector<std::pair<Collider*, Collider*>> take(const Collider& c);
    static void sendExit(Collider& a, Collider& b);
    void clear();

private:
    friend class TriggerOverlap;
    struct Pair {
        uint64_t ida, idb;  // ida < idb
        Collider* a;
        Collider* b;
        bool entered = false;  // its enter was sent
        bool fresh = false;    // entered at the update under way: no stay yet
        bool gone = false;     // a collider of it left the world while the events went out
        bool operator<(const Pair& o) const { return ida != o.ida ? ida < o.ida : idb < o.idb; }
        bool same(const Pair& o) const { return ida == o.ida && idb == o.idb; }
    };
    struct Change {
        Pair pair;
        bool overlapping;
    };
    static Pair pairOf(Collider& a, Collider& b);
    // An overlap test's answer turned (or its pair went while overlapping).
    void changed(Collider& a, Collider& b, bool overlapping) { changes_.push_back({pairOf(a, b), overlapping}); }

    std::vector<Pair> overlaps_;  // in order: what the last update told
    std::vector<Change> changes_;  // since then, in the order they came
    std::vector<Pair> exits_;
    bool sending_ = false;
};

// Bullet's dispatcher, with the overlap test for pairs of colliders with a trigger.
class TriggerDispatcher : public btCollisionDispatcher {
public:
    TriggerDispatcher(btCollisionConfiguration* config, TriggerTracker& tracker)
        : btCollisionDispatcher(config), config_(*config), tracker_(tracker) {}
    btCollisionAlgorithm* findAlgorithm(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                                        btPersistentManifold* shared, ebtDispatcherQueryType type) override;

private:
    btCollisionConfiguration& config_;
    TriggerTracker& tracker_;
};

}  // namespace orv
