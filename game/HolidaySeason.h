#pragma once
// The holiday decorations of the house (the tree, garlands, coloured lights,
// wrapped presents): hidden in the scene, shown when the game starts with the
// holiday option on.
#include <vector>

#include "engine/core/Component.h"

namespace orv {

class HolidaySeason : public Component {
public:
    std::vector<Ref<SceneObject>> HolidayStuff;

    void start() override;

    static void reflect(Reflector<HolidaySeason>& r) { r.field("HolidayStuff", &HolidaySeason::HolidayStuff); }
};

}  // namespace orv
