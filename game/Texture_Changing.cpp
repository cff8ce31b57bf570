/*
 * Puts one of two textures on a shared material, chosen by a stored setting.
 */
#include "game/Texture_Changing.h"

#include "engine/core/World.h"
#include "game/SettingsKeys.h"

namespace orv {

void Texture_Changing::update() {
    if (!Material_) return;
    // Read again each frame, so a changed setting shows at once; other values than 1 give Default.
    Material_->mainTexture = world().settings().readInt(keys::Textures) == 1 ? DefaultNM : Default;
}

void Texture_Changing::reflect(Reflector<Texture_Changing>& r) {
    r.field("Material_", &Texture_Changing::Material_)
        .field("Default", &Texture_Changing::Default)
        .field("DefaultNM", &Texture_Changing::DefaultNM);
}
ORV_COMPONENT(Texture_Changing);

}  // namespace orv
