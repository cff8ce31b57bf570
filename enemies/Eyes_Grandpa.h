#pragma once
// Grandpa's eyes: Orvella's, and at the first sighting of a chase he shouts,
// which makes a noise at his feet that Orvella runs to.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Scene.h"
#include "enemies/Eyes_Orvella.h"

namespace orv {

class Eyes_Grandpa : public Eyes_Orvella {
public:
    Ref<AudioSource> Talk;
    std::vector<std::shared_ptr<AudioClip>> YappingClips;
    Template NoiseObjOrvella;  // a noise Orvella hears

    static void reflect(Reflector<Eyes_Grandpa>& r);

protected:
    void shout() override;
};

}  // namespace orv
