/*
 * Runs an amount down each frame and switches its own object off once the amount falls below 0.
 */
#include "game/TextManager.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace orv {

void TextManager::update() {
    TimeF -= Max * time().deltaTime;
    if (TimeF < 0) object().setActive(false);
}

// Refills the amount without activating the object, so a hidden message needs that done by the
// caller.
void TextManager::Add() { TimeF = ActualTextAmount; }

void TextManager::Stop() {
    TimeF = 0;
    object().setActive(false);
}

void TextManager::reflect(Reflector<TextManager>& r) {
    r.field("TimeF", &TextManager::TimeF)
        .field("Max", &TextManager::Max)
        .field("ActualTextAmount", &TextManager::ActualTextAmount);
    r.op("Add", &TextManager::Add).op("Stop", &TextManager::Stop);
}

ORV_COMPONENT(TextManager);

}  // namespace orv
