#pragma once
// The runner's input script: one event a line, "TIME COMMAND ARGS", TIME in
// seconds since the start of the run; '#' starts a comment.
//   key down E | key up E              a keyboard key, through the player's bindings
//   button down A | button up A        a controller button (Gamepads::buttonName)
//   focus lost                         the window loses the focus
//   touch begin|move|end ID X Y        (screen pixels, origin bottom left)
//   mouse down|up|move X Y
//   press NAME                         click the on-screen control on object NAME
//   joystick X Y                       hold the movement stick until the next joystick line
//   look DX DY                         turn the view as a drag of that many pixels
//   place NAME X Y Z [YAW]             put the object NAME (active or not) at a world point, turned YAW degrees
//   call PATH.Operation [ARG]          reflected operation (ARG as JSON, else text)
//   set PATH.Field VALUE               reflected field (VALUE as JSON, else text)
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace orv {

class World;

struct ScriptEvent {
    double time = 0;
    int line = 0;
    std::string command;            // key, button, focus, touch, mouse, press, joystick, look, place, call, set
    std::string verb;               // down/up/begin/move/end for key, button, touch, mouse
    std::string name;               // key name, control name, or PATH of call/set
    std::string member;             // operation or field of call/set
    int id = 0;                     // finger id
    float x = 0, y = 0, z = 0;      // a point (place: its YAW in value)
    nlohmann::json value;           // argument of call/set
};

class InputScript {
public:
    // Parses the whole script; false with "line N: problem" in `error`.
    bool parse(const std::string& text, std::string& error);
    // Applies every event due at `clock`; false with a message when one fails.
    bool applyDue(World& world, double clock, std::string& error);
    bool finished() const { return next_ >= events_.size(); }

private:
    bool apply(World& world, const ScriptEvent& e, std::string& error);
    std::vector<ScriptEvent> events_;
    size_t next_ = 0;
};

}  // namespace orv
