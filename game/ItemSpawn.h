#pragma once
// The drop template's component. The template holds every item as an
// inactive child; on its first frame the copy shows the child of the number
// CountItem, pushes it along its forward direction, lets it go free in the
// scene and destroys itself. A number that names no item frees nothing.
#include "engine/core/Component.h"

namespace orv {

// The item objects, in the order of the item numbers 1..51.
#define ORV_ITEMSPAWN_ITEMS(X)                                                                                    \
    X(crossbow) X(plier) X(battery) X(gas) X(seed) X(book) X(winch) X(carbattery) X(carkey) X(cutter) X(code)      \
    X(baton) X(eckey) X(hammer) X(padlock) X(mas) X(kugg1) X(kugg2) X(meat) X(melon) X(spray) X(plank) X(playh)   \
    X(remote) X(data) X(rusty) X(safe) X(screw) X(shotgun) X(shotgun2) X(sp1) X(sp2) X(sp3) X(spark) X(special) \
    X(spider) X(syringe) X(t1) X(t2) X(t3) X(t4) X(teddy) X(text) X(topp) X(wp) X(vas) X(vas2) X(vas3) X(wheel)  \
    X(stick) X(wrench)

class ItemSpawn : public Component {
public:
    bool Spawned = false;
    float CountItem = 0;  // the item number, a whole number
    float DropForceItem = 5;
#define ORV_ITEMSPAWN_FIELD(name) Ref<SceneObject> name;
    ORV_ITEMSPAWN_ITEMS(ORV_ITEMSPAWN_FIELD)
#undef ORV_ITEMSPAWN_FIELD

    // The item object of a number, or null outside 1..51.
    SceneObject* item(int number) const;

    void update() override;

    static void reflect(Reflector<ItemSpawn>& r);
};

}  // namespace orv
