#pragma once
// Puts the house's movable props back where they stood when the game scene
// started: every new day, and whenever a house enemy ends a search. Tables,
// lamps, candlesticks, pictures and the rest that the player or the enemies
// knocked over or pushed stand in place again and can fall and make noise again.
#include "engine/core/Component.h"

namespace orv {

// The props, in the order CleanUp puts them back. The door's pose is kept but
// not restored: doors are shut by the day cycle.
#define ORV_FURNITURE_PROPS(X)                                                                               \
    X(Table1) X(Table2) X(Lamp1) X(Lamp2) X(Lamp3) X(CandleStick1) X(CandleStick2) X(CandleStick3) X(Tavla1) \
    X(Tavla2) X(Tavla3) X(Tavla4) X(Tavla5) X(Tav1) X(Tav2) X(Tav3) X(T1) X(T2) X(T3) X(Galge) X(Chair)      \
    X(Door) X(Box) X(Ped) X(Doll) X(Can)

class Furniture : public Component {
public:
#define ORV_FURNITURE_FIELDS(name) \
    Ref<SceneObject> name;         \
    vec3 StartPos##name{0};        \
    quat StartRot##name{1, 0, 0, 0};
    ORV_FURNITURE_PROPS(ORV_FURNITURE_FIELDS)
#undef ORV_FURNITURE_FIELDS

    void start() override;  // records the start poses
    void CleanUp();

    static void reflect(Reflector<Furniture>& r);
};

}  // namespace orv
