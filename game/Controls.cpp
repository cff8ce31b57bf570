/*
 * Translates between the names of keys and buttons and the numbers in the settings store, and
 * builds the input bindings from them. bindKey and bindButton write the numbers, boundKey and
 * boundButton read them back through stored, and bindingsFromSettings gathers all controls into
 * the bindings that applyControls installs. Writing a setting does not touch the live input:
 * applyControls has to follow.
 */
#include "game/Controls.h"

#include <cstring>

#include "engine/core/World.h"

namespace orv {

namespace {

template <size_t N>
int indexOf(const std::array<const char*, N>& names, const std::string& name) {
    for (size_t i = 0; i < N; ++i)
        if (name == names[i]) return int(i);
    return -1;
}

template <size_t N>
std::string stored(SettingsStore& s, const char* key, const char* fallback, const std::array<const char*, N>& names) {
    // For the default W the fallback is its place in KeyNames, 22, which names W again. No default
    // gives -1, and -1 or a number past the list's end reads as no binding.
    const int i = s.readInt(key, fallback ? indexOf(names, fallback) : -1);
    return i >= 0 && i < int(N) ? names[size_t(i)] : "";
}

bool isKeyboardKey(const char* name) { return indexOf(KeyNames, name) >= 0; }

}  // namespace

std::string boundKey(SettingsStore& s, const Control& c) { return stored(s, c.keySetting, c.defaultKey, KeyNames); }
std::string boundButton(SettingsStore& s, const Control& c) {
    return stored(s, c.buttonSetting, c.defaultButton, ButtonNames);
}

void bindKey(SettingsStore& s, const Control& c, const std::string& key) {
    s.writeInt(c.keySetting, key.empty() ? -1 : indexOf(KeyNames, key));
}

void bindButton(SettingsStore& s, const Control& c, const std::string& button) {
    s.writeInt(c.buttonSetting, button.empty() ? -1 : indexOf(ButtonNames, button));
}

const Control* keyTakenBy(SettingsStore& s, const std::string& key, const Control& except) {
    // Compared by address, so `except` must be the element of Controls itself, not a copy.
    for (const Control& c : Controls)
        if (&c != &except && !key.empty() && boundKey(s, c) == key) return &c;
    return nullptr;
}

const Control* buttonTakenBy(SettingsStore& s, const std::string& button, const Control& except) {
    for (const Control& c : Controls)
        if (&c != &except && !button.empty() && boundButton(s, c) == button) return &c;
    return nullptr;
}

void resetControls(SettingsStore& s) {
    // The defaults are written out as values, -1 where there is none; saving and applying are left
    // to the caller.
    for (const Control& c : Controls) {
        bindKey(s, c, c.defaultKey ? c.defaultKey : "");
        bindButton(s, c, c.defaultButton ? c.defaultButton : "");
    }
    s.writeFloat(keys::MouseLook, keys::MouseLookDefault);
    s.writeInt(keys::InvertMouseY, 0);
    s.writeInt(keys::InvertStickY, 0);
}

InputBindings bindingsFromSettings(SettingsStore& s) {
    InputBindings b;
    b.buttons.clear();
    for (const Control& c : Controls) {
        const std::string key = boundKey(s, c), button = boundButton(s, c);
        // A key that two controls were given (by hand in the file) does the first one's action.
        if (!key.empty()) b.keys.emplace(key, c.gameKey);
        // With forward moved to Up, W goes on the silenced list. Fire's game key is not a keyboard
        // key, so it has nothing to silence.
        if (key != c.gameKey && isKeyboardKey(c.gameKey)) b.silenced.insert(c.gameKey);
        if (!button.empty()) b.buttons.emplace(button, c.gameKey);
    }
    b.invertMouseY = s.readInt(keys::InvertMouseY) == 1;
    b.invertStickY = s.readInt(keys::InvertStickY) == 1;
    return b;
}

void applyControls(World& world) {
    world.input.bindings = bindingsFromSettings(world.settings());
}

}  // namespace orv
