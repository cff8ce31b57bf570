/*
 * Steps the dots by elapsed time and keeps the app's loadingViewShown flag set while the component
 * is enabled.
 */
#include "game/LoadingDetail.h"

#include <string>

#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace orv {

namespace {
constexpr float kStep = 0.1f;
}

void LoadingDetail::start() { show(); }

void LoadingDetail::onEnable() { world().app.loadingViewShown = true; }
void LoadingDetail::onDisable() { world().app.loadingViewShown = false; }

void LoadingDetail::update() {
    sinceStep_ += time().deltaTime;
    // The small margin accepts a float sum just short of 0.1. A long frame takes several steps:
    // 0.25 s makes two and keeps 0.05.
    while (sinceStep_ >= kStep - 1e-6f) {
        sinceStep_ -= kStep;
        // 1 becomes 2, 2 becomes 3, and 3 goes back to 1.
        dots_ = dots_ % 3 + 1;
        show();
    }
}

void LoadingDetail::show() {
    if (orv::Text* t = Text.get()) t->text = "Loading" + std::string(size_t(dots_), '.');
}

void LoadingDetail::reflect(Reflector<LoadingDetail>& r) { r.field("Text", &LoadingDetail::Text); }

ORV_COMPONENT(LoadingDetail);

}  // namespace orv
