#pragma once
// Plays sound clips from a scene object: a main clip (play, pause, stop, seek)
// and any number of overlapping one-shots.
//
// Playback runs on game time. At the start of every frame the audio service
// moves each playing sound on by the frame's deltaTime times the pitch, so a
// time scale of 0 (the pause menu) holds every sound where it is, and the
// game can time its sequences by isPlaying() and clip lengths, headless or
// windowed alike. Sound started during a frame is at 0 for the rest of that
// frame. A clip that does not loop ends on the first frame whose game time
// since play() (times the pitch) reaches its length, within a microsecond:
// isPlaying() is false from that frame's updates on. A world made without
// services has no audio service, and its sounds never move on.
//
// Loudness (see AudioService::audibleGain): volume times the master volume
// times, for 3D sound, a logarithmic rolloff with the distance to the
// listener: full up to minDistance, then minDistance / distance, and no
// quieter than at maxDistance. spatialBlend mixes the 2D loudness (no
// rolloff) and the 3D one linearly; any blend above 0 is panned.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace orv {

class AudioService;
class World;

// One sound being played: the main clip or a one-shot.
struct AudioVoice {
    std::shared_ptr<AudioClip> clip;
    double position = 0;   // seconds into the clip
    float volumeScale = 1;
    uint64_t id = 0;       // unique for every start, so an output can tell a restart
    uint32_t seeks = 0;    // grows each time the position is set
};

class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1;        // 0..1
    float pitch = 1;         // playback rate: 2 plays an octave up in half the time; 0 or less holds
    bool loop = false;
    bool mute = false;       // plays on, silently
    bool playOnAwake = true; // plays `clip` each time the source is enabled
    float spatialBlend = 0;  // 0: 2D, 1: 3D
    float minDistance = 1;
    float maxDistance = 500;
    // Moves on by real time instead of game time: the pause menu's clicks
    // must sound while the game stands still.
    bool ignoreTimeScale = false;

    // Starts `clip` from 0 (a restart if it plays already), taking the clip as
    // it is now. Without a clip, or with an empty one, nothing plays.
    void play();
    // Ends the main clip and every one-shot; the position goes back to 0.
    void stop();
    // Holds the main clip and the one-shots (also those started while paused).
    void pause();
    void unPause();
    // Plays a clip once over whatever plays already; `clip` is left as it is.
    void playOneShot(std::shared_ptr<AudioClip> shot, float volumeScale = 1);

    // The main clip or a one-shot plays, and the source is not paused.
    bool isPlaying() const;
    bool isPaused() const { return state_.paused; }
    // The main clip's position in seconds (0 when stopped). Setting it moves a
    // playing or paused main clip, clamped to [0, length].
    float time() const;
    void setTime(float seconds);

    const AudioVoice* mainVoice() const { return state_.mainActive ? &state_.main : nullptr; }
    const std::vector<AudioVoice>& oneShots() const { return state_.oneShots; }

    void onEnable() override;
    void onDisable() override;
    static void reflect(Reflector<AudioSource>& r);

private:
    friend class AudioService;
    friend SceneObject* playClipAtPoint(World&, std::shared_ptr<AudioClip>, vec3, float);

    // The operation scene data and animation events call, with a sound's name.
    void playOneShotNamed(const std::string& soundName);
    void noteStarted(const std::shared_ptr<AudioClip>& clip);
    // Moves every playing sound on by `seconds` of game time.
    void advance(float seconds);
    bool hasSound() const { return state_.mainActive || !state_.oneShots.empty(); }

    // Playback state; a copy of the component (a spawned template) starts silent.
    struct State {
        State() = default;
        State(const State&) {}
        State& operator=(const State&) { return *this; }
        AudioVoice main;
        bool mainActive = false;
        bool paused = false;
        std::vector<AudioVoice> oneShots;
        bool destroyWhenDone = false;  // playClipAtPoint's objects
        AudioService* service = nullptr;
        int serviceSlot = -1;
    } state_;
};

// Plays a clip once, 3D, at a point: on a new object "One shot audio" that is
// destroyed at the end of the frame the clip ends in. Returns that object, or
// nullptr without a scene or a clip.
SceneObject* playClipAtPoint(World& world, std::shared_ptr<AudioClip> clip, vec3 position, float volume = 1);

}  // namespace orv
