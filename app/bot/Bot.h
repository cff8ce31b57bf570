#pragma once
// The bot that plays "Scene" from the wake-up like a person: it works
// through its route's goals (BotGoal.h), walking the navigation mesh's paths,
// opening the doors in its way, taking the items and using them on their
// targets, running from an enemy that chases it and going on from the bed
// after a catch. Its only effect on the game is the input its driver gives;
// it decides on game time and scene order alone, so that a seed, settings and
// route play the same game every time.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/bot/BotDriver.h"
#include "app/bot/BotGoal.h"
#include "app/bot/BotPlanner.h"
#include "app/bot/BotReport.h"

namespace orv {

class AI_Orvella;
class SceneObject;
class World;

namespace bot {

class Bot {
public:
    // `route` as chosen by chooseRoute (BotRoutes.h).
    Bot(World& world, const std::string& route, float frameTime, uint64_t seed);

    // Gives this frame's input; false once the game is decided (escaped,
    // game over or stuck).
    bool frame();
    // The report at the end of the run: an undecided game timed out.
    const BotReport& finish();

private:
    enum class Stage { Plan, Walk, OpenDoor, Window, Garage, Aim, Settle };
    struct Walk {
        NavPath path;
        size_t corner = 0;
        vec3 goal{0};
        float bestDistance = 0;
        double bestAt = 0;
        int replans = 0;
        vec3 dodge{0};  // a step aside from what held the walk up
        double dodgeUntil = 0;
    };

    void log(const std::string& line) const;
    void decide(const std::string& outcome, const std::string& why = "");
    double now() const;
    void resetAct();
    void recordDone();
    BotGoal* currentGoal();
    void pursue(BotGoal& goal);
    // Each returns 1 when the act is done, 0 while it goes on, -1 when it failed (why_ says why).
    int runAct(const BotAct& act);
    int fetchItem(const BotAct& act);
    // Walks into the trigger volume `name`.
    int reachVolume(const std::string& name);
    // How an act ends once the view rests on its target.
    enum class Touch { PickUp, Press, Hold };
    int interact(SceneObject& target, Touch touch, const BotAct* act = nullptr);
    int enterPlace(const BotAct& act);
    // Follows walk_; true once at its goal. Opens the doors in the way.
    bool followPath();
    void startWalk(vec3 goal);
    bool doorAhead(vec3 direction);
    bool openLeafAhead(vec3 way);
    // Caught by the leg: the view on an armed trap and E held till it comes apart; true while caught.
    bool freeFromBearTrap();
    void hideFromMom(vec3 mom);
    void flee(vec3 enemy, bool chased);
    // An enemy near the player or the next stretch of the walk.
    AI_Orvella* enemyInTheWay() const;
    // Through the kitchen window to the other side; true once over.
    bool climbWindow();
    // Where the window is no way out: through the open garage door to the
    // other side, from the side whose way there crosses no enemy's door; true once over.
    bool throughTheGarage();

    World& world_;
    BotPlanner planner_;
    BotDriver driver_;
    std::vector<BotGoal> goals_;
    std::vector<bool> recorded_;
    BotReport report_;

    // The act under way.
    int goalIndex_ = -1;
    size_t actIndex_ = 0;
    int rounds_ = 0;
    double actStart_ = 0;
    Stage stage_ = Stage::Plan;
    Walk walk_;
    std::optional<vec3> stand_;
    std::vector<vec3> refusedPlaces_;
    std::vector<const SceneObject*> refusedItems_;
    const SceneObject* item_ = nullptr;
    vec3 aim_{0};
    double stageStart_ = 0;
    vec3 door_{0}, hinge_{0};  // the leaf to work, where the view meets it and where it turns
    bool holding_ = false;      // a finger on an on-screen control
    bool doorPressed_ = false;
    int windowStep_ = 0;
    std::vector<vec3> garageLegs_;  // the garage door's near side, then its far side
    Stage garageWalk_ = Stage::Walk;
    std::string why_;
    std::string fireKey_;  // the key a Shoot act taps instead of E
    double targetSeenAt_ = 0;  // when the act's target was last in the house under its name
    double trapSince_ = -1;    // when a bear trap caught the leg (-1: free)
    int trapTried_ = 0;        // which of the traps in reach the view is on

    bool caught_ = false;
    bool fleeing_ = false;
    double fleePlannedAt_ = -10;
    double keepAwayUntil_ = 0;
    SceneObject* hidePlace_ = nullptr;  // where the bot runs to hide; checked by name before use
    bool hidingFrom_ = false;           // it went into hiding from an enemy (not the car of its route)
    double hideUntil_ = 0;
};

}  // namespace bot
}  // namespace orv
