/*
 * Turns script text into a list of events sorted by time, then feeds them to the world as the
 * run's clock reaches them. parse does the syntax checks and must come first; apply relies on them
 * and reports what can be known only in the live scene, such as a missing object. next_ marks the
 * first event not yet taken, and moves only forward. Both stages put the script's line number
 * before their messages.
 */
#include "app/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include "app/Paths.h"
#include "engine/core/Hooks.h"
#include "engine/core/World.h"

namespace orv {

namespace {

// from_chars takes "nan" and "inf" too: neither is a time nor a coordinate
// (a NaN time never comes due and holds up every event after it).
bool toNumber(const std::string& s, double& out) {
    // The number must fill the whole word: "1.5s" stops at the "s" and is refused.
    const char* end = s.data() + s.size();
    auto r = std::from_chars(s.data(), end, out);
    return r.ec == std::errc() && r.ptr == end && std::isfinite(out);
}

// Far past any screen, stick or drag; sums of bigger ones overflow a float.
constexpr double maxCoordinate = 1e6;
// Deeper than any value a field takes; messages show values recursively.
constexpr int maxValueDepth = 100;

// Counts open brackets without recursion, before the JSON parser sees the text. With a limit of 2,
// "[[1]]" passes and "[[[1]]]" fails at the third bracket. Brackets inside quotes do not count,
// and mismatched ones are left to the parser.
bool nestedWithin(const std::string& s, int limit) {
    int depth = 0;
    bool inText = false;
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (inText) {
            // Skips the escaped character, so that \" does not end the text.
            if (c == '\\') ++i;
            else if (c == '"') inText = false;
        } else if (c == '"') {
            inText = true;
        } else if ((c == '[' || c == '{') && ++depth > limit) {
            return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

bool toInt(const std::string& s, int& out) {
    const char* end = s.data() + s.size();
    auto r = std::from_chars(s.data(), end, out);
    return r.ec == std::errc() && r.ptr == end;
}

// A value as JSON when it parses as JSON, otherwise the plain text.
nlohmann::json looseValue(const std::string& s) {
    // A call without an argument ends up here and passes null.
    if (s.empty()) return nullptr;
    // The false turns exceptions off: a failed parse comes back as a discarded value. So 5 becomes
    // a number, "5" in quotes a string, and a bare word stays text.
    auto j = nlohmann::json::parse(s, nullptr, false);
    return j.is_discarded() ? nlohmann::json(s) : j;
}

// Cuts at the last dot, so names may hold dots themselves: "Box.2/Lock.Open" gives "Box.2/Lock"
// and "Open". An empty half is refused, and the outputs are then left alone.
bool splitMember(const std::string& s, std::string& path, std::string& member) {
    size_t dot = s.rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == s.size()) return false;
    path = s.substr(0, dot);
    member = s.substr(dot + 1);
    return true;
}

}  // namespace

bool InputScript::parse(const std::string& text, std::string& error) {
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(lineNo) + ": " + why;
        return false;
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        // The cut comes before anything else is read, so a '#' inside a quoted value starts a
        // comment too.
        if (auto hash = raw.find('#'); hash != std::string::npos) raw.resize(hash);
        std::istringstream ls(raw);
        std::vector<std::string> w;
        for (std::string t; ls >> t;) w.push_back(t);
        if (w.empty()) continue;
        ScriptEvent e;
        e.line = lineNo;
        if (!toNumber(w[0], e.time) || e.time < 0) return fail("'" + w[0] + "' is not a time in seconds");
        if (w.size() < 2) return fail("a command must follow the time");
        e.command = w[1];
        // Counts the words after the time and the command.
        auto need = [&](size_t n) { return w.size() == n + 2; };
        // Indexes count from the start of the line, so the first argument is 2. The limit is
        // tested on the double, before it is narrowed to a float.
        auto number = [&](size_t i, float& out) {
            double d;
            if (!toNumber(w[i], d) || std::abs(d) > maxCoordinate) return false;
            out = float(d);
            return true;
        };
        if (e.command == "key" || e.command == "button") {
            if (!need(2) || (w[2] != "down" && w[2] != "up"))
                return fail("expected: " + e.command + " down|up " + (e.command == "key" ? "KEY" : "BUTTON"));
            e.verb = w[2];
            e.name = w[3];
        } else if (e.command == "focus") {
            if (!need(1) || w[2] != "lost") return fail("expected: focus lost");
        } else if (e.command == "touch") {
            if (!need(4) || (w[2] != "begin" && w[2] != "move" && w[2] != "end"))
                return fail("expected: touch begin|move|end ID X Y");
            e.verb = w[2];
            if (!toInt(w[3], e.id) || !number(4, e.x) || !number(5, e.y)) return fail("touch needs numbers: ID X Y");
        } else if (e.command == "mouse") {
            if (!need(3) || (w[2] != "down" && w[2] != "up" && w[2] != "move"))
                return fail("expected: mouse down|up|move X Y");
            e.verb = w[2];
            if (!number(3, e.x) || !number(4, e.y)) return fail("mouse needs numbers: X Y");
        } else if (e.command == "press") {
            if (w.size() < 3) return fail("expected: press NAME");
            // Object names may hold spaces: the rest of the line is the name.
            size_t at = raw.find("press") + 5;
            e.name = raw.substr(raw.find_first_not_of(" \t", at));
            // The \r goes too, for scripts with Windows line ends.
            e.name.erase(e.name.find_last_not_of(" \t\r") + 1);
        } else if (e.command == "joystick" || e.command == "look") {
            if (!need(2) || !number(2, e.x) || !number(3, e.y)) return fail("expected: " + e.command + " X Y");
        } else if (e.command == "place") {
            float yaw = 0;
            if (w.size() != 6 && w.size() != 7) return fail("expected: place NAME X Y Z [YAW]");
            // A single word here, unlike in press, because numbers follow it.
            e.name = w[2];
            if (!number(3, e.x) || !number(4, e.y) || !number(5, e.z) || (w.size() == 7 && !number(6, yaw)))
                return fail("place needs numbers: X Y Z [YAW]");
            // Stored even when the yaw is left out (as 0), because apply reads it without a check.
            e.value = yaw;
        } else if (e.command == "call" || e.command == "set") {
            if (w.size() < 3 || !splitMember(w[2], e.name, e.member))
                return fail("expected: " + e.command + " PATH." + (e.command == "call" ? "Operation" : "Field") +
                            (e.command == "call" ? " [ARG]" : " VALUE"));
            if (e.command == "set" && w.size() < 4) return fail("set needs a value");
            size_t at = raw.find(w[2]) + w[2].size();
            // Cut from the raw line, not joined from the words, so spaces inside the value
            // survive.
            std::string rest = raw.substr(at);
            rest.erase(0, rest.find_first_not_of(" \t"));
            // For a blank rest the search gives npos, and adding 1 wraps it to 0: the erase then
            // clears nothing and the string stays empty.
            rest.erase(rest.find_last_not_of(" \t\r") + 1);
            if (!nestedWithin(rest, maxValueDepth))
                return fail("the value is nested deeper than " + std::to_string(maxValueDepth) + " levels");
            e.value = looseValue(rest);
        } else {
            return fail("unknown command '" + e.command + "'");
        }
        events_.push_back(std::move(e));
    }
    // Lines may stand in any order in the file. The sort is stable, so events with the same time
    // keep their file order, as a "down" and "up" pair needs.
    std::stable_sort(events_.begin(), events_.end(), [](auto& a, auto& b) { return a.time < b.time; });
    return true;
}

// An event falls to the first frame at or after its time: with 1/60 s frames, one at 0.51 waits
// for frame 31 (0.5167). The 1e-9 keeps a rounding error in the clock from delaying an event by a
// frame. next_ moves on before the event is applied, so a failed one is not tried again.
bool InputScript::applyDue(World& world, double clock, std::string& error) {
    while (next_ < events_.size() && events_[next_].time <= clock + 1e-9) {
        const ScriptEvent& e = events_[next_++];
        if (!apply(world, e, error)) {
            error = "line " + std::to_string(e.line) + ": " + error;
            return false;
        }
    }
    return true;
}

// Names are looked up when the event is due, so a script may name things that appear during the
// run. The last branch takes call and set without naming them, since parse refuses unknown
// commands; a new command needs a branch in both methods.
bool InputScript::apply(World& world, const ScriptEvent& e, std::string& error) {
    Input& in = world.input;
    vec2 p{e.x, e.y};
    if (e.command == "key") {
        in.deviceKey(e.name, e.verb == "down");
    } else if (e.command == "button") {
        in.deviceButton(e.name, e.verb == "down");
    } else if (e.command == "focus") {
        in.loseFocus();
    } else if (e.command == "touch") {
        if (e.verb == "begin") in.touchBegin(e.id, p);
        else if (e.verb == "move") in.touchMove(e.id, p);
        else in.touchEnd(e.id, p);
    } else if (e.command == "mouse") {
        if (e.verb == "down") in.mousePress(0, p);
        else if (e.verb == "up") in.mouseRelease(0, p);
        else in.mouseMove(p);
    } else if (e.command == "joystick") {
        in.setMoveAxis(p);
    } else if (e.command == "look") {
        in.addLook(p);
    } else if (e.command == "place") {
        SceneObject* o = world.scene() ? world.scene()->findIncludingInactive(e.name) : nullptr;
        if (!o) {
            error = "no object named '" + e.name + "'";
            return false;
        }
        const float yaw = e.value.get<float>();
        // Replaces the whole rotation, so an earlier tilt is lost even when no yaw was given.
        o->setPositionAndRotation(vec3(e.x, e.y, e.z), glm::angleAxis(glm::radians(yaw), math::up));
    } else if (e.command == "press") {
        auto& press = Hooks::pressControl();
        // An unset hook and a press that finds no control give the same message.
        if (!press || !press(world, e.name)) {
            error = "no on-screen control on an object named '" + e.name + "'";
            return false;
        }
    } else {
        Scene* scene = world.scene();
        bool typeKnown = false;
        Component* c = scene ? resolveComponent(*scene, e.name, &typeKnown) : nullptr;
        if (!c) {
            // With a known type, either the object is missing or it has no such component.
            error = typeKnown ? "no component at '" + e.name + "'" : "unknown component type in '" + e.name + "'";
            return false;
        }
        std::vector<std::string> problems;
        bool ok;
        if (e.command == "call") {
            const OperationInfo* op = c->type().operation(e.member);
            if (!op) {
                error = c->type().name + " has no operation '" + e.member + "'";
                return false;
            }
            ok = callOperation(*c, *op, e.value, &problems);
        } else {
            const FieldInfo* f = c->type().field(e.member);
            if (!f) {
                error = c->type().name + " has no field '" + e.member + "'";
                return false;
            }
            ok = setField(*c, *f, e.value, &problems);
        }
        if (!ok) {
            // Only the first problem is reported, since error holds one message.
            error = problems.empty() ? "failed" : problems.front();
            return false;
        }
    }
    return true;
}

}  // namespace orv
