#pragma once
// Keeps a material of the house on its nightmare texture while nightmare
// mode is on, on its own texture otherwise. The material is shared, so every
// wall or floor that uses it changes with it.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Material.h"

namespace orv {

class Texture_Changing : public Component {
public:
    std::shared_ptr<Material> Material_;
    std::shared_ptr<Texture> Default, DefaultNM;

    void start() override { update(); }  // right from the first frame drawn
    void update() override;

    static void reflect(Reflector<Texture_Changing>& r);
};

}  // namespace orv
