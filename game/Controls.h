#pragma once
// The desktop controls: which keyboard key and which controller button does
// each of the game's actions, the mouse's own look speed and which look axes
// are upside down. Every choice lives in the settings store beside the
// options; an absent key means the default below.
//
// A key or button is stored as its place in KeyNames or ButtonNames (-1:
// none). Both lists only ever grow at their end, so saved choices keep
// meaning the same key.
#include <array>
#include <string>

#include "engine/core/Input.h"
#include "engine/settings/SettingsStore.h"
#include "game/SettingsKeys.h"

namespace orv {

class World;

struct Control {
    const char* label;        // on the controls page
    const char* gameKey;      // the key the game's components read (Input::key)
    const char* keySetting;   // settings keys of the keyboard key and of the controller button
    const char* buttonSetting;
    const char* defaultKey;   // nullptr: none
    const char* defaultButton;
};

inline constexpr std::array<Control, 11> Controls = {{
    {"Move forward", "W", "KeyForward", "PadForward", "W", "DPadUp"},
    {"Move back", "S", "KeyBack", "PadBack", "S", "DPadDown"},
    {"Move left", "A", "KeyLeft", "PadLeft", "A", "DPadLeft"},
    {"Move right", "D", "KeyRight", "PadRight", "D", "DPadRight"},
    {"Interact", "E", "KeyInteract", "PadInteract", "E", "A"},
    {"Drop the item", "Space", "KeyDrop", "PadDrop", "Space", "B"},
    {"Crouch", "C", "KeyCrouch", "PadCrouch", "C", "X"},
    {"Hide", "R", "KeyHide", "PadHide", "R", "Y"},
    {"Start the car", "F", "KeyStartCar", "PadStartCar", "F", nullptr},
    {"Fire", "Fire", "KeyFire", "PadFire", "Q", "RightTrigger"},
    {"Pause", "Escape", "KeyPause", "PadPause", "Escape", "Start"},
}};

// Every keyboard key the game has a name for (SdlInput::keyName), in stored order.
inline constexpr std::array<const char*, 58> KeyNames = {
    "A",  "B",  "C",  "D",  "E",  "F",  "G",  "H",  "I",  "J",  "K",  "L",     "M",      "N",    "O",
    "P",  "Q",  "R",  "S",  "T",  "U",  "V",  "W",  "X",  "Y",  "Z",  "0",     "1",      "2",    "3",
    "4",  "5",  "6",  "7",  "8",  "9",  "F1", "F2", "F3", "F4", "F5", "F6",    "F7",     "F8",   "F9",
    "F10", "F11", "F12", "Space", "Escape", "Return", "Tab", "LeftShift", "LeftControl", "Up", "Down", "Left",
    "Right"};
// Every controller button (Gamepads::buttonName), in stored order.
inline constexpr std::array<const char*, 16> ButtonNames = {
    "A",        "B",         "X",      "Y",         "Back",         "Start",         "LeftStick",   "RightStick",
    "LeftShoulder", "RightShoulder", "DPadUp", "DPadDown", "DPadLeft", "DPadRight", "LeftTrigger", "RightTrigger"};

// The stored key or button of a control, by name; "" for none.
std::string boundKey(SettingsStore& s, const Control& c);
std::string boundButton(SettingsStore& s, const Control& c);
void bindKey(SettingsStore& s, const Control& c, const std::string& key);       // "" unbinds
void bindButton(SettingsStore& s, const Control& c, const std::string& button);
// The other control that already has this key or button, or null.
const Control* keyTakenBy(SettingsStore& s, const std::string& key, const Control& except);
const Control* buttonTakenBy(SettingsStore& s, const std::string& button, const Control& except);
// Every control, the mouse speed and the invert options back to their defaults.
void resetControls(SettingsStore& s);

// The bindings the settings describe.
InputBindings bindingsFromSettings(SettingsStore& s);
// Puts them into the world's input.
void applyControls(World& world);

}  // namespace orv
