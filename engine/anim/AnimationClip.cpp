/*
 * Reads animation clips from JSON, samples their curves and works out clip times and crossed
 * events for each wrap mode. fromJson() and loadFile() run a ClipReader, which gives up at the
 * first problem; the half-filled clip is then dropped, so a caller gets a fully checked clip or
 * null with an error text. The later methods lean on what reading has ensured: a curve has at
 * least one key, its keys are in time order, and no event lies past the length.
 */
#include "engine/anim/AnimationClip.h"
#include "engine/anim/FirstProblem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneLoader.h"

namespace orv {

namespace {

// Serves both directions, reading a name into a mode and writing a mode as its name.
const std::pair<const char*, WrapMode> wrapModeNames[] = {
    {"default", WrapMode::Default}, {"once", WrapMode::Once}, {"loop", WrapMode::Loop},
    {"pingpong", WrapMode::PingPong}, {"clampForever", WrapMode::ClampForever}};

bool parseWrapMode(const Json& j, WrapMode& out) {
    if (!j.is_string()) return false;
    for (auto& [name, mode] : wrapModeNames)
        if (j.get<std::string>() == name) {
            out = mode;
            return true;
        }
    return false;
}

// Reads a clip's JSON, keeping its first problem.
struct ClipReader : FirstProblem {

    bool readKeys(const Json& curveJson, ClipCurve& curve) {
        const Json* keys = curveJson.contains("keys") ? &curveJson["keys"] : nullptr;
        if (!keys || !keys->is_array() || keys->empty()) return fail(curveJson, "a curve needs a list of keys");
        bool vector = curve.property == CurveProperty::Position || curve.property == CurveProperty::Rotation ||
                      curve.property == CurveProperty::Scale;
        // A field curve is a bool curve when its first key holds a bool.
        const Json& first = (*keys)[0];
        // Settled from the first key before the loop, so the other keys are held to the same form:
        // a field curve that begins with true and goes on with 0.5 fails.
        curve.stepped = curve.property == CurveProperty::Active ||
                        (curve.property == CurveProperty::Field && first.is_object() && first.contains("value") &&
                         first["value"].is_boolean());
        for (const Json& k : *keys) {
            if (!k.is_object() || !k.contains("time") || !k["time"].is_number() || !k.contains("value"))
                return fail(curveJson, "a key is {\"time\": seconds, \"value\": ...}");
            for (auto& [name, v] : k.items())
                if (name != "time" && name != "value" && name != "__line")
                    return fail(k, "unknown key '" + name + "' in a key");
            ClipKey key;
            key.time = k["time"].get<float>();
            if (key.time < 0) return fail(k, "a key time cannot be negative");
            // Equal times are allowed and make a jump: with two keys at 1 s between others,
            // sample() runs up to the first and continues from the second.
            if (!curve.keys.empty() && key.time < curve.keys.back().time)
                return fail(k, "keys must be in time order");
            const Json& v = k["value"];
            if (vector) {
                if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
                    return fail(k, "a " + curveJson["property"].get<std::string>() + " key is three numbers");
                key.value = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
            } else if (curve.stepped) {
                if (!v.is_boolean()) return fail(k, "this curve's keys are true or false");
                // A bool is kept in x as 1 or 0, like the single number of a plain field curve.
                key.value.x = v.get<bool>() ? 1.0f : 0.0f;
            } else {
                if (!v.is_number()) return fail(k, "this curve's keys are numbers");
                key.value.x = v.get<float>();
            }
            curve.keys.push_back(key);
        }
        return true;
    }

    bool readProperty(const Json& curveJson, const std::string& property, ClipCurve& curve) {
        if (property == "localPosition") curve.property = CurveProperty::Position;
        else if (property == "localRotation") curve.property = CurveProperty::Rotation;
        else if (property == "localScale") curve.property = CurveProperty::Scale;
        else if (property == "active") curve.property = CurveProperty::Active;
        else {
            // The first dot splits the name: "Door.Speed" is field "Speed" of component "Door",
            // and "A.b.c" asks A for a field "b.c". Nothing before or after the dot is an error.
            size_t dot = property.find('.');
            if (dot == std::string::npos || dot == 0 || dot + 1 == property.size())
                return fail(curveJson, "unknown property '" + property +
                                           "' (localPosition, localRotation, localScale, active or Component.Field)");
            curve.property = CurveProperty::Field;
            curve.component = property.substr(0, dot);
            curve.field = property.substr(dot + 1);
            // Checked against the registry while reading, so a misspelt name fails the clip
            // instead of going unnoticed in play. The component types must therefore be registered
            // before clips are read.
            const TypeInfo* type = TypeRegistry::instance().find(curve.component);
            if (!type) return fail(curveJson, "unknown component type '" + curve.component + "'");
            if (!type->field(curve.field))
                return fail(curveJson, "component " + curve.component + " has no field '" + curve.field + "'");
        }
        return true;
    }

