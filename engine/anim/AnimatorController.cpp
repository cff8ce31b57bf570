/*
 * Turns a controller's JSON into states whose transitions refer to each other by index, and writes
 * the field back out. Files and inline definitions both end in fromJson(), which runs a
 * ControllerReader over the whole object and gives back either a complete controller or null with
 * a reason. The reader works in two passes, states first and transitions second, because a
 * transition may name a state further down the list. Checks are strict, so that a misspelt key or
 * an unknown name is reported at load and not met during play.
 */
#include "engine/anim/AnimatorController.h"
#include "engine/anim/FirstProblem.h"

#include "engine/core/Assets.h"
#include "engine/core/SceneLoader.h"

namespace orv {

namespace {

using Test = AnimatorController::Condition::Test;

// The spellings a file may use. A new test needs an entry here, a case in Animator::holds() and a
// mention in readCondition()'s message.
const std::pair<const char*, Test> testNames[] = {{"true", Test::True},       {"false", Test::False},
                                                  {"greater", Test::Greater}, {"less", Test::Less},
                                                  {"equals", Test::Equals},   {"notEquals", Test::NotEquals}};

// Fills the controller in place and stops at the first failure, leaving it half filled; fromJson()
// then drops it.
struct ControllerReader : FirstProblem {
    AssetDatabase& db;

    // Without this a misspelt optional key would silently leave its default in force. "__line" is
    // let through in every object, so the callers need not list it.
    bool onlyKeys(const Json& j, std::initializer_list<const char*> allowed, const char* what) {
        for (auto& [k, v] : j.items()) {
            bool ok = k == "__line";
            for (const char* a : allowed) ok = ok || k == a;
            if (!ok) return fail(j, "unknown key '" + k + "' in " + what);
        }
        return true;
    }
    // A missing key is no error and leaves `out` alone, so the defaults in the struct stand: speed
    // 1, the others 0. A key that is present must hold a number; null fails.
    bool number(const Json& j, const char* key, float& out) {
        if (!j.contains(key)) return true;
        if (!j[key].is_number()) return fail(j, std::string(key) + " is a number");
        out = j[key].get<float>();
        return true;
    }

    bool readCondition(const Json& j, AnimatorController::Condition& c) {
        if (!j.is_object() || !j.contains("parameter") || !j["parameter"].is_string())
            return fail(j, "a condition is {\"parameter\": NAME, \"test\": ..., \"value\": ...}");
        if (!onlyKeys(j, {"parameter", "test", "value"}, "a condition")) return false;
        c.parameter = j["parameter"].get<std::string>();
        // A condition with only a parameter tests for true, which is the usual form for a trigger.
        std::string test = j.value("test", std::string("true"));
        bool known = false;
        for (auto& [name, t] : testNames)
            if (test == name) {
                c.test = t;
                known = true;
            }
        if (!known) return fail(j, "unknown test '" + test + "' (true, false, greater, less, equals, notEquals)");
        return number(j, "value", c.value);
    }

    // Needs every state to be in `ctl` already, since "to" is resolved to an index here.
    bool readTransition(const Json& j, const AnimatorController& ctl, AnimatorController::Transition& t) {
        if (!j.is_object() || !j.contains("to") || !j["to"].is_string())
            return fail(j, "a transition is {\"to\": STATE, \"exitTime\": ..., \"duration\": ..., "
                           "\"conditions\": [...]}");
        if (!onlyKeys(j, {"to", "exitTime", "duration", "conditions"}, "a transition")) return false;
        t.to = ctl.indexOf(j["to"].get<std::string>());
        if (t.to < 0) return fail(j, "no state '" + j["to"].get<std::string>() + "'");
        // Kept apart from the value, as an exit time of 0 is a real one: it is met from the start,
        // and it is enough to make a transition without conditions valid.
        t.hasExitTime = j.contains("exitTime");
        if (!number(j, "exitTime", t.exitTime) || !number(j, "duration", t.duration)) return false;
        if (j.contains("conditions")) {
            if (!j["conditions"].is_array()) return fail(j, "conditions is a list");
            for (const Json& c : j["conditions"])
                if (!readCondition(c, t.conditions.emplace_back())) return false;
        }
        // With neither, holds() would be true at every check and the state would be left as soon
        // as it was checked.
        if (!t.hasExitTime && t.conditions.empty())
            return fail(j, "a transition needs an exit time or a condition");
        return true;
    }

