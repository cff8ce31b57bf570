/*
 * Turns an item number into one of the object's own item references, releases that item with a
 * push and removes the spawner. The macro list fixes the numbering, the fields and the registered
 * names together.
 */
#include "game/ItemSpawn.h"

#include <array>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"

namespace orv {

namespace {

using ItemField = Ref<SceneObject> ItemSpawn::*;

#define ORV_ITEMSPAWN_POINTER(name) &ItemSpawn::name,
// More than 51 names would not compile; fewer would leave null member pointers at the end.
constexpr std::array<ItemField, 51> itemFields = {ORV_ITEMSPAWN_ITEMS(ORV_ITEMSPAWN_POINTER)};
#undef ORV_ITEMSPAWN_POINTER

}  // namespace

SceneObject* ItemSpawn::item(int number) const {
    // Numbers start at 1, indices at 0: 1 is crossbow and 51 is wrench.
    return number >= 1 && number <= int(itemFields.size()) ? (this->*itemFields[number - 1]).get() : nullptr;
}

void ItemSpawn::update() {
    if (Spawned) return;
    // Rounded, not cut off: 2.9999 gives item 3.
    if (SceneObject* it = item(int(std::lround(CountItem)))) {
        // Freed before the push: the body then starts from its own pose.
        it->setParent(nullptr, true);
        it->setActive(true);
        if (Rigidbody* body = it->get<Rigidbody>()) body->addForce(it->forward() * DropForceItem, ForceMode::Impulse);
    } else {
        log("ItemSpawn: no item number ", CountItem);
    }
    Spawned = true;
    // The item has left its parent by now; still a child, it would be destroyed along with this
    // object.
    scene().destroy(&object());
}

void ItemSpawn::reflect(Reflector<ItemSpawn>& r) {
    r.field("Spawned", &ItemSpawn::Spawned).field("CountItem", &ItemSpawn::CountItem);
    r.field("DropForceItem", &ItemSpawn::DropForceItem);
#define ORV_ITEMSPAWN_REFLECT(name) r.field(#name, &ItemSpawn::name);
    ORV_ITEMSPAWN_ITEMS(ORV_ITEMSPAWN_REFLECT)
#undef ORV_ITEMSPAWN_REFLECT
}

ORV_COMPONENT(ItemSpawn);

}  // namespace orv
