/*
 * Keeps the menu's widgets, the settings store and the menu scene in step. On start the first-run
 * values are written and the stored settings are put into the widgets; from then on update goes
 * the other way, reading the widgets, writing them to the store and applying them to the figures,
 * fog, sky, sounds and app options. Purchases only write coins and a bought key, which update
 * picks up to show the matching objects. The page buttons switch panels and cameras and share
 * SettingsSet with the Escape key, and PlayLoad starts the delayed change to the game scene.
 */
#include "game/MainMenu.h"

#include <charconv>

#include "engine/audio/AudioService.h"
#include "engine/core/World.h"
#include "engine/render/PostProcessProfile.h"
#include "engine/render/RenderSettings.h"
#include "engine/core/Log.h"
#include "game/Controls.h"
#include "game/FrameRate.h"
#include "game/SettingsKeys.h"
#include "game/Show.h"
#include "game/TextManager.h"

namespace orv {

namespace {

// Seconds the loading screen stays up before loadGame changes the scene.
constexpr float PlayLoadDelay = 3.5f;
const vec4 EarnedColor{0, 1, 0, 1};

// A stored 1 turns a toggle on and 0 off; anything else leaves it as it is.
void restore(const Ref<Toggle>& toggle, int value) {
    if (!toggle || (value != 0 && value != 1)) return;
    toggle->setIsOnWithoutNotify(value == 1);
}

// The slider's whole-number value, or -1 without a slider.
int valueOf(const Ref<Slider>& slider) { return slider ? int(std::lround(slider->value)) : -1; }

// A stored choice outside the labels changes neither the slider nor its label.
template <size_t N>
void restore(const Ref<Slider>& slider, const Ref<Text>& label, const std::array<const char*, N>& labels, int value) {
    // With three labels 0, 1 and 2 are accepted, while 3 or a negative value returns before
    // anything is touched.
    if (value < 0 || value >= int(N)) return;
    if (slider) slider->setValueWithoutNotify(float(value));
    if (label) label->SetText(labels[size_t(value)]);
}

template <size_t N>
void showLabel(const Ref<Text>& label, const std::array<const char*, N>& labels, int value) {
    // The range test also takes care of the -1 that valueOf gives for a missing slider, so callers
    // can pass its result straight in.
    if (label && value >= 0 && value < int(N)) label->SetText(labels[size_t(value)]);
}

void writeToggle(SettingsStore& s, const char* key, const Ref<Toggle>& toggle) {
    // A toggle missing from the scene leaves its stored setting as it was instead of writing 0.
    if (toggle) s.writeInt(key, toggle->isOn ? 1 : 0);
}

void writeSlider(SettingsStore& s, const char* key, const Ref<Slider>& slider) {
    // The test keeps the -1 of valueOf out of the store.
    if (slider) s.writeInt(key, valueOf(slider));
}

// Locked toggles show on and cannot be changed.
void lockOn(const Ref<Toggle>& toggle) {
    if (!toggle) return;
    // The toggle is really set, not just drawn as on, so the writeToggle calls in update store 1
    // for it.
    toggle->setIsOnWithoutNotify(true);
    toggle->SetInteractable(false);
}

void unlock(const Ref<Toggle>& toggle) {
    if (toggle) toggle->SetInteractable(true);
}

// "1.5" for one and a half coins, "3" for three.
std::string coinText(float coins) {
    char buffer[64];
    // Without a precision, to_chars gives the shortest text that reads back as the same number, so
    // there are no trailing zeros. It writes no terminating null, which is why the string is built
    // from the two ends.
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, coins, std::chars_format::fixed);
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

}  // namespace

// The widgets must be filled from the store before update runs, because update writes their values
// back and would otherwise replace the player's settings with the scene's defaults. Values are set
// without notifying, so restoring does not count as a change by the player.
void MainMenu::start() {
    SettingsStore& s = world().settings();
    world().app.cursorVisible = true;  // the game scene may have hidden it
    applyControls(world());
    world().app.targetFrameRate = frameRateForScreen(world().input.screenSize(), baseResolutionWidth,
                                                     baseResolutionHeight, maxFrameRate, minFrameRate);
    if (BlackFade) BlackFade->crossFadeAlpha(0, 0.4f, false);
    setShown(Cam, true);
    // The profile is shared, so what is changed on it here is not private to the menu. It may be
    // null, hence the tests at its later uses.
    profile_ = PostProcessProfile::shared(world());
    if (profile_) profile_->chromaticAberration.intensity = 0;

    const float volume = s.readFloat(VolumeKey, keys::VolumeDefault);
    if (Volume) Volume->setValueWithoutNotify(volume);
    // Applies the volume to the audio service as well; setting the slider above does not do that
    // by itself.
    SetVolume(volume);

    if (OrvellaP && PosOrvellaSpawn) OrvellaP->setPosition(PosOrvellaSpawn->position());

    // The limits come first, so that a stored difficulty of 4 or grandpa choice of 2 lies within
    // its slider's range when it is set below. The first-run values must also be in the store
    // before the settings are read.
    raiseSliderLimits();
    firstRun();

    const int diff = s.readInt(keys::Diff);
    // These two difficulties overrule the stored toggles. With any other, the three toggles are
    // unlocked and take their stored values.
    if (diff == 3 || diff == 4) {
        if (Difficulty) Difficulty->setValueWithoutNotify(float(diff));
        applyDifficultyLock(diff);
    } else {
        for (const Ref<Toggle>* t : {&Orvella, &ExtraLocks, &Dark}) unlock(*t);
        // Here anything but 1 means off, unlike restore, which leaves a toggle alone when the
        // stored value is neither 0 nor 1.
        const bool orvella = s.readInt(keys::Orvella) == 1, dark = s.readInt(keys::Dark) == 1,
                   locks = s.readInt(keys::EL) == 1;
        if (Orvella) Orvella->setIsOnWithoutNotify(orvella);
        if (Dark) Dark->setIsOnWithoutNotify(dark);
        if (ExtraLocks) ExtraLocks->setIsOnWithoutNotify(locks);
        setShown(OrvellaP, orvella);
        setFog(dark);
        setShown(ExtremeLock, locks);
    }
    s.save();
    showDifficulty(diff);
    s.save();

    restore(PresetS, Preset_Text, keys::PresetChoosinLabels, s.readInt(keys::PresetChoosin));
    restore(FPSLim, FPS_Text, keys::FPSCHOOSERLabels, s.readInt(keys::FPSCHOOSER));
    restore(FOV, FOV_Text, keys::FOVLabels, s.readInt(keys::FOV));

    restore(NM, s.readInt(keys::Textures));
    restore(Smooth, s.readInt(keys::SmoothM));
    restore(SP, s.readInt(keys::SPE));
    restore(Extras, s.readInt(keys::Extras));
    restore(Spider, s.readInt(keys::Arachno));
    restore(Trap, s.readInt(keys::PoisonTrap));
    const int vsync = s.readInt(keys::V);
    restore(Vsync, vsync);
    // A stored value other than 0 or 1 leaves the app's own vsync count in place.
    if (vsync == 0 || vsync == 1) world().app.vSyncCount = vsync;
    const int music = s.readInt(keys::Music);
    restore(Music, music);
    if (music == 0 || music == 1) setShown(MusicG, music == 1);
    restore(Robot, s.readInt(keys::RoboDesigns));
    restore(ExTraps, s.readInt(keys::MoreTraps));
    restore(Flash, s.readInt(keys::FlashL));

    restore(VersionControl, Ver_Text, keys::CURVERSIONLabels, s.readInt(keys::CURVERSION));
    // The empty label means only the slider is set here; update fills Outine_Text from it.
    restore(Outlines, Ref<Text>(), keys::OutlinesLabels, s.readInt(keys::Outlines));
    restore(CustomChase, Ghase_Text, keys::ChaseLabels, s.readInt(keys::Chase));
    const int quality = s.readInt(keys::Quality);
    restore(Quality, Quality_Text, keys::QualityLabels, quality);
    if (quality >= 0 && quality < int(keys::QualityLabels.size())) world().app.qualityLevel = quality;
    // Set again after the quality level, so the stored vsync choice has the last word.
    if (vsync == 1) world().app.vSyncCount = 1;
    s.save();

    const int effects = s.readInt(keys::Effects);
    // The effect can be enabled here while its intensity, set to 0 above, keeps it invisible in
    // the menu.
    if (profile_ && (effects == 0 || effects == 1)) profile_->chromaticAberration.enabled = effects == 1;
    restore(ImageEff, effects);
    const int holiday = s.readInt(keys::Holiday);
    if (holiday == 0 || holiday == 1) {
        setShown(HatOrvella, holiday == 1);
        setShown(HatGranpa, holiday == 1);
    }
    restore(Christmas, holiday);

    const int grandpa = s.readInt(keys::Grandpa);
    // For 0 only the slider and the label are set here; the figure is hidden once update passes
    // the slider's 0 to showGrandpa.
    if (grandpa == 1 || grandpa == 2) showGrandpa(grandpa);
    if (grandpa >= 0 && grandpa <= 2 && Grandpa) Grandpa->setValueWithoutNotify(float(grandpa));
    if (grandpa == 0) showLabel(Grandpa_Text, keys::GrandpaLabels, 0);

    // Pairs a badge image with the key that earns it. A badge whose key is not 1 keeps the colour
    // it has in the scene.
    const std::pair<const Ref<Image>*, const char*> badges[] = {
        {&EX_Door, keys::EX_Door}, {&EX_Car, keys::EX_Car}, {&EX_Pipe, keys::EX_Pipe},
        {&EX_Robo, keys::EX_Robo}, {&EX_Both, keys::EX_Both}, {&IM_Both, keys::IM_Both},
        {&NoSee, keys::Unseen},    {&NoWP, keys::NoWP},       {&NoDie, keys::NoDie}};
    for (auto [badge, key] : badges)
        if (*badge && s.readInt(key) == 1) (*badge)->color = EarnedColor;
}

// Polls the widgets instead of relying on change events: whatever they show this frame is stored
// and applied. A widget can therefore be changed from code, as the difficulty lock does, and still
// reach the store.
void MainMenu::update() {
    SettingsStore& s = world().settings();
    raiseSliderLimits();

    // Two objects appear for a bought key. IM_BOUGHT and SH_BOUGHT are not in this table because
    // raiseSliderLimits handles them along with their sliders.
    const std::pair<const char*, std::array<const Ref<SceneObject>*, 2>> bought[] = {
        {keys::CH_BOUGHT, {&CHBought, &PURCHASEDCH}},
        {keys::EXTRAPS_BOUGHT, {&ExtrapsBought, &PURCHASEDEXTRAPS}},
        {keys::ROBO_BOUGHT, {&RoboBought, &PURCHASEDROBOT}},
        {keys::FLASH_BOUGHT, {&FlashBought, &PURCHASEDFLASH}},
        {keys::VERC_BOUGHT, {&VerCBought, &PURCHASEDVER}},
        {keys::NM_BOUGHT, {&NMBought, &PURCHASEDNM}},
        {keys::TRAP_BOUGHT, {&TrapBought, &PURCHASEDTRAP}},
        {keys::EXTRAS_BOUGHT, {&ExtrasBought, &PURCHASEDEX}},
        {keys::GRANDPA_BOUGHT, {&GrandpaBought, &PURCHASEDGR}},
        {keys::CC_BOUGHT, {&CustomCBought, &PURCHASEDCC}}};
    // Checked again on every update, so a purchase shows up without attemptBuy knowing about these
    // objects. Nothing here hides them again.
    for (const auto& [key, objects] : bought)
        if (s.readInt(key) == 1)
            for (const Ref<SceneObject>* o : objects) setShown(*o, true);

    const int grandpa = valueOf(Grandpa);
    // Leaves out the -1 of a missing slider, which would otherwise be stored and shown as a
    // choice.
    if (grandpa >= 0 && grandpa <= 2) {
        showGrandpa(grandpa);
        s.writeInt(keys::Grandpa, grandpa);
    }

    if (CoinAmount) CoinAmount->SetText(coinText(s.readFloat(keys::Coins, keys::CoinsDefault)));

    const int outlines = valueOf(Outlines), preset = valueOf(PresetS), fps = valueOf(FPSLim), fov = valueOf(FOV);
    showLabel(Outine_Text, keys::OutlinesLabels, outlines);
    writeSlider(s, keys::Outlines, Outlines);
    showLabel(Preset_Text, keys::PresetChoosinLabels, preset);
    writeSlider(s, keys::PresetChoosin, PresetS);
    showLabel(FPS_Text, keys::FPSCHOOSERLabels, fps);
    writeSlider(s, keys::FPSCHOOSER, FPSLim);
    showLabel(FOV_Text, keys::FOVLabels, fov);
    writeSlider(s, keys::FOV, FOV);

    // The extra content only exists in the newest house.
    const int version = valueOf(VersionControl);
    if (Extras && (version == 0 || version == 1)) {
        // The toggle is written to the store further down in this same update, so choosing version
        // 0 or 1 also stores the extra content as off. Going back to 2 only unlocks it; the player
        // has to turn it on again.
        Extras->setIsOnWithoutNotify(false);
        Extras->SetInteractable(false);
    } else if (Extras && version == 2) {
        Extras->SetInteractable(true);
    }
    showLabel(Ver_Text, keys::CURVERSIONLabels, version);
    writeSlider(s, keys::CURVERSION, VersionControl);

    writeToggle(s, keys::FlashL, Flash);
    if (Flash) setShown(FlashO, Flash->isOn);
    writeToggle(s, keys::MoreTraps, ExTraps);
    writeToggle(s, keys::RoboDesigns, Robot);

    if (NM) {
        const bool nightmare = NM->isOn;
        RenderSettings::of(scene()).skybox = nightmare ? NMSky : NormalSky;
        const std::shared_ptr<AudioClip>& backdrop = nightmare ? BNM : BNormal;
        // Played only when the clip changes. Without the comparison the backdrop would start
        // afresh on every update and not get past its beginning.
        if (BackyardBG && BackyardBG->clip != backdrop) {
            BackyardBG->clip = backdrop;
            BackyardBG->play();
        }
        s.writeInt(keys::Textures, nightmare ? 1 : 0);
        // B1 and B2 are opposites: one of them is shown and the other hidden at any setting of the
        // toggle.
        setShown(B1, !nightmare);
        setShown(B2, nightmare);
    }

    const int diff = valueOf(Difficulty);
    // Without a slider diff is -1: nothing is stored, and the branch below treats it as an
    // ordinary difficulty.
    if (diff >= 0) {
        showDifficulty(diff);
        s.writeInt(keys::Diff, diff);
    }
    if (diff == 3 || diff == 4) {
        applyDifficultyLock(diff);
    } else {
        // Leaving the two hardest difficulties gives the toggles back but does not restore their
        // earlier values. Moving from 3 to 2 leaves all three on until the player turns them off.
        for (const Ref<Toggle>* t : {&Orvella, &ExtraLocks, &Dark}) unlock(*t);
        if (Orvella) setShown(OrvellaP, Orvella->isOn);
        if (Dark) setFog(Dark->isOn);
        if (ExtraLocks) setShown(ExtremeLock, ExtraLocks->isOn);
    }
    // These follow the lock, so at difficulty 3 or 4 the forced values are stored in the same
    // pass.
    writeToggle(s, keys::Orvella, Orvella);
    writeToggle(s, keys::Dark, Dark);
    writeToggle(s, keys::EL, ExtraLocks);

    showLabel(Ghase_Text, keys::ChaseLabels, valueOf(CustomChase));
    writeSlider(s, keys::Chase, CustomChase);
    const int quality = valueOf(Quality);
    if (quality >= 0) {
        showLabel(Quality_Text, keys::QualityLabels, quality);
        s.writeInt(keys::Quality, quality);
        // Applied at once, so the menu itself shows the chosen quality.
        world().app.qualityLevel = quality;
    }

    writeToggle(s, keys::PoisonTrap, Trap);
    writeToggle(s, keys::Arachno, Spider);
    writeToggle(s, keys::Extras, Extras);
    writeToggle(s, keys::SmoothM, Smooth);
    writeToggle(s, keys::SPE, SP);
    // The SP toggle drives the bloom of the shared profile; start restores the toggle only, and
    // the bloom follows here.
    if (SP && profile_) profile_->bloom.enabled = SP->isOn;
    writeToggle(s, keys::Music, Music);
    if (Music) setShown(MusicG, Music->isOn);
    writeToggle(s, keys::Holiday, Christmas);
    if (Christmas) {
        setShown(HatOrvella, Christmas->isOn);
        setShown(HatGranpa, Christmas->isOn);
    }
    writeToggle(s, keys::V, Vsync);
    if (Vsync) world().app.vSyncCount = Vsync->isOn ? 1 : 0;
    writeToggle(s, keys::Effects, ImageEff);
    if (ImageEff && profile_) profile_->chromaticAberration.enabled = ImageEff->isOn;

    // Needs both the flag and the visible second page. PlayLoad clears the flag, so Escape no
    // longer goes back once loading has begun.
    if (world().input.keyDown("Escape") && SettingsSet && SecondP && SecondP->activeSelf()) OnClickBack();
    // One save covers the writes made in this update, and also the purchases and other button
    // writes made since the last one.
    s.save();
}

void MainMenu::raiseSliderLimits() {
    SettingsStore& s = world().settings();
    // The test for the old maximum makes this happen once: after the change to 4 it fails, and the
    // calls from update do nothing more here. A slider with some other maximum is left alone.
    if (s.readInt(keys::IM_BOUGHT) == 1 && Difficulty && Difficulty->maxValue == 3) {
        setShown(PURCHASEDIM, true);
        Difficulty->maxValue = 4;
    }
    if (s.readInt(keys::SH_BOUGHT) == 1 && Grandpa && Grandpa->maxValue == 1) {
        setShown(PURCHASEDSH, true);
        Grandpa->maxValue = 2;
    }
}

void MainMenu::firstRun() {
    SettingsStore& s = world().settings();
    // Writes a set of defaults a single time. A marker that is not 0 means the set was applied
    // before, and the player's later changes must stay. As the sets have separate markers, a
    // player who already has the first still receives the others.
    auto group = [&](const char* marker, auto values) {
        if (s.readInt(marker) != 0) return;
        s.writeInt(marker, 1);
        for (const keys::IntValue& v : values) s.writeInt(v.key, v.value);
        s.save();
    };
    // Read before the first group runs, which sets this marker to 1 and would make the answer
    // false for everyone.
    const bool newPlayer = s.readInt(keys::NewPlayer) == 0;
    group(keys::NewPlayer, keys::NewPlayerValues);
    // Without a graphics card the high quality of a new player runs at a
    // dozen frames a second: such a machine starts at the lowest instead.
    if (newPlayer && world().app.softwareRenderer) {
        // Written after the new player's values so that none of them can overrule it.
        s.writeInt(keys::Quality, 0);
        s.save();
        log("menu: the renderer draws on the processor; a new player starts at the lowest quality (",
            keys::QualityLabels[0], ")");
    }
    group(keys::NewPlayerVER, keys::NewPlayerVERValues);
    // Handled apart from group because the sensitivity is a float and group writes whole numbers.
    if (s.readInt(keys::NewPlayerSENS) == 0) {
        s.writeFloat(keys::Sensitivity, keys::NewPlayerSENSSensitivity);
        s.writeInt(keys::NewPlayerSENS, 1);
        s.save();
    }
    if (s.readInt(keys::NewPlayerSPE) == 0) {
        for (const keys::IntValue& v : keys::NewPlayerSPEValues) s.writeInt(v.key, v.value);
        s.writeInt(keys::NewPlayerSPE, 1);
        s.save();
    }
    group(keys::NewPlayerVER5, keys::NewPlayerVER5Values);
}

// Extreme and Impossible play with Orvella, the extra locks and the dark.
void MainMenu::applyDifficultyLock(int diff) {
    // Called from start and from update while the difficulty is 3 or 4. Orvella is also written to
    // the store directly, which works even without her toggle; the dark and the extra locks reach
    // it through their toggles in update.
    for (const Ref<Toggle>* t : {&Orvella, &ExtraLocks, &Dark}) lockOn(*t);
    setShown(ExtremeLock, true);
    world().settings().writeInt(keys::Orvella, 1);
    setFog(true);
    setShown(OrvellaP, true);
}

void MainMenu::showDifficulty(int diff) {
    if (diff < 0 || diff > 4) return;
    if (Difficulty) Difficulty->setValueWithoutNotify(float(diff));
    // The label follows what the slider holds after the write, so the two agree even if the slider
    // did not take the value. The passed number is used only when there is no slider.
    showLabel(Diff_Text, keys::DiffLabels, valueOf(Difficulty) >= 0 ? valueOf(Difficulty) : diff);
    const Ref<SceneObject>* boxes[] = {&Box_Diff1, &Box_Diff2, &Box_Diff3, &Box_Diff4, &Box_Diff5};
    // One box is shown and the other four hidden: difficulty 2 shows Box_Diff3.
    for (int i = 0; i < 5; ++i) setShown(*boxes[i], i == diff);
    if (diff == 3 || diff == 4) world().settings().writeInt(keys::Orvella, 1);
}

void MainMenu::showGrandpa(int choice) {
    // Choice 0 hides the parent figure and leaves Came and Shooty as they were; 1 and 2 show one
    // of them and hide the other.
    setShown(GrandpaP, choice != 0);
    if (choice == 1) {
        setShown(Came, true);
        setShown(Shooty, false);
    } else if (choice == 2) {
        setShown(Shooty, true);
        setShown(Came, false);
    }
    showLabel(Grandpa_Text, keys::GrandpaLabels, choice);
}

void MainMenu::setFog(bool on) { RenderSettings::of(scene()).fog = on; }

// The key does double duty: it finds the price and, set to 1, records the purchase. Showing what
// was bought is left to update, and so is the saving.
void MainMenu::attemptBuy(const char* key) {
    SettingsStore& s = world().settings();
    const float coins = s.readFloat(keys::Coins, keys::CoinsDefault);
    const int price = keys::priceOf(key);
    // Having exactly the price is enough: 3 coins buy something for 3 and leave 0. Too few coins
    // change nothing in the store and bring up the notice instead.
    if (coins >= float(price)) {
        s.writeFloat(keys::Coins, coins - float(price));
        s.writeInt(key, 1);
        if (BuySound) BuySound->play();
        return;
    }
    if (SceneObject* text = TextNotEnough.get()) {
        if (auto* timer = text->get<TextManager>()) timer->Add();
        text->setActive(true);
    }
}

void MainMenu::AttemptBuy_NM() { attemptBuy(keys::NM_BOUGHT); }
void MainMenu::AttemptBuy_GR() { attemptBuy(keys::GRANDPA_BOUGHT); }
void MainMenu::AttemptBuy_SH() { attemptBuy(keys::SH_BOUGHT); }
// The bought key takes effect in raiseSliderLimits, which then opens the fifth difficulty.
void MainMenu::AttemptBuy_IM() { attemptBuy(keys::IM_BOUGHT); }
void MainMenu::AttemptBuy_EX() { attemptBuy(keys::EXTRAS_BOUGHT); }
void MainMenu::AttemptBuy_CC() { attemptBuy(keys::CC_BOUGHT); }
void MainMenu::AttemptBuy_CH() { attemptBuy(keys::CH_BOUGHT); }
void MainMenu::AttemptBuy_TRAP() { attemptBuy(keys::TRAP_BOUGHT); }
void MainMenu::AttemptBuy_EXTRAPS() { attemptBuy(keys::EXTRAPS_BOUGHT); }
void MainMenu::AttemptBuy_ROBO() { attemptBuy(keys::ROBO_BOUGHT); }
void MainMenu::AttemptBuy_FLASH() { attemptBuy(keys::FLASH_BOUGHT); }
void MainMenu::AttemptBuy_VERC() { attemptBuy(keys::VERC_BOUGHT); }

void MainMenu::GiveMoney() {
    SettingsStore& s = world().settings();
    // A balance of 1.5 becomes 51.5. Setting the bought key as well makes update show CHBought and
    // PURCHASEDCH.
    s.writeFloat(keys::Coins, s.readFloat(keys::Coins, keys::CoinsDefault) + 50);
    s.writeInt(keys::CH_BOUGHT, 1);
}

void MainMenu::OnClickPlay() {
    // Together with the second page being visible, this lets Escape lead back through OnClickBack.
    SettingsSet = true;
    setShown(FirstP, false);
    setShown(SecondP, true);
    setShown(TipMenu, true);
    setShown(CamHallway, false);
    setShown(CamBackyard, true);
}

void MainMenu::OnClickBack() {
    // The sound is played here because update also calls this for Escape, where no button has been
    // clicked.
    OnClickSound();
    setShown(SecondP, false);
    setShown(TipMenu, false);
    setShown(FirstP, true);
    setShown(CamHallway, true);
    setShown(CamBackyard, false);
    // OnClickPlay does not touch this camera or ArachnoTDis below; they are hidden in case
    // something else showed them while the second page was open.
    setShown(CamBasement, false);
    SettingsSet = false;
    setShown(ArachnoTDis, false);
}

void MainMenu::PlayLoad() {
    SettingsSet = false;
    setShown(LoadingScreen, true);
    // The wait has to be a sequence: the loading screen goes on being drawn while the delay runs.
    startSequence(loadGame());
}

Sequence MainMenu::loadGame() {
    co_await wait(PlayLoadDelay);
    world().loadScene("Scene");
}

void MainMenu::OnClickSound() {
    if (Sounds && SwitchToggle) Sounds->playOneShot(SwitchToggle);
}

void MainMenu::QuitGame() { world().quit(); }

void MainMenu::SetVolume(float volume) {
    // The setting is stored even if there is no audio service. Both start and the registered
    // operation come through here, so the applied and the stored volume stay the same.
    if (auto* audio = world().service<AudioService>()) audio->setMasterVolume(volume);
    if (!VolumeKey.empty()) world().settings().writeFloat(VolumeKey, volume);
}

void MainMenu::reflect(Reflector<MainMenu>& r) {
// The registered name is the member's own spelling, so renaming a member also renames the field
// that outside data must use.
#define ORV_FIELD(name) r.field(#name, &MainMenu::name)
    ORV_FIELD(ExtraLocks); ORV_FIELD(Vsync); ORV_FIELD(NM); ORV_FIELD(Music); ORV_FIELD(Dark); ORV_FIELD(Orvella);
    ORV_FIELD(Spider); ORV_FIELD(Extras); ORV_FIELD(ImageEff); ORV_FIELD(Christmas); ORV_FIELD(Trap);
    ORV_FIELD(ExTraps); ORV_FIELD(Flash); ORV_FIELD(Robot); ORV_FIELD(SP); ORV_FIELD(Smooth);
    ORV_FIELD(FPSLim); ORV_FIELD(VersionControl); ORV_FIELD(Grandpa); ORV_FIELD(Quality); ORV_FIELD(Difficulty);
    ORV_FIELD(CustomChase); ORV_FIELD(FOV); ORV_FIELD(PresetS); ORV_FIELD(Outlines); ORV_FIELD(Volume);
    ORV_FIELD(VolumeKey);
    ORV_FIELD(FPS_Text); ORV_FIELD(Ver_Text); ORV_FIELD(Outine_Text); ORV_FIELD(Grandpa_Text);
    ORV_FIELD(Ghase_Text); ORV_FIELD(Diff_Text); ORV_FIELD(Quality_Text); ORV_FIELD(Preset_Text);
    ORV_FIELD(FOV_Text); ORV_FIELD(CoinAmount);
    ORV_FIELD(OrvellaP); ORV_FIELD(GrandpaP); ORV_FIELD(Came); ORV_FIELD(Shooty); ORV_FIELD(PosOrvellaSpawn);
    ORV_FIELD(HatOrvella); ORV_FIELD(HatGranpa); ORV_FIELD(B1); ORV_FIELD(B2); ORV_FIELD(ExtremeLock);
    ORV_FIELD(Box_Diff1); ORV_FIELD(Box_Diff2); ORV_FIELD(Box_Diff3); ORV_FIELD(Box_Diff4); ORV_FIELD(Box_Diff5);
    ORV_FIELD(MusicG); ORV_FIELD(FlashO); ORV_FIELD(ArachnoTDis); ORV_FIELD(NormalSky); ORV_FIELD(NMSky);
    ORV_FIELD(BackyardBG); ORV_FIELD(BNormal); ORV_FIELD(BNM);
    ORV_FIELD(FirstP); ORV_FIELD(SecondP); ORV_FIELD(TipMenu); ORV_FIELD(CamHallway); ORV_FIELD(CamBasement);
    ORV_FIELD(CamBackyard); ORV_FIELD(Cam); ORV_FIELD(SettingsSet);
    ORV_FIELD(BuySound); ORV_FIELD(TextNotEnough);
    ORV_FIELD(NMBought); ORV_FIELD(GrandpaBought); ORV_FIELD(ExtrasBought); ORV_FIELD(CustomCBought);
    ORV_FIELD(CHBought); ORV_FIELD(TrapBought); ORV_FIELD(VerCBought); ORV_FIELD(FlashBought);
    ORV_FIELD(RoboBought); ORV_FIELD(ExtrapsBought);
    ORV_FIELD(PURCHASEDNM); ORV_FIELD(PURCHASEDCC); ORV_FIELD(PURCHASEDGR); ORV_FIELD(PURCHASEDSH);
    ORV_FIELD(PURCHASEDEX); ORV_FIELD(PURCHASEDIM); ORV_FIELD(PURCHASEDCH); ORV_FIELD(PURCHASEDTRAP);
    ORV_FIELD(PURCHASEDEXTRAPS); ORV_FIELD(PURCHASEDVER); ORV_FIELD(PURCHASEDFLASH); ORV_FIELD(PURCHASEDROBOT);
    ORV_FIELD(EX_Door); ORV_FIELD(EX_Car); ORV_FIELD(EX_Pipe); ORV_FIELD(EX_Robo); ORV_FIELD(EX_Both);
    ORV_FIELD(IM_Both); ORV_FIELD(NoSee); ORV_FIELD(NoWP); ORV_FIELD(NoDie);
    ORV_FIELD(Sounds); ORV_FIELD(SwitchToggle); ORV_FIELD(BlackFade); ORV_FIELD(LoadingScreen);
    ORV_FIELD(baseResolutionWidth); ORV_FIELD(baseResolutionHeight); ORV_FIELD(maxFrameRate); ORV_FIELD(minFrameRate);
#undef ORV_FIELD
    // These names are how buttons and other callers reach the handlers, so a renamed one must be
    // changed at its callers as well.
    r.op("OnClickPlay", &MainMenu::OnClickPlay)
        .op("OnClickBack", &MainMenu::OnClickBack)
        .op("PlayLoad", &MainMenu::PlayLoad)
        .op("OnClickSound", &MainMenu::OnClickSound)
        .op("QuitGame", &MainMenu::QuitGame)
        .op("SetVolume", &MainMenu::SetVolume)
        .op("GiveMoney", &MainMenu::GiveMoney)
        .op("AttemptBuy_NM", &MainMenu::AttemptBuy_NM)
        .op("AttemptBuy_GR", &MainMenu::AttemptBuy_GR)
        .op("AttemptBuy_SH", &MainMenu::AttemptBuy_SH)
        .op("AttemptBuy_IM", &MainMenu::AttemptBuy_IM)
        .op("AttemptBuy_EX", &MainMenu::AttemptBuy_EX)
        .op("AttemptBuy_CC", &MainMenu::AttemptBuy_CC)
        .op("AttemptBuy_CH", &MainMenu::AttemptBuy_CH)
        .op("AttemptBuy_TRAP", &MainMenu::AttemptBuy_TRAP)
        .op("AttemptBuy_EXTRAPS", &MainMenu::AttemptBuy_EXTRAPS)
        .op("AttemptBuy_ROBO", &MainMenu::AttemptBuy_ROBO)
        .op("AttemptBuy_FLASH", &MainMenu::AttemptBuy_FLASH)
        .op("AttemptBuy_VERC", &MainMenu::AttemptBuy_VERC);
}

ORV_COMPONENT(MainMenu);

}  // namespace orv
