/*
 * Runs the rebinding of controls as a small state machine around waiting_, the index of the row
 * that awaits a press, and waitingButton_, which says whether it wants a button or a key. pick
 * sets the wait, update passes a press to take, and take cancels, refuses or binds. Each change is
 * first written to the settings store and then goes through changed, which saves and rebuilds the
 * input from that store. update also rewrites the binding texts while the page is up, so binding
 * and resetting need not refresh them.
 */
#include "game/ControlsPage.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/core/World.h"
#include "game/Controls.h"
#include "game/Show.h"

namespace orv {

namespace {

std::string shown(const std::string& name) { return name.empty() ? "-" : name; }

std::string speedLabel(float speed) {
    char text[64];
    std::snprintf(text, sizeof text, "Mouse look speed (%.2f)", double(speed));
    return text;
}

}  // namespace

void ControlsPage::Open() {
    setShown(SettingsPage, false);
    setShown(ControlsP, true);
    waiting_ = -1;
    restore();
    say("Click a key or a button, then press the new one.");
}

void ControlsPage::Close() {
    waiting_ = -1;
    setShown(ControlsP, false);
    setShown(SettingsPage, true);
}

void ControlsPage::PickKey(int action) { pick(action, false); }
void ControlsPage::PickButton(int action) { pick(action, true); }

void ControlsPage::pick(int action, bool button) {
    // take indexes Controls with waiting_, so an action out of range must not get past here.
    if (action < 0 || action >= int(Controls.size())) return;
    // A second click on the one waiting keeps it as it was.
    if (waiting_ == action && waitingButton_ == button) {
        waiting_ = -1;
        return say("Nothing changed.");
    }
    // A click on another row or column while one waits moves the wait there.
    waiting_ = action;
    waitingButton_ = button;
    const char* label = Controls[size_t(action)].label;
    say(std::string(button ? "Press a controller button for " : "Press a key for ") + label +
        (button ? " (Start keeps it)." : " (Escape keeps it)."));
}

void ControlsPage::take(const std::string& name) {
    SettingsStore& s = world().settings();
    const Control& c = Controls[size_t(waiting_)];
    const char* cancel = waitingButton_ ? "Start" : "Escape";
    // The pause row takes Escape or Start as a binding instead of cancelling, since they are its
    // defaults; a second click on the waiting one still cancels.
    const bool pauseRow = std::strcmp(c.gameKey, "Escape") == 0;
    if (name == cancel && !pauseRow) {
        waiting_ = -1;
        return say("Nothing changed.");
    }
    const Control* other = waitingButton_ ? buttonTakenBy(s, name, c) : keyTakenBy(s, name, c);
    // waiting_ stays set after a refusal, so the next press is tried for the same row. Pressing
    // the key the row already has is no conflict, since the search leaves that row out.
    if (other) {
        return say(name + " is already taken by " + other->label + ": press another " +
                   (waitingButton_ ? "button" : "key") + " for " + c.label + ".");
    }
    if (waitingButton_) bindButton(s, c, name);
    else bindKey(s, c, name);
    waiting_ = -1;
    changed();
    say(std::string(c.label) + ": " + name);
}

void ControlsPage::ResetDefaults() {
    resetControls(world().settings());
    waiting_ = -1;
    changed();
    restore();
    say("Every control is back to its default.");
}

void ControlsPage::SetMouseLook(float speed) {
    speed = std::clamp(speed, keys::MouseLookMin, keys::MouseLookMax);
    world().settings().writeFloat(keys::MouseLook, speed);
    if (MouseLook_Text) MouseLook_Text->SetText(speedLabel(speed));
    changed();
}

void ControlsPage::SetInvertMouse(bool on) {
    world().settings().writeInt(keys::InvertMouseY, on ? 1 : 0);
    changed();
}

void ControlsPage::SetInvertStick(bool on) {
    world().settings().writeInt(keys::InvertStickY, on ? 1 : 0);
    changed();
}

void ControlsPage::restore() {
    SettingsStore& s = world().settings();
    // Clamped on reading too, since the store may hold a number outside the limits.
    const float speed =
        std::clamp(s.readFloat(keys::MouseLook, keys::MouseLookDefault), keys::MouseLookMin, keys::MouseLookMax);
    // Set without notifying, so that filling in the page does not run the handlers, which would
    // write and save again.
    if (MouseLook) MouseLook->setValueWithoutNotify(speed);
    if (MouseLook_Text) MouseLook_Text->SetText(speedLabel(speed));
    if (InvertMouse) InvertMouse->setIsOnWithoutNotify(s.readInt(keys::InvertMouseY) == 1);
    if (InvertStick) InvertStick->setIsOnWithoutNotify(s.readInt(keys::InvertStickY) == 1);
}

void ControlsPage::changed() {
    // applyControls reads the store, so callers write their value before they call this.
    world().settings().save();
    applyControls(world());
}

void ControlsPage::say(const std::string& text) {
    if (Message) Message->SetText(text);
}

void ControlsPage::showBindings() {
    SettingsStore& s = world().settings();
    for (size_t i = 0; i < Controls.size(); ++i) {
        const bool waitingHere = waiting_ == int(i);
        // The scene may wire fewer texts than there are actions, or leave gaps.
        if (i < KeyTexts.size() && KeyTexts[i])
            KeyTexts[i]->SetText(waitingHere && !waitingButton_ ? "..." : shown(boundKey(s, Controls[i])));
        if (i < ButtonTexts.size() && ButtonTexts[i])
            ButtonTexts[i]->SetText(waitingHere && waitingButton_ ? "..." : shown(boundButton(s, Controls[i])));
    }
}

void ControlsPage::update() {
    const Input& in = world().input;
    if (!ControlsP || !ControlsP->activeInHierarchy()) return;
    // Decided before take runs, because take can clear waiting_. Escape pressed while row 3 waits
    // disarms the closing, take cancels the wait, and the release leaves the page open; a second
    // press and release closes it.
    if (in.keyDown("Escape")) escapeArmed_ = waiting_ < 0;
    if (waiting_ >= 0) {
        const auto& pressed = waitingButton_ ? in.deviceButtonsDown() : in.deviceKeysDown();
        // Of several presses in one frame the first listed counts.
        if (!pressed.empty()) take(pressed.front());
    } else if (escapeArmed_ && in.keyUp("Escape")) {
        // On the release, so that the menu does not take the same press as its own back.
        escapeArmed_ = false;
        Close();
    }
    showBindings();
}

void ControlsPage::reflect(Reflector<ControlsPage>& r) {
    r.field("ControlsP", &ControlsPage::ControlsP)
        .field("SettingsPage", &ControlsPage::SettingsPage)
        .field("KeyTexts", &ControlsPage::KeyTexts)
        .field("ButtonTexts", &ControlsPage::ButtonTexts)
        .field("Message", &ControlsPage::Message)
        .field("MouseLook", &ControlsPage::MouseLook)
        .field("MouseLook_Text", &ControlsPage::MouseLook_Text)
        .field("InvertMouse", &ControlsPage::InvertMouse)
        .field("InvertStick", &ControlsPage::InvertStick);
    r.op("Open", &ControlsPage::Open)
        .op("Close", &ControlsPage::Close)
        .op("PickKey", &ControlsPage::PickKey)
        .op("PickButton", &ControlsPage::PickButton)
        .op("ResetDefaults", &ControlsPage::ResetDefaults)
        .op("SetMouseLook", &ControlsPage::SetMouseLook)
        .op("SetInvertMouse", &ControlsPage::SetInvertMouse)
        .op("SetInvertStick", &ControlsPage::SetInvertStick);
}

ORV_COMPONENT(ControlsPage);

}  // namespace orv
