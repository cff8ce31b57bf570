/*
 * Runs alpha fades and registers the fields of the graphic types. crossFadeAlpha starts fadeAlpha
 * as a sequence, which then writes color.w once per frame until it reaches the target; fade_ is
 * the handle by which the next call stops it.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Time.h"

namespace orv {

void Graphic::crossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    // Comes before the immediate path too, or a running fade would overwrite the alpha set there.
    // fade_ is not cleared when a fade ends by itself, so this may name a finished sequence.
    stopSequence(fade_);
    fade_ = 0;
    if (duration <= 0 || !isActiveAndEnabled()) {
        color.w = alpha;
        return;
    }
    fade_ = startSequence(fadeAlpha(color.w, alpha, duration, ignoreTimeScale));
}

Sequence Graphic::fadeAlpha(float from, float to, float duration, bool unscaled) {
    auto now = [this, unscaled] { return unscaled ? time().unscaledTime : time().time; };
    const double start = now();
    for (;;) {
        co_await nextFrame();
        // From 0.2 to 1 over 0.5 seconds, 0.25 seconds in gives t = 0.5 and alpha 0.6. A late
        // frame clamps to 1, so the fade never overshoots.
        float t = math::clamp01(float((now() - start) / duration));
        color.w = math::lerp(from, to, t);
        if (t >= 1) co_return;
    }
}

void Graphic::reflect(Reflector<Graphic>& r) {
    r.field("color", &Graphic::color).field("raycastTarget", &Graphic::raycastTarget);
}

void Image::reflect(Reflector<Image>& r) {
    r.inherit<Graphic>()
        .field("sprite", &Image::sprite)
        .field("imageType", &Image::imageType)
        .field("fillMethod", &Image::fillMethod)
        .field("fillAmount", &Image::fillAmount)
        .field("fillOrigin", &Image::fillOrigin)
        .field("fillClockwise", &Image::fillClockwise)
        .field("preserveAspect", &Image::preserveAspect)
        .op("SetFillAmount", &Image::SetFillAmount);
}

void Text::reflect(Reflector<Text>& r) {
    r.inherit<Graphic>()
        .field("text", &Text::text)
        .field("fontSize", &Text::fontSize)
        .field("alignment", &Text::alignment)
        .field("bold", &Text::bold)
        .op("SetText", &Text::SetText);
}

ORV_COMPONENT(Image);
ORV_COMPONENT(Text);

}  // namespace orv
