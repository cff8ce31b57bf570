#pragma once
// Keyframed clips: doors swinging open, the wake-up camera, head bob, the
// house enemies' limbs, cut scenes.
//
// A clip file (assets/clips/NAME.json; comments allowed):
//   {
//     "wrapMode": "once",          // once (default), loop, pingpong, clampForever
//     "length": 1.5,               // optional: the last key or event time otherwise
//     "curves": [
//       { "path": "Hinge", "property": "localRotation",
//         "keys": [ {"time": 0, "value": [0, 0, 0]}, {"time": 1.5, "value": [0, 95, 0]} ] },
//       { "path": "", "property": "Light.intensity", "keys": [ {"time": 0, "value": 2} ] },
//       { "path": "Lamp", "property": "active", "keys": [ {"time": 0, "value": false} ] }
//     ],
//     "events": [ {"time": 0, "function": "Creak", "argument": "slow"} ]
//   }
//
// "path" names a child of the animated object ("Arm/Hand"), "" the object
// itself. Properties: localPosition, localRotation, localScale (three numbers
// each), active (true/false), or "Component.Field", a reflected float (numbers)
// or bool (true/false) field of a component on the target.
//
// Numbers are interpolated linearly between keys; bools and "active" step (a
// key's value holds until the next key). Rotations are Euler angles in degrees
// interpolated per axis, as written, then turned into a rotation: a key from
// 0 to 270 degrees turns three quarters of the way round, never the short way.
// Before the first key the first value holds, after the last the last.
//
// Events call an operation by name, with the optional argument (bool, number
// or text), on every component of the animated object that has one.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Reflection.h"

namespace orv {

// Default: the clip's own mode (on an Animation component); a clip never has it.
enum class WrapMode { Default, Once, Loop, PingPong, ClampForever };

template <>
struct FieldCodec<WrapMode> {
    static void read(WrapMode& v, const Json& j, LoadContext& ctx);
    static Json write(WrapMode v);
};

enum class CurveProperty { Position, Rotation, Scale, Active, Field };

struct ClipKey {
    float time = 0;
    vec3 value{0};  // a number or a bool (0 or 1) in x
};

struct ClipCurve {
    std::string path;
    CurveProperty property = CurveProperty::Position;
    std::string component, field;  // of a Field curve
    bool stepped = false;          // bools and "active"
    std::vector<ClipKey> keys;     // at least one, in time order

    vec3 sample(float time) const;
};

struct ClipEvent {
    float time = 0;
    std::string function;
    Json argument;                          // null when none
    mutable bool reportedNoReceiver = false;  // the log says so once
};

struct AnimationClip {
    static constexpr const char* folder = "clips";
    static std::vector<std::string> extensions() { return {".json"}; }
    static std::shared_ptr<AnimationClip> loadFile(const std::filesystem::path& path, AssetDatabase&,
                                                   std::string& error);
    // A clip from its JSON (the file's format); null with the reason in `error`.
    static std::shared_ptr<AnimationClip> fromJson(const Json& j, std::string name, std::string& error);

    std::string name;  // the asset's name, with its folders ("doors/DoorOpen")
    float length = 0;
    WrapMode wrapMode = WrapMode::Once;
    std::vector<ClipCurve> curves;
    std::vector<ClipEvent> events;  // in time order

    // The name without its folders ("DoorOpen"): what its state is called.
    std::string_view stateName() const { return std::string_view(name).substr(name.rfind('/') + 1); }

    // The time within the clip a player's running time maps to.
    float clipTime(double playTime, WrapMode mode) const;

    // An event crossed by a forward move of a player's running time.
    struct Crossing {
        double at;  // running time
        const ClipEvent* event;
    };
    // Events crossed moving forward from `from` to `to` (running times,
    // from <= to), in order, each once per pass of the clip; one exactly at
    // `from` counts only when `includeFrom` (a pass that starts there). In
    // ping-pong they fire on the forward legs only.
    void eventsCrossed(WrapMode mode, double from, double to, bool includeFrom, std::vector<Crossing>& out) const;
};

}  // namespace orv
