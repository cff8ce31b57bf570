#pragma once
// The brightness of the picture: the gamma of the renderer's final pass,
// kept in the settings key "Gamma" and in step on every brightness slider of
// the scene (the settings page, the pause menu). On the first start (no key
// yet) the calibration page asks for it: a sign on black that should be
// barely visible; Done keeps the choice.
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace orv {

class Brightness : public Component {
public:
    std::vector<Ref<Slider>> Sliders;
    Ref<SceneObject> CalibrationPage;  // optional
    Ref<Image> Symbol;                 // the calibration's sign
    float SymbolLevel = 0.04f;         // the sign's grey as a scene pixel of it would be made

    void SetBrightness(float gamma);  // the sliders' handler
    void Done();                      // the calibration's button

    void start() override;
    void update() override;

    static void reflect(Reflector<Brightness>& r);

private:
    bool calibrating_ = false;
};

// How a grey of `level` (0..1) leaves the final pass at `gamma`.
float shownBrightness(float level, float gamma);

}  // namespace orv
