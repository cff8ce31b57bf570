/*
 * Applies one gamma value to the renderer, the sliders and the settings store. start loads it, or
 * enters calibration when none is stored; SetBrightness handles changes, and Done ends calibration
 * by sending the current gamma through SetBrightness once more, this time with saving on. update
 * repaints the sign each frame from the gamma in force, so it follows a slider with no further
 * call.
 */
#include "game/Brightness.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "game/SettingsKeys.h"
#include "game/Show.h"

namespace orv {

// A level of 0.04 at gamma 2 gives 0.04^(1/2) = 0.2. The level is clamped here, but gamma must not
// be 0.
float shownBrightness(float level, float gamma) { return std::pow(std::clamp(level, 0.0f, 1.0f), 1 / gamma); }

void Brightness::start() {
    SettingsStore& s = world().settings();
    // -1 stands for an absent key; a negative number in the file counts the same.
    const float stored = s.readFloat(keys::Gamma, -1);
    calibrating_ = stored < 0 && CalibrationPage;
    setShown(CalibrationPage, calibrating_);
    const float gamma = stored < 0 ? keys::GammaDefault : std::clamp(stored, keys::GammaMin, keys::GammaMax);
    world().app.gamma = gamma;
    for (const Ref<Slider>& slider : Sliders)
        if (slider) slider->setValueWithoutNotify(gamma);
}

void Brightness::update() {
    if (Symbol) {
        const float grey = shownBrightness(SymbolLevel, world().app.gamma);
        Symbol->color = vec4(grey, grey, grey, 1);
    }
}

void Brightness::SetBrightness(float gamma) {
    gamma = std::clamp(gamma, keys::GammaMin, keys::GammaMax);
    world().app.gamma = gamma;
    for (const Ref<Slider>& slider : Sliders)
        if (slider && slider->value != gamma) slider->setValueWithoutNotify(gamma);
    // Until the calibration is done the key stays absent: a start left half-way asks again.
    if (calibrating_) return;
    SettingsStore& s = world().settings();
    s.writeFloat(keys::Gamma, gamma);
    s.save();
}

void Brightness::Done() {
    // Cleared first, because SetBrightness returns before writing while the flag is set.
    calibrating_ = false;
    setShown(CalibrationPage, false);
    SetBrightness(world().app.gamma);
}

void Brightness::reflect(Reflector<Brightness>& r) {
    r.field("Sliders", &Brightness::Sliders)
        .field("CalibrationPage", &Brightness::CalibrationPage)
        .field("Symbol", &Brightness::Symbol)
        .field("SymbolLevel", &Brightness::SymbolLevel);
    r.op("SetBrightness", &Brightness::SetBrightness).op("Done", &Brightness::Done);
}

ORV_COMPONENT(Brightness);

}  // namespace orv
