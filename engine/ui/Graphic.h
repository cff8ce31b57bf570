#pragma once
// What the interface draws: coloured, optionally textured rectangles (Image)
// and text (Text). A graphic with raycastTarget takes touches, even when it
// is fully transparent (invisible touch areas are images of alpha 0).
#include <memory>
#include <string>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Material.h"
#include "engine/core/EnumField.h"

namespace orv {

class Graphic : public Component {
public:
    vec4 color{1};
    bool raycastTarget = true;

    Graphic() = default;
    Graphic(const Graphic& o) : Component(o), color(o.color), raycastTarget(o.raycastTarget) {}

    // Fades color's alpha to `alpha` over `duration` seconds of game time, or
    // of real time with ignoreTimeScale (a time scale of 0 holds a game-time
    // fade). A new fade replaces a running one; without a duration, or on an
    // inactive object, the alpha is set at once.
    void crossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);

    // The colour drawn: color tinted by the control that uses this graphic,
    // transparent while a toggle hides it.
    vec4 drawColor() const { return shown_ ? color * tint_ : vec4(0); }
    void setTint(vec4 tint) { tint_ = tint; }
    void setShown(bool shown) { shown_ = shown; }

    static void reflect(Reflector<Graphic>& r);

private:
    Sequence fadeAlpha(float from, float to, float duration, bool unscaled);
    SequenceId fade_ = 0;
    vec4 tint_{1};
    bool shown_ = true;
};

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
template <>
struct EnumFieldNames<ImageType> {
    static constexpr std::array<const char*, 2> names{"Simple", "Filled"};
};
template <>
struct EnumFieldNames<FillMethod> {
    static constexpr std::array<const char*, 3> names{"Horizontal", "Vertical", "Radial360"};
};

class Image : public Graphic {
public:
    std::shared_ptr<Texture> sprite;  // null: a plain rectangle of the colour
    ImageType imageType = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1;  // 0..1, the part a filled image shows
    // Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom,
    // 1 top. Radial360: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;  // fit the sprite's proportions inside the rectangle

    void SetFillAmount(float amount) { fillAmount = math::clamp01(amount); }

    static void reflect(Reflector<Image>& r);
};

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
template <>
struct EnumFieldNames<TextAnchor> {
    static constexpr std::array<const char*, 9> names{"UpperLeft",  "UpperCenter",  "UpperRight",
                                                      "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                      "LowerLeft",  "LowerCenter",  "LowerRight"};
};

// Text in DejaVu Sans, wrapped at the rectangle's width and placed in it by
// the alignment. fontSize is in canvas units.
class Text : public Graphic {
public:
    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool bold = false;

    void SetText(const std::string& t) { text = t; }

    static void reflect(Reflector<Text>& r);
};

}  // namespace orv
