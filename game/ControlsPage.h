#pragma once
// The menu's controls page: every action of the game with its keyboard key
// and its controller button, each rebound by clicking it and pressing the new
// one; the mouse's look speed; vertical look inverted for the mouse and for
// the right stick, each on its own; and a reset to the defaults. A key that
// another action has already is refused with a message naming that action.
// Escape (or Start, for a button) while waiting keeps the old one, except on
// the pause row, whose key it is. Every choice is written to the settings at
// once and drives the game's input from the next key pressed.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace orv {

struct Control;

class ControlsPage : public Component {
public:
    Ref<SceneObject> ControlsP, SettingsPage;  // this page and the settings page it opens from
    std::vector<Ref<Text>> KeyTexts, ButtonTexts;  // one for each action, in the order of Controls
    Ref<Text> Message;
    Ref<Slider> MouseLook;
    Ref<Text> MouseLook_Text;
    Ref<Toggle> InvertMouse, InvertStick;

    void Open();
    void Close();
    void PickKey(int action);     // the action's key button
    void PickButton(int action);  // the action's controller button
    void ResetDefaults();
    void SetMouseLook(float degreesPerCount);
    void SetInvertMouse(bool on);
    void SetInvertStick(bool on);

    // The action waiting for a key or a button, or -1.
    int waitingFor() const { return waiting_; }

    void update() override;

    static void reflect(Reflector<ControlsPage>& r);

private:
    void pick(int action, bool button);
    void take(const std::string& name);  // what was pressed for the waiting action
    void restore();                      // the slider and toggles from the settings
    void changed();                      // save and drive the input by the new choice
    void say(const std::string& text);
    void showBindings();

    int waiting_ = -1;
    bool waitingButton_ = false;
    bool escapeArmed_ = false;  // Escape went down here with nothing waiting: its release closes
};

}  // namespace orv
