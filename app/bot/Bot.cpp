#include "app/bot/Bot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iomanip>
#include <iostream>

#include "app/bot/BotItems.h"
#include "app/bot/BotRoutes.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/RectTransform.h"
#include "enemies/AI_Orvella.h"
#include "escapes/Escapes.h"
#include "game/Days.h"
#include "game/PlayerStatus.h"
#include "interaction/HandlePuzzles.h"
#include "player/WindowJumping.h"
#include "traps/RayRemoveTraps.h"

namespace orv::bot {

namespace {

// The leaves a walk meets shut in a doorway: a press opens them (docs/doors.md).
constexpr std::array<std::string_view, 7> doorLeaves = {"Innerdoor", "MeatDoor", "OldHouseWoodenDoor",
                                                         "OuthouseDoor", "SmallDoor", "StealDoor", "LekhusDoor"};

bool isDoorLeaf(std::string_view name) {
    return std::find(doorLeaves.begin(), doorLeaves.end(), name) != doorLeaves.end();
}

float flat(vec3 a, vec3 b) { return glm::length(vec2(a.x - b.x, a.z - b.z)); }

constexpr float arrive = 0.3f;         // close enough to a place to stop walking
constexpr double stallTime = 1.5;      // seconds without getting nearer: something is in the way
constexpr double aimPatience = 3;      // seconds for the interact button to show
constexpr double settleTime = 1.0;     // after a press, for the game to answer
constexpr int maxPlaces = 6;           // places tried before an item or a target counts as out of reach
constexpr int fingerId = 7;            // the finger that holds on-screen controls
constexpr float swingClear = 1.6f;     // from a door's hinge: its leaf (1.1 m) and the capsule
constexpr float keepAway = 7;          // metres from an enemy not chasing yet

// ORVELLA_BOT_LOG=1 tells on stderr where the bot goes and why (nothing else changes).
const bool logging = std::getenv("ORVELLA_BOT_LOG") != nullptr;

std::string at(vec3 p) {
    char b[64];
    std::snprintf(b, sizeof b, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
    return b;
}

}  // namespace

void Bot::log(const std::string& line) const {
    if (logging) std::cerr << "bot " << std::fixed << std::setprecision(2) << world_.time.time << ": " << line << '\n';
}

Bot::Bot(World& world, const std::string& route, float frameTime, uint64_t seed)
    : world_(world), planner_(world), driver_(planner_, frameTime) {
    report_.route = route;
    report_.seed = seed;
}

double Bot::now() const { return world_.time.time; }

void Bot::decide(const std::string& outcome, const std::string& why) {
    report_.outcome = outcome;
    if (!why.empty()) std::cerr << "bot: " << outcome << " at \"" << report_.lastStep << "\": " << why << '\n';
    driver_.releaseAll();
}

const BotReport& Bot::finish() {
    if (report_.outcome.empty()) report_.outcome = "timeout";
    report_.gameTime = now();
    if (Scene* s = world_.scene())
        if (Days* d = s->findComponent<Days>(true)) report_.day = int(d->CurrentDay);
    return report_;
}

void Bot::resetAct() {
    stage_ = Stage::Plan;
    stand_.reset();
    refusedPlaces_.clear();
    item_ = nullptr;
    walk_ = {};
    actStart_ = stageStart_ = now();
    if (holding_) {
        world_.input.touchEnd(fingerId, vec2(0));
        holding_ = false;
    }
    driver_.releaseAll();
}

bool Bot::frame() {
    driver_.beginFrame();
    if (!report_.outcome.empty()) return false;
    Scene* scene = world_.scene();
    if (!scene) return true;
    if (Days* d = scene->findComponent<Days>(true)) report_.day = int(d->CurrentDay);
    report_.gameTime = now();
    if (goals_.empty()) {
        goals_ = goalsOf(report_.route, planner_);
        recorded_.assign(goals_.size(), false);
    }
    if (Escapes* e = scene->findComponent<Escapes>(true); e && e->escaped()) {
        recordDone();
        decide("escaped");
        return false;
    }
    if (scene->name() != "Scene") {
        decide("gameover");
        return false;
    }
    recordDone();

    if (planner_.hidden() && !hidingFrom_) {
        // In the car (or hidden by a route's act): the acts that go on there go on.
        BotGoal* goal = currentGoal();
        if (goal) pursue(*goal);
        return report_.outcome.empty();
    }
    if (planner_.hidden()) {
        // Hidden from a chase: out again once she has given up and a while has passed.
        report_.lastStep = "hide from the enemy";
        driver_.stop();
        if (planner_.chaser()) hideUntil_ = std::max(hideUntil_, now() + 6);
        if (now() > hideUntil_ && now() - stageStart_ > 1.2) {
            driver_.tap("R");
            stageStart_ = now();
        }
        return true;
    }
    if (hidingFrom_ && now() > hideUntil_ + 0.5) {
        log("out of hiding at " + at(planner_.feet()));
        hidingFrom_ = false;
        hidePlace_ = nullptr;
    }
    if (freeFromBearTrap()) return true;
    if (!planner_.playerFree()) {
        const bool caught = planner_.caught();
        if (caught && !caught_) {
            ++report_.deaths;
            log("caught at " + at(planner_.feet()) + " while: " + report_.lastStep);
            actIndex_ = 0;  // the catch takes what the hand held: the goal starts over
        }
        caught_ = caught;
        if (stage_ != Stage::Plan || caught) resetAct();
        return true;
    }
    caught_ = false;

    if (AI_Orvella* enemy = planner_.chaser()) {
        flee(enemy->object().position(), true);
        keepAwayUntil_ = now() + 3;
        return true;
    }
    // Not seen yet: keep out of her way, and wait till she is gone by.
    if (AI_Orvella* enemy = enemyInTheWay()) {
        flee(enemy->object().position(), false);
        keepAwayUntil_ = now() + 3;
        return true;
    }
    if (fleeing_ && now() < keepAwayUntil_) {
        driver_.stop();
        return true;
    }
    if (SceneObject* mom = planner_.chasingMom()) {  // in her caves: into a niche, out of her sight and grip
        hideFromMom(mom->position());
        return true;
    }
    if (fleeing_) {
        fleeing_ = false;
        resetAct();
    }

    BotGoal* goal = currentGoal();
    if (!goal) {
        driver_.stop();
        return true;
    }
    pursue(*goal);
    return report_.outcome.empty();
}

void Bot::recordDone() {
    for (size_t i = 0; i < goals_.size(); ++i)
        if (!recorded_[i] && goals_[i].applies() && goals_[i].done()) {
            recorded_[i] = true;
            if (!goals_[i].target.empty()) report_.targets.push_back(goals_[i].target);
        }
}

BotGoal* Bot::currentGoal() {
    for (size_t i = 0; i < goals_.size(); ++i) {
        BotGoal& g = goals_[i];
        if (!g.applies() || g.done()) continue;
        if (int(i) != goalIndex_) {
            goalIndex_ = int(i);
            actIndex_ = 0;
            rounds_ = 0;
            resetAct();
        }
        return &g;
    }
    return nullptr;
}

void Bot::pursue(BotGoal& goal) {
    if (goal.acts.empty()) return;
    const BotAct& act = goal.acts[actIndex_];
    if (report_.lastStep != act.label) log(act.label);
    report_.lastStep = act.label;
    const int result = runAct(act);
    if (result < 0) return decide("stuck", why_);
    if (result == 0) return;
    resetAct();
    if (++actIndex_ < goal.acts.size()) return;
    actIndex_ = 0;
    if (++rounds_ >= goal.attempts)
        decide("stuck", "the goal \"" + goal.name + "\" is not done after " + std::to_string(rounds_) + " rounds");
}

int Bot::runAct(const BotAct& act) {
    const double elapsed = now() - actStart_;
    fireKey_ = act.kind == BotAct::Kind::Shoot ? act.key : "";
    switch (act.kind) {
        case BotAct::Kind::Fetch:
        case BotAct::Kind::Load:
            return fetchItem(act);
        case BotAct::Kind::Shoot:
        case BotAct::Kind::Use: {
            SceneObject* target = planner_.object(act.target);
            if (target) targetSeenAt_ = now();
            if (!target) {
                // An openable is renamed while it moves (the bonnet the press
                // lifts, a door an enemy works): give it a moment from when it went.
                driver_.stop();
                if (now() - std::max(actStart_, targetSeenAt_) < 3) return 0;
                why_ = "no " + act.target + " in the house";
                return -1;
            }
            return interact(*target, Touch::Press);
        }
        case BotAct::Kind::Key:
            driver_.stop();
            if (stage_ == Stage::Plan) {
                driver_.tap(act.key);
                stage_ = Stage::Settle;
                stageStart_ = now();
            }
            return now() - stageStart_ >= 0.5 ? 1 : 0;
        case BotAct::Kind::HoldKey:
            driver_.stop();
            driver_.hold(act.key);
            if (elapsed < act.seconds) return 0;
            driver_.release(act.key);
            return 1;
        case BotAct::Kind::HoldButton: {
            driver_.stop();
            driver_.lookAt(aim_);
            SceneObject* control = planner_.object(act.target);
            RectTransform* rect = control ? control->get<RectTransform>() : nullptr;
            if (!holding_) {
                if (!rect) {
                    if (elapsed < aimPatience) return 0;
                    why_ = "the control " + act.target + " does not show";
                    return -1;
                }
                world_.input.touchBegin(fingerId, rect->screenRect().center());
                holding_ = true;
                stageStart_ = now();
            }
            if (now() - stageStart_ < act.seconds) return 0;
            world_.input.touchEnd(fingerId, rect ? rect->screenRect().center() : vec2(0));
            holding_ = false;
            return 1;
        }
        case BotAct::Kind::HoldOn: {
            SceneObject* target = planner_.object(act.target);
            if (!target) {
                why_ = "no " + act.target + " in the house";
                return -1;
            }
            return interact(*target, Touch::Hold, &act);
        }
        case BotAct::Kind::Enter:
            return enterPlace(act);
        case BotAct::Kind::Wait:
            driver_.stop();
            return elapsed >= act.seconds ? 1 : 0;
        case BotAct::Kind::WaitUntil:
            driver_.stop();
            return act.until() || elapsed >= act.seconds ? 1 : 0;
        case BotAct::Kind::Reach:
            return reachVolume(act.target);
    }
    return 1;
}

int Bot::fetchItem(const BotAct& act) {
    const std::string held = planner_.heldTag();
    const bool loading = act.kind == BotAct::Kind::Load;  // into what the hand holds: nothing is dropped
    if (!loading && std::find(act.tags.begin(), act.tags.end(), held) != act.tags.end()) return 1;
    if (loading && act.until()) return 1;  // the item taken is gone into the weapon
    if (!loading && !held.empty()) {
        // One thing at a time: let the other fall where the player stands,
        // facing open space (a drop needs room before the view).
        driver_.stop();
        if (stage_ != Stage::Settle) {
            aim_ = planner_.openView();
            stage_ = Stage::Settle;
        }
        if (driver_.lookAt(aim_) && now() - stageStart_ > 0.4) {
            driver_.tap("Space");
            stageStart_ = now();
        }
        if (now() - actStart_ > 6) {
            why_ = "the " + held + " does not drop";
            return -1;
        }
        return 0;
    }
    if (stage_ == Stage::Settle && !item_) stage_ = Stage::Plan;
    SceneObject* item = nullptr;
    if (item_) {
        for (const std::string& tag : act.tags)
            for (SceneObject* o : world_.scene()->findAllWithTag(tag))
                if (o == item_) item = o;
    }
    if (!item) {
        stage_ = Stage::Plan;
        item = planner_.nearestItem(act.tags, refusedItems_);
        item_ = item;
        refusedPlaces_.clear();
    }
    if (!item) {
        why_ = "no " + act.label.substr(act.label.find(' ') + 1) + " the player can reach";
        return -1;
    }
    const int r = interact(*item, Touch::PickUp);
    if (r < 0) {
        // Out of reach from everywhere: another of its kind may lie better.
        refusedItems_.push_back(item);
        item_ = nullptr;
        refusedPlaces_.clear();
        stage_ = Stage::Plan;
        return planner_.nearestItem(act.tags, refusedItems_) ? 0 : -1;
    }
    return r;
}

int Bot::interact(SceneObject& target, Touch touch, const BotAct* act) {
    const bool pickUp = touch == Touch::PickUp;
    switch (stage_) {
        case Stage::Plan: {
            if (int(refusedPlaces_.size()) >= maxPlaces) {
                why_ = "could not reach a place to use " + target.name() + " from";
                return -1;
            }
            if (now() < waitOverUntil_) {
                driver_.stop();
                return 0;
            }
            // a shot wants more than the pick ray's free space before the view (PickRay.RaycastCheckItemDis)
            stand_ = planner_.viewpoint(target, refusedPlaces_, fireKey_.empty() ? 0.0f : 1.8f);
            if (!stand_ && enemyOver(target)) return 0;
            if (!stand_) {
                why_ = "no place from which the view meets " + target.name() + " at " +
                       std::to_string(planner_.aimPoint(target).x) + ", " + std::to_string(planner_.aimPoint(target).y) +
                       ", " + std::to_string(planner_.aimPoint(target).z);
                return -1;
            }
            startWalk(*stand_);
            log("to " + target.name() + " at " + at(planner_.aimPoint(target)) + " from " + at(*stand_) + ", " +
                std::to_string(walk_.path.corners.size()) + " corners, at " + at(planner_.feet()));
            if (logging) {
                std::string corners;
                for (vec3 c : walk_.path.corners) corners += " " + at(c);
                log("  by" + corners);
            }
            stage_ = Stage::Walk;
            if (planner_.crossesEnemyDoor(walk_.path) && planner_.windowJump()) {
                log("through the kitchen window");
                stage_ = Stage::Window;
                windowStep_ = 0;
            } else if (planner_.crossesEnemyDoor(walk_.path) && !planner_.windowJump() && throughTheGarage()) {
                log("through the garage door");
                stage_ = Stage::Garage;
            }
            return 0;
        }
        case Stage::Window:
            if (climbWindow()) stage_ = Stage::Plan;
            return 0;
        case Stage::Garage:
            if (throughTheGarage()) stage_ = Stage::Plan;
            return 0;
        case Stage::Walk:
        case Stage::OpenDoor:
            if (!followPath()) return 0;
            driver_.stop();
            stage_ = Stage::Aim;
            stageStart_ = now();
            return 0;
        case Stage::Aim: {
            driver_.stop();
            aim_ = planner_.aimPoint(target);
            const bool resting = driver_.lookAt(aim_);
            const bool onTarget = [&] {
                auto hit = Physics::raycast(world_, planner_.eye(), planner_.view(), 5,
                                            defaultRaycastLayers() & ~layers::bit(*layers::index("Player")),
                                            QueryTriggers::Ignore);
                return hit && hit->object == &target;
            }();
            SceneObject* control = touch == Touch::Hold ? planner_.object(act->key) : nullptr;
            // a shot needs no interact button, only the view on the target
            const bool answers = touch == Touch::Hold ? control != nullptr : !fireKey_.empty() || planner_.interactShown();
            if (resting && onTarget && answers && now() - stageStart_ > 0.15) {
                if (touch == Touch::Hold) {
                    RectTransform* rect = control->get<RectTransform>();
                    if (rect) world_.input.touchBegin(fingerId, rect->screenRect().center());
                    holding_ = rect != nullptr;
                } else {
                    driver_.tap(fireKey_.empty() ? "E" : fireKey_);
                }
                stage_ = Stage::Settle;
                stageStart_ = now();
                return 0;
            }
            if (now() - stageStart_ > aimPatience) {
                log("the view does not rest on " + target.name() + (onTarget ? " (no button)" : " (not in view)"));
                refusedPlaces_.push_back(planner_.feet());
                stage_ = Stage::Plan;
            }
            return 0;
        }
        case Stage::Settle:
            driver_.lookAt(aim_);
            if (touch == Touch::Hold) {
                if (!(act->until() || now() - stageStart_ >= act->seconds)) return 0;
                world_.input.touchEnd(fingerId, vec2(0));
                holding_ = false;
                return 1;
            }
            if (pickUp && planner_.heldTag() != "" && now() - stageStart_ > 0.2) return 1;
            if (now() - stageStart_ < settleTime) return 0;
            if (pickUp) {
                // The press took nothing: try it from elsewhere.
                log("the press took nothing" + std::string(planner_.heldTag().empty() ? "" : ", holding ") +
                    planner_.heldTag());
                refusedPlaces_.push_back(planner_.feet());
                stage_ = Stage::Plan;
                return 0;
            }
            return 1;
    }
    return 0;
}

bool Bot::enemyOver(const SceneObject& target) {
    // Her body hides what lies at her feet from every side: a minute for her to go on.
    if (!planner_.enemyNear(planner_.aimPoint(target), 1.2f) || now() - actStart_ > 60) return false;
    if (waitOverUntil_ < actStart_) log("an enemy stands over " + target.name() + "; waiting for her to go on");
    driver_.stop();
    waitOverUntil_ = now() + 1;
    return true;
}

int Bot::reachVolume(const std::string& name) {
    SceneObject* volume = planner_.object(name);
    if (!volume) {
        why_ = "no " + name + " in the house";
        return -1;
    }
    if (stage_ == Stage::Plan) {
        if (!refusedPlaces_.empty()) {
            why_ = "could not walk into " + name;
            return -1;
        }
        startWalk(planner_.aimPoint(*volume));
        stage_ = Stage::Walk;
    }
    return followPath() ? 1 : 0;
}

int Bot::enterPlace(const BotAct& act) {
    SceneObject* place = planner_.object(act.target);
    if (!place) {
        why_ = "no " + act.target + " in the house";
        return -1;
    }
    if (act.until()) return 1;
    if (stage_ == Stage::Plan) {
        startWalk(planner_.aimPoint(*place));
        stage_ = Stage::Walk;
        stageStart_ = now();
    }
    if (stage_ == Stage::Walk) {
        // The volume's middle may lie off the floor's mesh: near is enough.
        const bool there = followPath() || flat(planner_.feet(), planner_.aimPoint(*place)) < 0.6f;
        if (stage_ == Stage::Plan) {
            why_ = "could not walk into " + act.target;
            return -1;
        }
        if (!there && now() - stageStart_ < 30) return 0;
        driver_.stop();
        stage_ = Stage::Settle;
        stageStart_ = now() - 1;
    }
    driver_.stop();
    // A press within 0.9 s of the last does nothing.
    if (now() - stageStart_ > 1.2) {
        driver_.tap("R");
        stageStart_ = now();
    }
    if (now() - actStart_ > 45) {
        why_ = "R does not take the player into " + act.target;
        return -1;
    }
    return 0;
}

void Bot::startWalk(vec3 goal) {
    walk_ = {};
    walk_.goal = goal;
    walk_.path = planner_.pathTo(goal);
    walk_.corner = walk_.path.corners.size() > 1 ? 1 : 0;
    walk_.bestDistance = flat(planner_.feet(), goal);
    walk_.bestAt = now();
}

bool Bot::doorAhead(vec3 direction) {
    if (glm::length(direction) < 1e-4f) return false;
    const vec3 from = planner_.feet() + vec3(0, 1.0f, 0);
    auto hit = Physics::raycast(world_, from, glm::normalize(direction), 1.3f,
                                defaultRaycastLayers() & ~layers::bit(*layers::index("Player")), QueryTriggers::Ignore);
    if (!hit || !hit->object || !(isDoorLeaf(hit->object->name()) || BotPlanner::openableAtticDoor(*hit->object)))
        return false;
    door_ = hit->point;
    hinge_ = hit->object->parent() ? hit->object->parent()->position() : door_;
    log("a shut " + hit->object->name() + " at " + at(door_));
    return true;
}

bool Bot::openLeafAhead(vec3 way) {
    for (float height : {0.6f, 1.2f}) {
        auto hit = Physics::raycast(world_, planner_.feet() + vec3(0, height, 0), way, 1.0f,
                                    defaultRaycastLayers() & ~layers::bit(*layers::index("Player")),
                                    QueryTriggers::Ignore);
        if (!hit || !hit->object) continue;
        const std::string& name = hit->object->name();
        if (name.size() > 1 && name.back() == '2' && isDoorLeaf(std::string_view(name).substr(0, name.size() - 1))) {
            door_ = hit->point;
            hinge_ = hit->object->parent() ? hit->object->parent()->position() : door_;
            return true;
        }
    }
    return false;
}

bool Bot::followPath() {
    const vec3 here = planner_.feet();
    if (stage_ == Stage::OpenDoor) {
        const double t = now() - stageStart_;
        if (!doorPressed_ && t < 4) {
            // Out of the leaf's swing first: it turns about its hinge, and
            // would sweep into a player standing in its way.
            const vec3 fromHinge = vec3(here.x - hinge_.x, 0, here.z - hinge_.z);
            if (glm::length(fromHinge) < swingClear && glm::length(fromHinge) > 1e-3f) {
                driver_.walkTowards(here + glm::normalize(fromHinge), 0.6f);
                return false;
            }
            driver_.stop();
            if (driver_.lookAt(door_) && t > 0.2 && planner_.interactShown()) {
                driver_.tap("E");
                doorPressed_ = true;  // once: a second press would turn it back
                stageStart_ = now();
            }
            return false;
        }
        driver_.stop();
        if (doorPressed_ && t < 0.9) return false;  // the leaf takes half a second
        doorPressed_ = false;
        stage_ = Stage::Walk;
        const int replans = walk_.replans + 1;
        startWalk(walk_.goal);
        walk_.replans = replans;
        if (replans > 5) {
            refusedPlaces_.push_back(walk_.goal);
            stage_ = Stage::Plan;
        }
        return false;
    }
    if (now() < walk_.dodgeUntil) {
        driver_.walkTowards(here + walk_.dodge, 1);
        return false;
    }
    const auto& corners = walk_.path.corners;
    if (flat(here, walk_.goal) < arrive && std::abs(here.y - walk_.goal.y) < 1.2f) return true;
    if (corners.empty()) {
        if (walk_.replans++ > 3) {
            refusedPlaces_.push_back(walk_.goal);
            stage_ = Stage::Plan;
            return false;
        }
        startWalk(walk_.goal);
        return false;
    }
    while (walk_.corner + 1 < corners.size() && flat(here, corners[walk_.corner]) < 0.35f) ++walk_.corner;
    const vec3 next = corners[walk_.corner];
    if (walk_.corner + 1 == corners.size() && flat(here, next) < arrive) return true;
    const vec3 direction = vec3(next.x - here.x, 0, next.z - here.z);
    if (doorAhead(direction)) {
        stage_ = Stage::OpenDoor;
        stageStart_ = now();
        doorPressed_ = false;
        driver_.stop();
        return false;
    }
    // Steer clear of the walls beside the way, as the corners are.
    // Only sideways: a push back would stop the walk in a narrow place.
    const vec3 way = glm::length(direction) > 1e-3f ? glm::normalize(direction) : vec3(0);
    vec3 push = planner_.clearOfWalls(here);
    push -= way * glm::dot(push, way);
    driver_.walkTowards(here + way + push * 3.0f, 1);
    const float d = flat(here, walk_.goal);
    if (d < walk_.bestDistance - 0.2f) {
        walk_.bestDistance = d;
        walk_.bestAt = now();
    } else if (now() - walk_.bestAt > stallTime) {
        // Held up by something the mesh does not know: plan again, then give the place up.
        if (logging) {
            std::string by;
            const vec3 along = glm::normalize(direction + vec3(0, 1e-4f, 0));
            for (float h : {0.2f, 0.6f, 1.0f, 1.4f, 1.8f}) {
                auto hit = Physics::raycast(world_, here + vec3(0, h, 0), along, 0.8f,
                                            defaultRaycastLayers() & ~layers::bit(*layers::index("Player")),
                                            QueryTriggers::Ignore);
                if (hit && hit->object) by += " " + hit->object->name() + "@" + std::to_string(h).substr(0, 3);
            }
            for (float h : {0.3f, 1.0f, 1.7f})
                for (Collider* c : Physics::overlapSphere(world_, here + vec3(0, h, 0) + along * 0.15f, 0.42f, ~0u,
                                                          QueryTriggers::Ignore))
                    if (c->object().name() != "Player") by += " near:" + c->object().name() + "@" + std::to_string(h).substr(0, 3);
            log("held up at " + at(here) + " on the way to " + at(walk_.goal) + " next " + at(next) + " by" + by);
        }
        if (openLeafAhead(way)) {
            // An open leaf stands across the way (the mesh knows no leaves): shut
            // it, and open it again from before the doorway.
            log("an open leaf in the way at " + at(door_));
            stage_ = Stage::OpenDoor;
            stageStart_ = now();
            doorPressed_ = false;
            driver_.stop();
            ++walk_.replans;
            return false;
        }
        if (++walk_.replans > 3) {
            refusedPlaces_.push_back(walk_.goal);
            stage_ = Stage::Plan;
            return false;
        }
        // Step aside where there is room, as near the way as can be (the
        // other side first each time), then plan again from there.
        const int replans = walk_.replans;
        const float side = replans % 2 ? 1.0f : -1.0f;
        vec3 aside = -way;
        for (int turn = 1; turn <= 6; ++turn) {
            const float a = glm::radians(30.0f * float((turn + 1) / 2)) * (turn % 2 ? side : -side);
            const vec3 dir(way.x * std::cos(a) - way.z * std::sin(a), 0, way.x * std::sin(a) + way.z * std::cos(a));
            if (planner_.roomFor(here + dir * 0.5f)) {
                aside = dir;
                break;
            }
        }
        startWalk(walk_.goal);
        walk_.replans = replans;
        walk_.dodge = aside;
        walk_.dodgeUntil = now() + 0.4;
    }
    return false;
}

bool Bot::climbWindow() {
    WindowJumping* jump = planner_.windowJump();
    SceneObject* window = planner_.object("Window");
    if (!jump || !window) return true;
    if (windowStep_ == 0) {
        const Ref<SceneObject>& side = jump->WentOutside ? jump->PosOutside : jump->PosInside;
        if (!side) return true;
        startWalk(side->position());
        windowStep_ = 1;
    }
    if (windowStep_ == 1) {
        const Stage was = stage_;
        stage_ = Stage::Walk;
        const bool there = followPath();
        if (stage_ == Stage::Walk) stage_ = was;
        else if (stage_ == Stage::Plan) return true;  // the walk gave up: plan again from here
        if (!there) return false;
        windowStep_ = 2;
        stageStart_ = now();
    }
    driver_.stop();
    aim_ = planner_.aimPoint(*window);
    const bool resting = driver_.lookAt(aim_);
    if (windowStep_ == 2 && resting && planner_.interactShown() && now() - stageStart_ > 0.15) {
        driver_.tap("E");
        windowStep_ = 3;
        stageStart_ = now();
    }
    // The jump switches the player off; the frame's check then plans afresh.
    return now() - stageStart_ > aimPatience;
}

bool Bot::freeFromBearTrap() {
    RayRemoveTraps* remover = world_.scene()->findComponent<RayRemoveTraps>(true);
    const bool trapped = remover && remover->Trapped && !planner_.caught();
    if (!trapped) {
        if (trapSince_ >= 0) {
            log("out of the bear trap at " + at(planner_.feet()));
            driver_.release("E");
            trapSince_ = -1;
        }
        return false;
    }
    if (trapSince_ < 0) {
        log("caught in a bear trap at " + at(planner_.feet()) + " while: " + report_.lastStep);
        resetAct();  // the walk under way is over: it starts afresh once free
        trapSince_ = now();
        trapTried_ = 0;
    }
    report_.lastStep = "get out of the bear trap";
    driver_.stop();
    // Any armed trap in view comes apart with the hold; the nearest ones first,
    // the next after some seconds in case the view to one is blocked.
    std::vector<SceneObject*> traps = world_.scene()->findAllWithTag("BearTrapActivated");
    const vec3 here = planner_.feet();
    std::sort(traps.begin(), traps.end(), [here](const SceneObject* a, const SceneObject* b) {
        return glm::distance(a->position(), here) < glm::distance(b->position(), here);
    });
    if (traps.empty()) return true;
    const int tries = int((now() - trapSince_) / 8);
    SceneObject* trap = traps[size_t(tries) % traps.size()];
    if (tries != trapTried_) driver_.release("E");
    trapTried_ = tries;
    if (driver_.lookAt(trap->position() + vec3(0, 0.03f, 0))) driver_.hold("E");
    return true;
}

void Bot::hideFromMom(vec3 mom) {
    const std::optional<vec3> niche = planner_.momHideout();
    if (!niche) return flee(mom, true);
    if (!fleeing_) {
        fleeing_ = true;
        resetAct();
        fleePlannedAt_ = -10;
    }
    report_.lastStep = "hide from the mom spider";
    if (flat(planner_.feet(), *niche) < arrive) return driver_.stop();
    if (now() - fleePlannedAt_ > 1.5 || walk_.path.corners.empty()) {
        fleePlannedAt_ = now();
        startWalk(*niche);
    }
    followPath();
    if (stage_ == Stage::Plan) stage_ = Stage::Walk;  // a flight never gives a place up
}

bool Bot::throughTheGarage() {
    if (stage_ != Stage::Garage) {
        // The trigger volumes just inside and just outside the garage door mark its two sides.
        HandlePuzzles* h = planner_.puzzles();
        SceneObject* inside = planner_.object("MusicZoneInsideGarage");
        SceneObject* outside = planner_.object("MusicZoneOutsideGarage");
        if (!h || !h->openedPort || !inside || !outside) return false;
        garageLegs_ = {inside->position(), outside->position()};
        if (planner_.crossesEnemyDoor(planner_.pathTo(garageLegs_[0]))) std::swap(garageLegs_[0], garageLegs_[1]);
        startWalk(garageLegs_.front());
        garageWalk_ = Stage::Walk;
        return true;
    }
    stage_ = garageWalk_;  // walking, or opening a door on the way
    const bool there = followPath();
    if (stage_ == Stage::Plan) return true;  // the walk gave up: plan again from here
    garageWalk_ = stage_;
    stage_ = Stage::Garage;
    if (!there) return false;
    garageLegs_.erase(garageLegs_.begin());
    if (garageLegs_.empty()) return true;
    startWalk(garageLegs_.front());
    return false;
}

AI_Orvella* Bot::enemyInTheWay() const {
    const vec3 here = planner_.feet();
    if (AI_Orvella* e = planner_.enemyNear(here, fleeing_ ? keepAway + 3 : keepAway)) return e;
    if (fleeing_ || stage_ != Stage::Walk) return nullptr;
    const auto& corners = walk_.path.corners;
    for (size_t i = walk_.corner; i < corners.size() && i < walk_.corner + 3; ++i)
        if (flat(corners[i], here) < 12)
            if (AI_Orvella* e = planner_.enemyNear(corners[i], keepAway - 2)) return e;
    return nullptr;
}

void Bot::flee(vec3 enemy, bool chased) {
    if (!fleeing_) {
        fleeing_ = true;
        resetAct();
        fleePlannedAt_ = -10;
        hidePlace_ = nullptr;
    }
    report_.lastStep = chased ? "run from the enemy" : "keep out of the enemy's way";
    if (chased && !hidePlace_ && !planner_.seen()) {
        // Out of her sight a hiding place ends the chase; in it, she pulls the player out.
        hidePlace_ = planner_.hidingPlace(enemy, 9);
        if (hidePlace_) {
            log("hide in " + hidePlace_->name() + " from " + at(enemy));
            startWalk(planner_.aimPoint(*hidePlace_));
            fleePlannedAt_ = now();
        }
    }
    if (hidePlace_ && planner_.object(hidePlace_->name()) == hidePlace_) {
        // Into the hiding place: walk into its volume and press R.
        const vec3 place = planner_.aimPoint(*hidePlace_);
        if (flat(planner_.feet(), place) < 0.7f || followPath()) {
            driver_.stop();
            if (now() - stageStart_ > 1.2) {
                driver_.tap("R");
                stageStart_ = now();
                hidingFrom_ = true;
                hideUntil_ = now() + 8;
            }
        }
        if (stage_ == Stage::Plan) stage_ = Stage::Walk;
        if (now() - fleePlannedAt_ < 8) return;
        hidePlace_ = nullptr;  // not there in time: run instead
    }
    // A chase plans the run again and again as she comes; out of her sight,
    // one place away is enough, and the bot waits there.
    const bool arrived = walk_.path.corners.empty();
    if ((chased && now() - fleePlannedAt_ > 1.5) || (arrived && now() - fleePlannedAt_ > 3)) {
        fleePlannedAt_ = now();
        auto away = planner_.fleePoint(enemy);
        log(std::string(chased ? "chased" : "kept away") + " from " + at(enemy) + ", " +
            std::to_string(flat(enemy, planner_.feet())).substr(0, 4) + " m off; run to " +
            (away ? at(*away) : std::string("nowhere")));
        if (away) startWalk(*away);
    }
    if (walk_.path.corners.empty()) {
        driver_.stop();
        return;
    }
    if (followPath()) walk_.path.corners.clear();
    if (stage_ == Stage::Plan) stage_ = Stage::Walk;  // a flight never gives a place up
}

}  // namespace orv::bot
