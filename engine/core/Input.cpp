/*
 * Keeps per-frame input state built from device events. Held keys and buttons persist, while
 * presses, releases and look movement last until beginFrame wipes them, so that call must come
 * before a frame's new events. Named device keys and buttons pass through the bindings and then
 * share the same key sets as direct key events.
 */
#include "engine/core/Input.h"

#include <algorithm>

namespace orv {

InputBindings::InputBindings()
    : buttons{{"A", "E"},          {"B", "Space"},         {"X", "C"},           {"Y", "R"},
              {"Start", "Escape"}, {"RightTrigger", "Fire"}, {"DPadUp", "Up"},   {"DPadDown", "Down"},
              {"DPadLeft", "Left"}, {"DPadRight", "Right"}} {}

const Touch* Input::touch(int id) const {
    for (auto& t : touches_)
        if (t.fingerId == id) return &t;
    return nullptr;
}

void Input::beginFrame() {
    // Finished touches are removed here and not in touchEnd, so readers see the Ended or Canceled
    // phase for one frame.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = vec2(0);
    }
    for (int b = 0; b < 3; ++b) mouseDown_[b] = mouseUp_[b] = false;
    down_.clear();
    up_.clear();
    // Look movement is summed over a frame and so restarts at zero. moveAxis_ is left alone: it
    // holds its value until the next setMoveAxis.
    lookDelta_ = mouseLook_ = vec2(0);
    focusLost_ = false;
    deviceKeysDown_.clear();
    deviceButtonsDown_.clear();
}

void Input::touchBegin(int id, vec2 pos) {
    if (touch(id)) touchEnd(id, pos, true);
    // Keeps finger ids unique in the list, which touch() relies on when it returns the first
    // match.
    std::erase_if(touches_, [id](const Touch& t) { return t.fingerId == id; });
    touches_.push_back({id, TouchPhase::Began, pos, vec2(0)});
}

void Input::touchMove(int id, vec2 pos) {
    for (auto& t : touches_)
        if (t.fingerId == id && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) {
            // Several moves in one frame add up: 10 and then 5 pixels give a delta of 15.
            t.deltaPosition += pos - t.position;
            t.position = pos;
            // A touch that begins and moves within one frame still reads as Began, so its start is
            // not lost.
            if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
        }
}

void Input::touchEnd(int id, vec2 pos, bool canceled) {
    for (auto& t : touches_)
        if (t.fingerId == id) {
            t.deltaPosition += pos - t.position;
            t.position = pos;
            t.phase = canceled ? TouchPhase::Canceled : TouchPhase::Ended;
        }
}

void Input::mousePress(int b, vec2 pos) {
    mouse_ = pos;
    if (b < 0 || b >= 3) return;
    mouseHeld_[b] = true;
    mouseDown_[b] = true;
}

void Input::mouseRelease(int b, vec2 pos) {
    mouse_ = pos;
    if (b < 0 || b >= 3) return;
    mouseHeld_[b] = false;
    mouseUp_[b] = true;
}

void Input::keyPress(const std::string& k) {
    // insert reports false for a key already held, so repeated press events do not count as new
    // presses.
    if (held_.insert(k).second) down_.insert(k);
}

void Input::keyRelease(const std::string& k) {
    if (held_.erase(k)) up_.insert(k);
}

void Input::deviceKey(const std::string& name, bool down) {
    if (down) deviceKeysDown_.push_back(name);
    const auto bound = bindings.keys.find(name);
    // A binding takes precedence over silencing: a name in both still presses its bound key.
    if (bound == bindings.keys.end() && bindings.silenced.count(name)) return;
    const std::string& key = bound == bindings.keys.end() ? name : bound->second;
    if (down) keyPress(key);
    else keyRelease(key);
}

void Input::deviceButton(const std::string& name, bool down) {
    if (down) deviceButtonsDown_.push_back(name);
    const auto bound = bindings.buttons.find(name);
    // Unlike a keyboard key, an unbound button presses nothing; there is no fallback to its own
    // name.
    if (bound == bindings.buttons.end()) return;
    if (down) keyPress(bound->second);
    else keyRelease(bound->second);
}

void Input::clear() {
    touches_.clear();
    for (int b = 0; b < 3; ++b) mouseHeld_[b] = mouseDown_[b] = mouseUp_[b] = false;
    held_.clear();
    down_.clear();
    up_.clear();
    moveAxis_ = lookDelta_ = mouseLook_ = vec2(0);
}

}  // namespace orv
