#pragma once
// The menu scene: restores every option into its control when the scene
// starts, writes the controls back into the settings store every frame, locks
// the options the difficulty and the game version decide, sells features for
// coins, shows the earned achievements and starts the game scene.
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Material.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace orv {

struct PostProcessProfile;

class MainMenu : public Component {
public:
    // Toggles and sliders, each mirroring one settings key.
    Ref<Toggle> ExtraLocks, Vsync, NM, Music, Dark, Orvella, Spider, Extras, ImageEff, Christmas, Trap, ExTraps, Flash,
        Robot, SP, Smooth;
    Ref<Slider> FPSLim, VersionControl, Grandpa, Quality, Difficulty, CustomChase, FOV, PresetS, Outlines, Volume;
    std::string VolumeKey;  // the settings key of the master volume, shared with the pause menu
    Ref<Text> FPS_Text, Ver_Text, Outine_Text, Grandpa_Text, Ghase_Text, Diff_Text, Quality_Text, Preset_Text,
        FOV_Text, CoinAmount;

    // The backyard: the figures, their props and what the options change.
    Ref<SceneObject> OrvellaP, GrandpaP, Came, Shooty, PosOrvellaSpawn, HatOrvella, HatGranpa, B1, B2, ExtremeLock,
        Box_Diff1, Box_Diff2, Box_Diff3, Box_Diff4, Box_Diff5, MusicG, FlashO, ArachnoTDis;
    std::shared_ptr<Material> NormalSky, NMSky;
    Ref<AudioSource> BackyardBG;
    std::shared_ptr<AudioClip> BNormal, BNM;

    // Pages and cameras.
    Ref<SceneObject> FirstP, SecondP, TipMenu, CamHallway, CamBasement, CamBackyard, Cam;
    bool SettingsSet = false;  // the settings page was opened with the play button

    // The coin shop: the two objects shown for each purchase once bought.
    Ref<AudioSource> BuySound;
    Ref<SceneObject> TextNotEnough;
    Ref<SceneObject> NMBought, GrandpaBought, ExtrasBought, CustomCBought, CHBought, TrapBought, VerCBought, FlashBought,
        RoboBought, ExtrapsBought;
    Ref<SceneObject> PURCHASEDNM, PURCHASEDCC, PURCHASEDGR, PURCHASEDSH, PURCHASEDEX, PURCHASEDIM, PURCHASEDCH,
        PURCHASEDTRAP, PURCHASEDEXTRAPS, PURCHASEDVER, PURCHASEDFLASH, PURCHASEDROBOT;

    // Achievement badges, green once earned.
    Ref<Image> EX_Door, EX_Car, EX_Pipe, EX_Robo, EX_Both, IM_Both, NoSee, NoWP, NoDie;

    Ref<AudioSource> Sounds;
    std::shared_ptr<AudioClip> SwitchToggle;
    Ref<Image> BlackFade;
    Ref<SceneObject> LoadingScreen;  // shown from the start button until the game scene is up
    int baseResolutionWidth = 1920, baseResolutionHeight = 1080, maxFrameRate = 60, minFrameRate = 30;

    // Button handlers.
    void OnClickPlay();   // opens the settings page
    void OnClickBack();   // back from the settings page to the first page
    void PlayLoad();      // shows the loading screen and loads the game scene 3.5 s later
    void OnClickSound();
    void QuitGame();
    void SetVolume(float volume);
    void GiveMoney();
    void AttemptBuy_NM();
    void AttemptBuy_GR();
    void AttemptBuy_SH();
    void AttemptBuy_IM();
    void AttemptBuy_EX();
    void AttemptBuy_CC();
    void AttemptBuy_CH();
    void AttemptBuy_TRAP();
    void AttemptBuy_EXTRAPS();
    void AttemptBuy_ROBO();
    void AttemptBuy_FLASH();
    void AttemptBuy_VERC();

    void start() override;
    void update() override;

    static void reflect(Reflector<MainMenu>& r);

private:
    void attemptBuy(const char* key);
    void raiseSliderLimits();
    void firstRun();
    void applyDifficultyLock(int diff);
    void showDifficulty(int diff);
    void showGrandpa(int choice);
    void setFog(bool on);
    Sequence loadGame();

    std::shared_ptr<PostProcessProfile> profile_;
};

}  // namespace orv