    bool readCurve(const Json& c, AnimationClip& clip) {
        if (!c.is_object() || !c.contains("property") || !c["property"].is_string())
            return fail(c, "a curve is {\"path\": ..., \"property\": ..., \"keys\": [...]}");
        for (auto& [name, v] : c.items())
            if (name != "path" && name != "property" && name != "keys" && name != "__line")
                return fail(c, "unknown key '" + name + "' in a curve");
        ClipCurve curve;
        if (c.contains("path")) {
            if (!c["path"].is_string()) return fail(c, "a curve's path is a text");
            curve.path = c["path"].get<std::string>();
        }
        // The property has to be read first, because readKeys() takes the form of the values from
        // it.
        if (!readProperty(c, c["property"].get<std::string>(), curve) || !readKeys(c, curve)) return false;
        clip.curves.push_back(std::move(curve));
        return true;
    }

    bool readEvent(const Json& e, AnimationClip& clip) {
        if (!e.is_object() || !e.contains("time") || !e["time"].is_number() || !e.contains("function") ||
            !e["function"].is_string() || e["function"].get<std::string>().empty())
            return fail(e, "an event is {\"time\": seconds, \"function\": \"Operation\", \"argument\": ...}");
        for (auto& [name, v] : e.items())
            if (name != "time" && name != "function" && name != "argument" && name != "__line")
                return fail(e, "unknown key '" + name + "' in an event");
        ClipEvent event;
        event.time = e["time"].get<float>();
        if (event.time < 0) return fail(e, "an event time cannot be negative");
        event.function = e["function"].get<std::string>();
        if (e.contains("argument")) {
            const Json& a = e["argument"];
            // An explicit null passes too, although the message names only the other three.
            if (!a.is_boolean() && !a.is_number() && !a.is_string() && !a.is_null())
                return fail(e, "an event's argument is a bool, a number or a text");
            event.argument = a;
        }
        clip.events.push_back(std::move(event));
        return true;
    }

    bool read(const Json& j, AnimationClip& clip) {
        if (!j.is_object()) return fail(j, "a clip is a JSON object");
        for (auto& [name, v] : j.items()) {
            if (name == "__line") continue;
            if (name == "curves" || name == "events") {
                if (!v.is_array()) return fail(j, "'" + name + "' is a list");
                for (const Json& item : v)
                    if (!(name == "curves" ? readCurve(item, clip) : readEvent(item, clip))) return false;
            } else if (name == "wrapMode") {
                // The table also knows "default", but a clip has to name a real mode:
                // Animation::addClip() falls back on the clip's mode when its own is Default.
                if (!parseWrapMode(v, clip.wrapMode) || clip.wrapMode == WrapMode::Default)
                    return fail(j, "wrapMode is once, loop, pingpong or clampForever");
            } else if (name == "length") {
                if (!v.is_number() || v.get<float>() < 0) return fail(j, "length is a number of seconds, 0 or more");
            } else {
                return fail(j, "unknown key '" + name + "' in a clip");
            }
        }
        // Done after the loop, since the members may come in whatever order. Without a "length"
        // the clip ends at its last key or event: keys up to 1.5 s and an event at 2 s make it 2 s
        // long. back() needs no check, as readKeys() refuses an empty list.
        float last = 0;
        for (auto& c : clip.curves) last = std::max(last, c.keys.back().time);
        for (auto& e : clip.events) last = std::max(last, e.time);
        clip.length = j.contains("length") ? j["length"].get<float>() : last;
        // Keys may lie past a given length, where clipTime() does not reach them, but an event
        // there fails the clip.
        for (auto& e : clip.events)
            if (e.time > clip.length) return fail(j, "event '" + e.function + "' lies after the clip's length");
        // Stable, so events at the same time stay in the order of the JSON list.
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
        return true;
    }
};

}  // namespace

// On an unknown name v keeps the value it had, since parseWrapMode() writes only on a match.
void FieldCodec<WrapMode>::read(WrapMode& v, const Json& j, LoadContext& ctx) {
    if (!parseWrapMode(j, v))
        ctx.error("expected a wrap mode (default, once, loop, pingpong, clampForever), got " + jsonText(j));
}

Json FieldCodec<WrapMode>::write(WrapMode v) {
    for (auto& [name, mode] : wrapModeNames)
        if (mode == v) return name;
    return nullptr;
}

// Holds the first value before the first key and the last value after the last one. The curve must
// have a key.
vec3 ClipCurve::sample(float t) const {
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // The tests above leave t strictly between the first and last key, so there is a key after it
    // and one before it. As a.time <= t < b.time, the division below cannot be by 0.
    auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float x, const ClipKey& k) { return x < k.time; });
    const ClipKey& a = *(next - 1);
    const ClipKey& b = *next;
    // A stepped curve keeps a key's value until the time of the next one.
    if (stepped) return a.value;
    // From 0 at 1 s to 10 at 3 s, t = 1.5 gives a share of 0.25 and so 2.5. Rotations are mixed
    // number by number as well: halfway from 350 to 10 is 180, not 0.
    return glm::mix(a.value, b.value, (t - a.time) / (b.time - a.time));
}

