#pragma once
// The far end of the cellar pipe: walking out there is the escape.
#include "engine/core/Component.h"

namespace orv {

class Escapes;

class SpiderCellarEscape : public Component {
public:
    Ref<Escapes> Escapes_;  // the scene's when unset
    bool Stopped = false;

    void onTriggerEnter(Collider& other) override;

    static void reflect(Reflector<SpiderCellarEscape>& r);
};

}  // namespace orv
