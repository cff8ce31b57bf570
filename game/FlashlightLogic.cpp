#include "game/FlashlightLogic.h"

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "game/SettingsKeys.h"

namespace orv {

void FlashlightLogic::start() {
    Render = get<MeshRenderer>();
    const SettingsStore& settings = world().settings();
    if (settings.readInt(keys::FlashL) != 1) {
        scene().destroy(this);
        return;
    }
    if (!Render || !Render->material) return;
    // The renderer's own copy: the shared material (and every other object
    // using it) stays as the house made it, in this game and the next.
    auto own = std::make_shared<Material>(*Render->material);
    own->shader = "Standard";
    if (Whiteis) own->color = vec4(1, 1, 1, 1);
    if (settings.readInt(keys::Textures) == 1) {
        own->setFloat("_BumpScale", CurrentBump);
        own->setFloat("_Glossiness", CurrentGloss);
    } else {
        own->setFloat("_Glossiness", 0);
    }
    Render->material = own;
}

void FlashlightLogic::reflect(Reflector<FlashlightLogic>& r) {
    r.field("CurrentBump", &FlashlightLogic::CurrentBump)
        .field("CurrentGloss", &FlashlightLogic::CurrentGloss)
        .field("Whiteis", &FlashlightLogic::Whiteis)
        .field("Render", &FlashlightLogic::Render);
}
ORV_COMPONENT(FlashlightLogic);

}  // namespace orv
