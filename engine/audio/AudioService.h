#pragma once
// The audio service: moves every playing sound on with game time and, in the
// windowed game, plays them through an OpenAL Soft device.
//
// The timing and state of every source (AudioSource.h) are the same headless
// and windowed; only the output differs. Headless there is no device and
// nothing is heard. Windowed, the service opens the default device; when
// there is none or it fails, it says so once in the log and the game goes on
// silently.
#include <memory>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"
#include "engine/core/Service.h"

namespace orv {

class AudioClip;
class AudioListener;
class AudioSource;
class OpenAlOutput;
class World;

class AudioService : public Service {
public:
    enum class Output { Silent, Device };
    AudioService(World& world, Output output);
    ~AudioService() override;

    // Scales every sound, in [0, 1]: the pause menu's slider and the settings' volume.
    void setMasterVolume(float volume);
    float masterVolume() const { return masterVolume_; }

    // The listener that hears (the one enabled last), or nullptr.
    AudioListener* listener() const { return listeners_.empty() ? nullptr : listeners_.back(); }
    // How loud the source reaches the listener: volume x master volume x the
    // blend of 1 (2D) and the distance rolloff (3D); 0 when muted or unheard.
    float audibleGain(const AudioSource& source) const;
    // Sources that are enabled and active, playing or not.
    const std::vector<AudioSource*>& sources() const { return sources_; }

    // A sound that began this frame (captions listen for them).
    struct Started {
        std::shared_ptr<AudioClip> clip;
        Ref<AudioSource> source;
        vec3 position{0};  // where its source was when it began
    };
    // What began in this frame (its physics steps, updates and timed
    // sequences) and between the last frame and this one; read it in a late update.
    const std::vector<Started>& startedThisFrame() const { return started_; }

    // The device playing the sounds; nullptr headless or without a device.
    const OpenAlOutput* device() const { return device_.get(); }

    void frameBegin() override;
    void lateFrame(float) override;

private:
    friend class AudioSource;
    friend class AudioListener;
    // Sources and listeners join while enabled: onDisable, which always comes
    // before destruction, takes them out.
    void addSource(AudioSource* s);
    void removeSource(AudioSource* s);
    void addListener(AudioListener* l);
    void removeListener(AudioListener* l);

    World& world_;
    float masterVolume_ = 1;
    std::vector<AudioSource*> sources_;
    std::vector<Started> started_;
    size_t reported_ = 0;  // how many the last frame's late updates saw
    std::vector<AudioListener*> listeners_;
    std::unique_ptr<OpenAlOutput> device_;
};

// The logarithmic rolloff: 1 up to minDistance, then minDistance / distance,
// with the distance held at maxDistance beyond it.
float distanceRolloff(float distance, float minDistance, float maxDistance);

}  // namespace orv