std::shared_ptr<AnimationClip> AnimationClip::fromJson(const Json& j, std::string name, std::string& error) {
    auto clip = std::make_shared<AnimationClip>();
    ClipReader reader{{"clip " + name, {}}};
    if (!reader.read(j, *clip)) {
        error = reader.error;
        return nullptr;
    }
    clip->name = std::move(name);
    return clip;
}

std::shared_ptr<AnimationClip> AnimationClip::loadFile(const std::filesystem::path& path, AssetDatabase&,
                                                       std::string& error) {
    Json j;
    if (!SceneLoader::parseFile(path, j, error)) return nullptr;
    auto clip = std::make_shared<AnimationClip>();
    ClipReader reader{{path.string(), {}}};
    if (!reader.read(j, *clip)) {
        error = reader.error;
        return nullptr;
    }
    // Unlike fromJson(), this does not set the clip's name.
    return clip;
}

// Maps running time to a time within the clip. With a length of 2, t = 5 gives 1 for Loop and
// PingPong and 2 for the clamped modes; t = 3 in PingPong is on the way back, at 4 - 3 = 1. A clip
// without length stays at 0, which also keeps fmod from dividing by 0.
float AnimationClip::clipTime(double t, WrapMode mode) const {
    const double len = length;
    if (len <= 0) return 0;
    if (mode == WrapMode::Loop) {
        // fmod keeps the sign of t, so a negative time is lifted by one length: -0.5 becomes 1.5
        // in a clip of 2 s.
        double m = std::fmod(t, len);
        return float(m < 0 ? m + len : m);
    }
    if (mode == WrapMode::PingPong) {
        double m = std::fmod(t, 2 * len);
        if (m < 0) m += 2 * len;
        return float(m <= len ? m : 2 * len - m);
    }
    return float(std::clamp(t, 0.0, len));
}

// Appends the events met between two running times, each with the running time at which it falls.
// The entries point into this clip's events, so they hold only as long as that list is unchanged.
void AnimationClip::eventsCrossed(WrapMode mode, double from, double to, bool includeFrom,
                                  std::vector<Crossing>& out) const {
    // The start is left out and the end counted, so frames that join up report an event on their
    // border once. includeFrom adds the start, for a step that has none before it.
    auto crossed = [&](double at) { return (at > from || (includeFrom && at >= from)) && at <= to; };
    size_t first = out.size();
    // A looping clip of length 0 is handled like a single pass; its period of 0 would make the
    // steps below endless.
    bool periodic = (mode == WrapMode::Loop || mode == WrapMode::PingPong) && length > 0;
    if (!periodic) {
        for (const ClipEvent& e : events)
            if (crossed(e.time)) out.push_back({e.time, &e});
        return;
    }
    // A ping-pong pass forward takes every other length of running time.
    const double period = mode == WrapMode::Loop ? length : 2.0 * length;
    // Starts at the event's first pass not before `from`. For an event at 0.5 in a 2 s loop and a
    // step from 3.9 to 4.6, ceil(3.4 / 2) = 2 passes give 4.5, which is crossed. In PingPong the
    // way back reports nothing.
    for (const ClipEvent& e : events) {
        // Passes count from running time 0: an event at the end is not also one before the start.
        double at = e.time + std::max(0.0, std::ceil((from - e.time) / period)) * period;
        // An event exactly on an excluded start was reported by the step before, so its next pass
        // is taken.
        if (!crossed(at) && at <= from) at += period;
        // A long step reports an event once for each pass: from 0 to 5 in a 2 s loop, one at 0.5
        // comes at 0.5, 2.5 and 4.5.
        for (; at <= to; at += period)
            if (crossed(at)) out.push_back({at, &e});
    }
    // At one moment, the end of a pass comes before the start of the next.
    std::stable_sort(out.begin() + first, out.end(), [](const Crossing& a, const Crossing& b) {
        // At 4 s of a 2 s loop the events at 2 and at 0 coincide, and the one at 2 goes first.
        // Only the entries added by this call are sorted.
        return a.at != b.at ? a.at < b.at : a.event->time > b.event->time;
    });
}

}  // namespace orv
