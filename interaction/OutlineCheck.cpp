/*
 * Turns a stored option into an outline on its own object, in a single update. The component
 * switches itself off first, so each early return also ends its work. Fog is tested before the
 * option, and an option without a colour leaves the object as it was, sparkles included.
 */
#include "interaction/OutlineCheck.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/Outline.h"
#include "engine/render/RenderSettings.h"
#include "game/SettingsKeys.h"

namespace orv {

namespace {

// The options 1..10: yellow, orange, red, magenta, purple, blue, cyan, green, lime, black.
constexpr std::array<vec4, 10> colours = {{
    {1, 0.8973287f, 0.5424528f, 1},
    {1, 0.3328298f, 0.08962262f, 1},
    {1, 0, 0, 1},
    {1, 0, 0.6072798f, 1},
    {0.7846961f, 0, 1, 1},
    {0.008893013f, 0, 1, 1},
    {0, 0.9360785f, 1, 1},
    {0.1550374f, 0.490566f, 0.1708269f, 1},
    {0.7721193f, 1, 0.2971698f, 1},
    {0, 0, 0, 1},
}};

// The unsigned char parameter matters: tolower is undefined for the negative values a signed char
// can hold.
std::string lowered(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

}  // namespace

std::optional<vec4> OutlineCheck::colourOf(int option) {
    // Options count from 1 and the table from 0: option 3 reads colours[2], red, while 0 and 11
    // give none.
    if (option < 1 || option > static_cast<int>(colours.size())) return std::nullopt;
    return colours[option - 1];
}

bool OutlineCheck::isSparkle(const std::string& name) const {
    if (CaseLet) return lowered(name).starts_with(lowered(StringSpark));
    return name.starts_with(StringSpark);
}

void OutlineCheck::update() {
    setEnabled(false);
    if (RenderSettings::of(scene()).fog) return;
    std::optional<vec4> colour = colourOf(world().settings().readInt(keys::Outlines));
    if (!colour) return;
    Outline* outline = object().add<Outline>();
    outline->mode = OutlineMode::OutlineVisible;
    outline->outlineWidth = 3.5f;
    outline->outlineColor = *colour;
    const auto& children = object().children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (isSparkle((*it)->name())) scene().destroy(*it);
}

void OutlineCheck::reflect(Reflector<OutlineCheck>& r) {
    r.field("StringSpark", &OutlineCheck::StringSpark).field("CaseLet", &OutlineCheck::CaseLet);
}

ORV_COMPONENT(OutlineCheck);

}  // namespace orv
