#pragma once
// The states of an Animator: a file assets/controllers/NAME.json, or the same
// object written inline in the Animator's "controller" field.
//
//   {
//     "defaultState": "Closed",                 // optional: the first state
//     "states": [
//       { "name": "Closed", "clip": "DoorClosed", "loop": true },
//       { "name": "Opening", "clip": "DoorOpen", "speed": 1.5,
//         "transitions": [ { "to": "Open", "exitTime": 1, "duration": 0.1 } ] },
//       { "name": "Open", "clip": "DoorOpenIdle",
//         "transitions": [ { "to": "Closed", "duration": 0.25,
//                            "conditions": [ {"parameter": "Close", "test": "true"} ] } ] }
//     ]
//   }
//
// A state plays its clip at its speed, looping when "loop" is set (default:
// when the clip loops), otherwise holding the last pose. A transition is
// taken, cross-fading over "duration" seconds, when the state has run for
// "exitTime" clip lengths (if given) and all its conditions hold (if any).
// Tests: "true" / "false" (bools and triggers; a trigger is used up by the
// transition it fires), "greater", "less", "equals", "notEquals" against
// "value" (floats and integers). A parameter never set reads as 0 / false.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace orv {

struct AnimatorController {
    static constexpr const char* folder = "controllers";
    static std::vector<std::string> extensions() { return {".json"}; }
    static std::shared_ptr<AnimatorController> loadFile(const std::filesystem::path& path, AssetDatabase& db,
                                                        std::string& error);
    // `where` names the source in errors (a file, "inline controller").
    static std::shared_ptr<AnimatorController> fromJson(const Json& j, AssetDatabase& db, const std::string& where,
                                                        std::string& error);

    struct Condition {
        enum class Test { True, False, Greater, Less, Equals, NotEquals };
        std::string parameter;
        Test test = Test::True;
        float value = 0;
    };
    struct Transition {
        int to = 0;  // index of the state
        bool hasExitTime = false;
        float exitTime = 0;
        float duration = 0;
        std::vector<Condition> conditions;
    };
    struct State {
        std::string name;
        std::shared_ptr<AnimationClip> clip;
        float speed = 1;
        bool loop = false;
        std::vector<Transition> transitions;
    };

    std::string name;  // empty when written inline
    std::vector<State> states;
    int defaultState = 0;
    Json definition;  // what it was read from, written back for an inline one

    int indexOf(const std::string& stateName) const;
};

// The field takes an asset name or an inline definition.
template <>
struct FieldCodec<std::shared_ptr<AnimatorController>> {
    static void read(std::shared_ptr<AnimatorController>& v, const Json& j, LoadContext& ctx);
    static Json write(const std::shared_ptr<AnimatorController>& v);
};

}  // namespace orv
