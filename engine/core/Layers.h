#pragma once
// Layers by name. The table is fixed so that layer masks mean the same thing
// in every scene; asking for a name that is not in it is an error.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orv {

using LayerMask = uint32_t;

namespace layers {

inline constexpr int count = 32;
std::optional<int> index(std::string_view name);
// The name of a layer, or an empty text for an unused index.
std::string_view name(int index);
// A mask of the named layers; unknown names are skipped and reported in `unknown`.
LayerMask mask(std::initializer_list<std::string_view> names, std::string* unknown = nullptr);
inline LayerMask bit(int index) { return LayerMask(1) << index; }
inline constexpr LayerMask all = ~LayerMask(0);

}  // namespace layers
}  // namespace orv
