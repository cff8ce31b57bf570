#pragma once
// What the bot may know of the game: it reads the scene (where things are,
// their names, the puzzle state, what the hand holds, what the enemies do)
// and asks the navigation mesh for paths, as a player who knows the house
// would plan. It never changes anything: the driver's input does.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/nav/NavigationWorld.h"

namespace orv {

class AI_Orvella;
class HandlePuzzles;
class MobileFPS;
class PickRay;
class PlayerStatus;
class Scene;
class SceneObject;
class WindowJumping;
class World;

namespace bot {

class BotPlanner {
public:
    explicit BotPlanner(World& world) : world_(world) {}

    World& world() const { return world_; }
    Scene* scene() const;
    SceneObject* player() const;
    MobileFPS* controller() const;
    SceneObject* camera() const;
    PickRay* pickRay() const;
    HandlePuzzles* puzzles() const;
    PlayerStatus* status() const;

    // The player stands, awake, and may walk and look.
    bool playerFree() const;
    // An enemy has the player (the catch under way) or the player is dead.
    bool caught() const;
    // The player is in a hiding place or the car (and not being caught there).
    bool hidden() const;
    vec3 feet() const;
    vec3 eye() const;
    // The view's forward direction.
    vec3 view() const;

    // The tag of the item in hand ("" for none).
    std::string heldTag() const;
    // Whether the interact button shows: the view rests on something that answers.
    bool interactShown() const;

    // The nearest loose item with one of these tags that the player can
    // reach, or null; `refused` are items given up on.
    SceneObject* nearestItem(const std::vector<std::string>& tags, const std::vector<const SceneObject*>& refused) const;
    // An active object of that name.
    SceneObject* object(const std::string& name) const;
    // Where the view should rest on `target`: the middle of its box collider.
    vec3 aimPoint(const SceneObject& target) const;

    // A place on the floor, reachable by walking, from which the view meets
    // `target` first, nearest by path; none when there is no such place.
    // `refused` are places tried in vain.
    // `nearest` keeps the view that far off at least (a shot needs free space before it).
    std::optional<vec3> viewpoint(const SceneObject& target, const std::vector<vec3>& refused,
                                  float nearest = 0) const;
    // The walking path from the player's feet, its corners moved off the
    // walls: the mesh keeps its agents 0.3 m from them, the player's capsule
    // is 0.4 m wide, and a capsule that touches a wall does not go down a stair.
    NavPath pathTo(vec3 to) const;
    // How far to move a point on the floor so that the capsule stands clear of the walls.
    vec3 clearOfWalls(vec3 feet) const;
    static float length(const NavPath& path);

    // Whether the path goes through a door only the enemies open (the back
    // door, the attic door), the shut garage door or the spider cellar's
    // hatch while it is shut: the mesh passes them, the player goes round by
    // the kitchen window.
    bool crossesEnemyDoor(const NavPath& path) const;
    // The attic door's leaf, in a game where the player's press forces it
    // (no house enemy): a door like the others, not a way round by the window.
    static bool openableAtticDoor(const SceneObject& leaf);
    // The kitchen window's jump, when this house has it.
    WindowJumping* windowJump() const;

    // Whether the capsule would stand free at these feet.
    bool roomFor(vec3 feet) const;

    // The point a level view towards the most open side rests on: a drop
    // needs a metre free before the view.
    vec3 openView() const;

    // An enemy of the house that chases the player now, or null.
    AI_Orvella* chaser() const;
    // The mom spider, while she chases the player in her caves or is near them there, or null.
    SceneObject* chasingMom() const;
    // The floor of the cave's hiding niche nearest by path, where she neither sees nor grips the player.
    std::optional<vec3> momHideout() const;
    // An enemy's eyes are on the player now.
    bool seen() const;
    // An enemy of the house about (not knocked out) within `range` of `point` on its floor, or null.
    AI_Orvella* enemyNear(vec3 point, float range) const;
    // The nearest hiding place (its volume) the player can reach by a way
    // that keeps clear of `enemy`, within `reach` metres of walking; null for none.
    SceneObject* hidingPlace(vec3 enemy, float reach) const;
    // Somewhere to run from `enemy`: reachable, far from it, not past it.
    std::optional<vec3> fleePoint(vec3 enemy) const;

private:
    NavigationWorld* nav() const;
    float eyeHeight() const;

    World& world_;
};

}  // namespace bot
}  // namespace orv
