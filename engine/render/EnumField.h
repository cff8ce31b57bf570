/*
 * Reads and writes enum fields through a table of value and name pairs, which both directions
 * share.
 */
#pragma once
// Enum fields, written in scene data as the names of their values.
#include <string>
#include <utility>

#include "engine/core/Reflection.h"

namespace orv {

template <class E, size_t N>
using EnumNames = std::pair<E, const char*>[N];

template <class E, size_t N>
void readEnum(E& v, const Json& j, LoadContext& ctx, const EnumNames<E, N>& names) {
    if (j.is_string())
        for (auto& [value, name] : names)
            if (j.get<std::string>() == name) {
                v = value;
                return;
            }
    std::string allowed;
    for (auto& [value, name] : names) allowed += (allowed.empty() ? "" : ", ") + std::string(name);
    // Reached by an unknown name or by JSON that is no string; v keeps its earlier value.
    ctx.error("expected one of " + allowed);
}

template <class E, size_t N>
Json writeEnum(E v, const EnumNames<E, N>& names) {
    for (auto& [value, name] : names)
        if (value == v) return name;
    // A value absent from the table is written as JSON null.
    return nullptr;
}

}  // namespace orv
