#pragma once
// An outline drawn around the meshes of an object and its children (the
// pickable items). OutlineAll shows through walls; OutlineVisible only where
// the object can be seen. Shown while the component is enabled.
#include "engine/core/Component.h"
#include "engine/core/EnumField.h"

namespace orv {

enum class OutlineMode { OutlineAll, OutlineVisible };

template <>
struct EnumFieldNames<OutlineMode> {
    static constexpr std::array<const char*, 2> names{"OutlineAll", "OutlineVisible"};
};

class Outline : public Component {
public:
    OutlineMode mode = OutlineMode::OutlineVisible;
    vec4 outlineColor{1, 1, 1, 1};
    float outlineWidth = 2;  // pixels at full resolution

    static void reflect(Reflector<Outline>& r);
};

}  // namespace orv
