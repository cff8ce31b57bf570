#pragma once
// Orvella's knocked-out ragdoll. It lies TimerGone seconds, then fades out
// over three seconds and is removed.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MeshRenderer.h"

namespace orv {

class R_Orvella : public Component {
public:
    std::vector<Ref<SceneObject>> ObjectsDisable;  // switched off when it starts fading
    Ref<MeshRenderer> Skin, F1, F2;
    vec4 SkinC{1}, FC{1};  // their colours; the alpha fades
    float TimerFade = 0.2f;  // alpha lost a second
    float TimerGone = 30;    // seconds before fading
    bool Fadin = false;

    void start() override;
    void update() override;

    static void reflect(Reflector<R_Orvella>& r);

protected:
    virtual void onFade() {}  // what else goes when it starts fading

private:
    Sequence GoneTimer();
};

// Gives the renderer a transparent, untextured material of its own (the
// material is shared with every other user until then).
void makeFadable(MeshRenderer& renderer);

}  // namespace orv
