#pragma once
// The loading text: "Loading.", "Loading..", "Loading..." in turn, a step every
// 0.1 s, for as long as the component lives. While it is shown, a switch to
// another scene keeps it on screen (the engine's own loading frame waits).
#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"

namespace orv {

class LoadingDetail : public Component {
public:
    Ref<orv::Text> Text;

    void start() override;
    void update() override;
    void onEnable() override;
    void onDisable() override;

    static void reflect(Reflector<LoadingDetail>& r);

private:
    void show();
    int dots_ = 1;        // 1..3
    float sinceStep_ = 0;  // seconds since the last step
};

}  // namespace orv
