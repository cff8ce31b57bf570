#pragma once
// Enumerations in scene data are written by name, e.g. "alignment": "MiddleCenter".
// An enum opts in by specialising EnumFieldNames with its names in value order.
#include <array>
#include <string>

#include "engine/core/Reflection.h"

namespace orv {

template <class E>
struct EnumFieldNames;  // static constexpr std::array<const char*, N> names{...};

template <class E>
concept HasEnumFieldNames = std::is_enum_v<E> && requires { EnumFieldNames<E>::names; };

template <HasEnumFieldNames E>
struct FieldCodec<E> {
    static void read(E& v, const Json& j, LoadContext& ctx) {
        const auto& names = EnumFieldNames<E>::names;
        if (j.is_string())
            for (size_t i = 0; i < names.size(); ++i)
                if (j.get<std::string>() == names[i]) {
                    v = E(i);
                    return;
                }
        std::string expected;
        for (const char* n : names) expected += (expected.empty() ? "" : ", ") + std::string(n);
        ctx.error("expected one of " + expected + ", got " + jsonText(j));
    }
    static Json write(E v) { return EnumFieldNames<E>::names[size_t(v)]; }
};

}  // namespace orv
