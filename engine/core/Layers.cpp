/*
 * Maps layer names to bit positions and back through one fixed table. Slots past the sixteen
 * listed names are empty views, which index() skips, so an empty name finds no layer.
 */
#include "engine/core/Layers.h"

#include <array>

namespace orv::layers {

// Index order is part of the saved data's meaning: append, never reorder.
static constexpr std::array<std::string_view, count> table = {
    "Default", "TransparentFX", "Ignore Raycast", "Player", "Water", "UI", "Noisy", "Item",
    "EnemyPass", "Door", "Non-Ground", "OrvellaParent", "Enemy", "Ragdoll", "Trigger", "Creature",
};

std::optional<int> index(std::string_view n) {
    for (int i = 0; i < count; ++i)
        if (!table[i].empty() && table[i] == n) return i;
    return std::nullopt;
}

std::string_view name(int i) { return i >= 0 && i < count ? table[i] : std::string_view{}; }

LayerMask mask(std::initializer_list<std::string_view> names, std::string* unknown) {
    LayerMask m = 0;
    // "Default" and "Player" are bits 0 and 3, giving mask 9. Unknown names are appended to the
    // text, each followed by a space.
    for (auto n : names) {
        if (auto i = index(n)) m |= bit(*i);
        else if (unknown) *unknown += std::string(n) + " ";
    }
    return m;
}

}  // namespace orv::layers
