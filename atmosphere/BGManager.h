#pragma once
// The game scene's sound mix: two chase tracks (the house enemies' and the mom
// spider's), two music beds (house and cellar) and four ambiences (attic,
// house, outside, cellar). Other parts of the game only set its zone and
// hunting flags; every frame it moves each source's volume toward its target.
// It also owns the in-game music toggle, and its every-frame save commits what
// the rest of the game scene writes to the settings store.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/ui/Selectable.h"

namespace orv {

class WindowJumping;

class BGManager : public Component {
public:
    Ref<SceneObject> MusicG;  // switched by the toggle
    Ref<Toggle> Music;
    Ref<AudioSource> Attic, Outside, House, Cellar;  // ambiences
    Ref<AudioSource> HouseMusic, CellarMusic;        // music beds
    Ref<AudioSource> ChaseNormal, ChaseMom;
    Ref<AudioSource> FanNoise;  // the attic fan
    Ref<WindowJumping> WJ;      // its WentOutside follows the zone

    bool CanFade = false;  // the zone and music fades run only while set
    bool InAttic = false, InHouse = false, InOutside = false, InCellar = false;
    bool OrvellaHunting = false;  // a house enemy chases the player
    bool MomHunting = false;      // the mom spider does

    float Speed = 1;       // ambiences, and the music during a mom chase
    float FadeBackBG = 1;  // music beds
    float SpeedChaseFade = 2;
    float MaxOrvella = 0.8f, MaxMom = 0.7f;
    float MaxHouse = 0.7f, MaxAttic = 0.7f, MaxOutside = 0.7f, MaxCellar = 0.5f;
    float MaxHouseMusic = 0.3f, MaxCellarMusic = 0.4f;

    void start() override;
    void update() override;

    static void reflect(Reflector<BGManager>& r);

private:
    void chase(AudioSource* source, bool hunting, float max, float dt);
    void musicBeds(float dt);
    void ambience(float dt);
    void musicToggle();
};

}  // namespace orv