    // Accepts "transitions" as a key but leaves reading it to the second pass in read().
    bool readState(const Json& j, AnimatorController::State& s) {
        if (!j.is_object() || !j.contains("name") || !j["name"].is_string() || !j.contains("clip") ||
            !j["clip"].is_string())
            return fail(j, "a state is {\"name\": ..., \"clip\": CLIP, \"speed\": ..., \"loop\": ...}");
        if (!onlyKeys(j, {"name", "clip", "speed", "loop", "transitions"}, "a state")) return false;
        s.name = j["name"].get<std::string>();
        std::string why;
        s.clip = db.load<AnimationClip>(j["clip"].get<std::string>(), &why);
        if (!s.clip) return fail(j, why);
        if (!number(j, "speed", s.speed)) return false;
        // The clip decides unless "loop" is given; a ping-pong clip counts as looping.
        s.loop = s.clip->wrapMode == WrapMode::Loop || s.clip->wrapMode == WrapMode::PingPong;
        if (j.contains("loop")) {
            if (!j["loop"].is_boolean()) return fail(j, "loop is true or false");
            s.loop = j["loop"].get<bool>();
        }
        return true;
    }

    bool read(const Json& j, AnimatorController& ctl) {
        if (!j.is_object() || !j.contains("states") || !j["states"].is_array() || j["states"].empty())
            return fail(j, "a controller is {\"states\": [...]} with at least one state");
        if (!onlyKeys(j, {"states", "defaultState"}, "a controller")) return false;
        // States first, so transitions can name any of them.
        for (const Json& s : j["states"]) {
            if (!readState(s, ctl.states.emplace_back())) return false;
            // indexOf() finds the first match, so a repeated name shows up as a lower index: in
            // Idle, Walk, Idle the third looks up as 0, not 2. Animator relies on unique names to
            // keep its player's states in step with these.
            if (ctl.indexOf(ctl.states.back().name) != int(ctl.states.size()) - 1)
                return fail(s, "two states are named '" + ctl.states.back().name + "'");
        }
        // The first pass added one state per list entry, so index i means the same state in both.
        for (size_t i = 0; i < ctl.states.size(); ++i) {
            const Json& s = j["states"][i];
            if (!s.contains("transitions")) continue;
            if (!s["transitions"].is_array()) return fail(s, "transitions is a list");
            for (const Json& t : s["transitions"])
                if (!readTransition(t, ctl, ctl.states[i].transitions.emplace_back())) return false;
        }
        // When left out, defaultState stays 0, the first state. A value that is not text takes the
        // same way out as an unknown name.
        if (j.contains("defaultState")) {
            ctl.defaultState = j["defaultState"].is_string() ? ctl.indexOf(j["defaultState"].get<std::string>()) : -1;
            if (ctl.defaultState < 0) return fail(j, "defaultState names no state");
        }
        return true;
    }
};

}  // namespace

// Gives -1 for an unknown name, which callers must check before using it as an index.
int AnimatorController::indexOf(const std::string& stateName) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return int(i);
    return -1;
}

std::shared_ptr<AnimatorController> AnimatorController::fromJson(const Json& j, AssetDatabase& db,
                                                                 const std::string& where, std::string& error) {
    auto ctl = std::make_shared<AnimatorController>();
    ControllerReader reader{{where, {}}, db};
    if (!reader.read(j, *ctl)) {
        error = reader.error;
        return nullptr;
    }
    // Kept whole so that an inline controller can be written back just as it was read.
    ctl->definition = j;
    return ctl;
}

std::shared_ptr<AnimatorController> AnimatorController::loadFile(const std::filesystem::path& path,
                                                                 AssetDatabase& db, std::string& error) {
    Json j;
    if (!SceneLoader::parseFile(path, j, error)) return nullptr;
    return fromJson(j, db, path.string(), error);
}

void FieldCodec<std::shared_ptr<AnimatorController>>::read(std::shared_ptr<AnimatorController>& v, const Json& j,
                                                           LoadContext& ctx) {
    // Cleared first, so a failed read leaves no controller rather than the previous one. Null is a
    // valid way to say there is none and reports nothing.
    v = nullptr;
    std::string why;
    if (j.is_null()) return;
    if (j.is_string()) v = ctx.assets().load<AnimatorController>(j.get<std::string>(), &why);
    else if (j.is_object()) v = AnimatorController::fromJson(j, ctx.assets(), "inline controller", why);
    else why = "expected the name of a controller or its definition";
    if (!v) ctx.error(why);
}

Json FieldCodec<std::shared_ptr<AnimatorController>>::write(const std::shared_ptr<AnimatorController>& v) {
    if (!v) return nullptr;
    // A named controller is saved as a reference to its asset, an unnamed one as its full
    // definition.
    return v->name.empty() ? v->definition : Json(v->name);
}

}  // namespace orv
