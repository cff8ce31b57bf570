#pragma once
// An outline drawn around the meshes of an object and its children (the
// pickable items). OutlineAll shows through walls; OutlineVisible only where
// the object can be seen. Shown while the component is enabled.
#include "engine/core/Component.h"
#include "engine/render/EnumField.h"

namespace orv {

enum class OutlineMode { OutlineAll, OutlineVisible };

inline constexpr EnumNames<OutlineMode, 2> outlineModeNames = {{OutlineMode::OutlineAll, "OutlineAll"},
                                                                {OutlineMode::OutlineVisible, "OutlineVisible"}};

template <>
struct FieldCodec<OutlineMode> {
    static void read(OutlineMode& v, const Json& j, LoadContext& ctx) { readEnum(v, j, ctx, outlineModeNames); }
    static Json write(OutlineMode v) { return writeEnum(v, outlineModeNames); }
};

class Outline : public Component {
public:
    OutlineMode mode = OutlineMode::OutlineVisible;
    vec4 outlineColor{1, 1, 1, 1};
    float outlineWidth = 2;  // pixels at full resolution

    static void reflect(Reflector<Outline>& r);
};

}  // namespace orv
