#pragma once
// The workshop's guillotine. Its lever drops the blade: the drop is heard by
// the house enemies, and once the blade is down its cutting area (where the
// melon is cut) is shown. The lever works again once the clip has ended. The
// game over's guillotine scene drops the blade the same way.
#include <memory>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace orv {

class GuillotineAnim : public Component {
public:
    Ref<Animation> anim;  // clip "giljotinOn"
    Ref<SceneObject> Gj;  // the blade: the sound plays where it is
    std::shared_ptr<AudioClip> SoundGuillotine;
    Ref<SceneObject> CutArea;
    Template NoiseOBJ;

    void Start1();
    bool dropping() const;  // the clip is playing: the lever does nothing

    static void reflect(Reflector<GuillotineAnim>& r);

private:
    Sequence ShowCutArea(float after);
};

}  // namespace orv
