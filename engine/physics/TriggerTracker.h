#pragma once
// Trigger events (their rules are in Collider.h): the overlapping pairs of a
// step against the last step's. Internal to the physics module.
//
// A pair with a trigger needs to know whether the two overlap, not where they
// touch: its dispatcher gives it an overlap test (Bullet's own contact test
// on points made afresh) whose answer stands while neither collider moves,
// which is most of the time for volumes resting against walls.
#include <BulletCollision/CollisionDispatch/btCollisionConfiguration.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>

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
    void clear() { overlaps_.clear(); }

private:
    friend class TriggerOverlap;
    struct Pair {
        Collider* a;  // the lower id
        Collider* b;
        bool entered = false;  // its enter was sent
    };
    static bool before(const Pair& x, const Pair& y);
    Pair* find(const Pair& p);

    std::vector<Pair> overlaps_;       // in order
    std::vector<Pair> now_;            // this step's, made in update
    std::vector<TriggerOverlap*> tests_;  // of every pair Bullet keeps with a trigger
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
