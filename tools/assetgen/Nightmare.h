#pragma once
// Nightmare versions of the house's surfaces: the same texture, dimmer, dirtier
// and sickly, with blood splashed, dripped and smeared over it. They tile like
// the originals, so a material can swap one for the other.
#include <cstdint>

#include "Image.h"

namespace ag {

struct Nightmare {
    float blood;  // how much of the surface the splashes cover (0..1)
    float runs;   // long vertical smears, for walls (0..1)
    float grime;  // darkening and dirt (0..1)
    uint32_t seed;
};

Image nightmare(Image base, const Nightmare& style);

}  // namespace ag
