#pragma once
// Grandpa frozen by the freeze trap: Orvella's doll of ice, with his cane or
// shotgun. Fallen over, his body gives way to its ice pieces; the weapon
// stays in his arm and the hat on his head.
#include "enemies/Freeze_Orvella.h"

namespace orv {

class Freeze_Grandpa : public Freeze_Orvella {
public:
    Ref<SceneObject> BodyOriginal;  // the whole frozen figure, off when it breaks
    Ref<SceneObject> EC;            // the object "EnemyController", found when it starts
    Ref<SceneObject> Cane, Shotgun;
    Ref<SceneObject> Hat, Head, armItem;

    void start() override;

    static void reflect(Reflector<Freeze_Grandpa>& r);

protected:
    void breakApart() override;
};

}  // namespace orv
