/*
 * Runs the game as one timed sequence per day and prepares the house around it. start() fills
 * empty references, records the player's standing pose, launches the sequence and applies the
 * saved options. From day 2 on, DayTimer first clears what the previous day left; it then shows
 * the caption, plays the wake-up and hands over to freePlayer, which swaps the bed rig for the
 * playable body and spawns the enemies. StartNew advances CurrentDay and launches the sequence
 * again, or ends the game. dayUnderway_ spans each run and turns away a second start, while
 * BeganDay tells update() which way to fade the captions.
 */
#include "game/Days.h"

#include <array>
#include <vector>

#include "atmosphere/BGManager.h"
#include "enemies/AI_Orvella.h"
#include "enemies/EnemyController.h"
#include "enemies/HE_Spawn.h"
#include "enemies/SaunaDeath.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "escapes/Exit_SC.h"
#include "game/Furniture.h"
#include "game/Gameovers.h"
#include "game/Paused.h"
#include "game/SettingsKeys.h"
#include "game/Show.h"
#include "interaction/AnimatedStuff.h"
#include "interaction/PickRay.h"
#include "player/CrouchHolder.h"
#include "player/FallingHolder.h"
#include "player/MobileFPS.h"
#include "player/ScreenEffects.h"
#include "traps/RayRemoveTraps.h"

namespace orv {

namespace {

using Group = Ref<SceneObject> Days::*;
enum class Fog { Keep, Near, VeryNear };

// The difficulty groups switched for one value of "Diff".
struct DifficultyRow {
    // A group named in neither list keeps the state the scene gave it. The on list is applied
    // before the off list, so a group in both would end up hidden.
    std::vector<Group> on, off;
    Fog fog = Fog::Keep;
};

// Extra locks with the newer house versions (the three lock groups, the codes
// and the batteries are switched on first).
const std::array<DifficultyRow, 5>& extraLockRows() {
    // The position in the array is the Diff value, so the row order must not change. With Diff 0
    // the locks, codes and batteries stay on and only the Normal, Extreme and Impossible features
    // go off.
    static const std::array<DifficultyRow, 5> rows = {{
        {{}, {&Days::NormalFeature, &Days::ExtremeFeature, &Days::ImpossibleFeature}},
        {{&Days::Codes}, {&Days::ExtremeFeature, &Days::ImpossibleFeature}},
        {{&Days::Codes, &Days::Batteries}, {&Days::EasyFeature, &Days::ExtremeFeature, &Days::ImpossibleFeature}},
        {{&Days::ExtremeFeature}, {&Days::NormalFeature, &Days::EasyFeature, &Days::ImpossibleFeature}, Fog::Near},
        {{&Days::ExtremeFeature, &Days::ImpossibleFeature}, {&Days::NormalFeature, &Days::EasyFeature}, Fog::VeryNear},
    }};
    return rows;
}

// The newer house versions without extra locks.
const std::array<DifficultyRow, 5>& standardRows() {
    // These rows switch the locks themselves: ExtremeLock and HardLock are off at 0 and 1,
    // HardLock comes on at 2 and ExtremeLock at 3. NormalLock is named only in row 0, so the other
    // rows leave it as the scene has it.
    static const std::array<DifficultyRow, 5> rows = {{
        {{},
         {&Days::NormalLock, &Days::NormalFeature, &Days::ExtremeFeature, &Days::ImpossibleFeature, &Days::ExtremeLock,
          &Days::HardLock}},
        {{&Days::Codes}, {&Days::ExtremeFeature, &Days::ImpossibleFeature, &Days::ExtremeLock, &Days::HardLock}},
        {{&Days::HardLock, &Days::Codes, &Days::Batteries},
         {&Days::EasyFeature, &Days::ExtremeFeature, &Days::ImpossibleFeature, &Days::ExtremeLock}},
        {{&Days::ExtremeFeature, &Days::ExtremeLock, &Days::HardLock, &Days::Codes, &Days::Batteries},
         {&Days::NoiseTRN, &Days::EasyFeature, &Days::NormalFeature, &Days::ImpossibleFeature},
         Fog::Near},
        {{&Days::ExtremeFeature, &Days::ImpossibleFeature, &Days::Codes, &Days::Batteries, &Days::ExtremeLock,
          &Days::HardLock},
         {&Days::NoiseTRN, &Days::EasyFeature, &Days::NormalFeature},
         Fog::VeryNear},
    }};
    return rows;
}

void setFog(RenderSettings& rs, Fog fog) {
    if (fog == Fog::Keep) return;
    rs.fog = true;
    // Something 10 units away lies inside the Near band of 5 to 13.5, but past the VeryNear end of
    // 7.4.
    rs.fogStartDistance = fog == Fog::Near ? 5.0f : 2.1f;
    rs.fogEndDistance = fog == Fog::Near ? 13.5f : 7.4f;
}

// The day cycle knows each openable of the house by its holder, which carries
// the moving leaf (with its AnimatedStuff) among its children. Any other
// openable is closed through its reflected AttemptClose.
void attemptClose(SceneObject& o) {
    if (AnimatedStuff* openable = o.getInChildren<AnimatedStuff>(true)) {
        openable->AttemptClose();
        return;
    }
    // Only the first component offering the operation is called; an object with none is left as it
    // is, without an error.
    for (auto& c : o.components())
        if (const OperationInfo* op = c->type().operation("AttemptClose")) {
            callOperation(*c, *op, nullptr, nullptr);
            return;
        }
}

const char* bedClipOf(int day) {
    switch (day) {
        case 2:
        case 3: return "PlayerInBed2";
        case 4:
        case 5: return "PlayerInBed3";
        default: return "PlayerInBed";
    }
}

}  // namespace

void Days::start() {
    // References set in the scene win. The lookups fill only the empty ones and may still find
    // nothing, which is why later uses test for null.
    if (!EC) EC = findEnemyController(scene());
    if (!Furni) Furni = scene().findComponent<Furniture>();
    if (!Exit_SC_) Exit_SC_ = scene().findComponent<Exit_SC>(true);
    if (SceneObject* ray = RemoveRay ? nullptr : scene().findIncludingInactive("RemoveBearRay"))
        RemoveRay = ray->get<RayRemoveTraps>();
    // The pose has to be read before anything moves the player, because standPlayerUp writes these
    // values back on each new day. Positions and rotations are local to their parents, so they
    // hold wherever the body stands.
    if (GroundC) standing_.groundCheck = GroundC->localPosition();
    if (ShakeCam) {
        standing_.cameraHolder = ShakeCam->localPosition();
        standing_.cameraHolderRotation = ShakeCam->localRotation();
    }
    if (CamN) {
        standing_.camera = CamN->localPosition();
        standing_.cameraRotation = CamN->localRotation();
    }
    if (auto* cc = Player ? Player->get<CharacterController>() : nullptr) {
        standing_.center = cc->center;
        standing_.height = cc->height;
    }
    // DayTimer opens with a wait, so the options below are in place before it shows a caption or
    // spawns an enemy.
    StartDays();
    applyArachnophobia();
    applyDifficulty();
    applyLook();
    applyFlashlight();
}

void Days::update() {
    // At a rate of 2 per second the fade takes half a second either way. DayTimer keeps BeganDay
    // set for a wait of 2, which leaves the caption at full alpha for about 1.5 of it.
    ValueFade = math::clamp01(ValueFade + (BeganDay ? 2.0f : -2.0f) * time().deltaTime);
    for (const Ref<Graphic>* caption :
         {&Text_Day1, &Text_Day2, &Text_Day3, &Text_Day4, &Text_Day5, &Text_Day5Final, &Text_Day6})
        if (Graphic* g = caption->get()) g->color = vec4(1, 1, 1, ValueFade);
}

void Days::StartDays() {
    // The flag goes up before the sequence starts, and DayTimer lowers it at both of its ends. An
    // exit added there without lowering it would block StartNew and every later day.
    if (dayUnderway_) return;
    dayUnderway_ = true;
    startSequence(DayTimer());
}

// The waits add up to 2 + 3 + 2 + 10.5 = 17.5 before the player is free. From day 2 on the reset
// comes after the first wait, so a StartNew call finishes its own clean-up before it.
Sequence Days::DayTimer() {
    co_await wait(2);
    world().app.cursorVisible = false;
    // Day 0 becomes day 1 with no reset, since no day has been played yet. The cast test below
    // accepts whole numbers only: 2.5 casts to 2, differs, and ends the sequence at the early
    // exit.
    if (CurrentDay == 0) {
        CurrentDay = 1;
    } else if (CurrentDay >= 2 && CurrentDay <= 6 && CurrentDay == float(int(CurrentDay))) {
        if (CurrentDay == 4) {
            setShown(BedBlood, true);
            setShown(Day4Blood, true);
        }
        newDayReset();
    } else if (CurrentDay != 1) {
        dayUnderway_ = false;
        co_return;
    }
    const int day = int(CurrentDay);
    co_await wait(3);

    // The caption.
    if (AudioHold && DayTextPopup) AudioHold->playOneShot(DayTextPopup);
    if (Graphic* caption = captionOf(day)) caption->object().setActive(true);
    BeganDay = true;
    co_await wait(2);

    // The wake-up.
    if (day == 1) setShown(NMStuff2, false);
    BeganDay = false;
    setShown(BedNoise, true);
    setShown(IGSource, true);
    if (PlayerBedAnim) PlayerBedAnim->crossFade(bedClipOf(day));
    if (BlackScreen) BlackScreen->crossFadeAlpha(0, 2.5f, false);
    co_await wait(10.5);

    // The flag falls only after the enemies are spawned, so a StartNew call made during freePlayer
    // is ignored.
    freePlayer(day);
    dayUnderway_ = false;
}

SceneObject* Days::bedRig() const {
    Animation* anim = PlayerBedAnim.get();
    return anim ? anim->object().parent() : nullptr;
}

Graphic* Days::captionOf(int day) const {
    switch (day) {
        case 1: return Text_Day1.get();
        case 2: return Text_Day2.get();
        case 3: return Text_Day3.get();
        case 4: return Text_Day4.get();
        case 5: return ExtraDay ? Text_Day5.get() : Text_Day5Final.get();
        case 6: return Text_Day6.get();
        default: return nullptr;
    }
}

void Days::freePlayer(int day) {
    setShown(OutSource, true);
    // ExtraDay may have changed since the caption came up, and captionOf would then name the other
    // text, so day 5 hides both.
    if (day == 5) {
        setShown(Text_Day5, false);
        setShown(Text_Day5Final, false);
    } else if (Graphic* caption = captionOf(day)) {
        caption->object().setActive(false);
    }
    if (SceneObject* rig = bedRig()) rig->setActive(false);
    setShown(BedNoise, false);
    setShown(Player, true);
    setShown(UIElements, true);
    setShown(PauseManager, true);
    if (day >= 2) setShown(Texts, true);

    // Cleared before the spawn, so neither enemy starts the day still marked as having caught the
    // player.
    DisableCaught();
    if (day == 2 && RayPick) RayPick->ShowMessage("I need to leave this house");
    spawnEnemies(day);
    if (world().settings().readInt(keys::FlashL) == 1) setShown(FlashActiv, true);
}

// Orvella always takes part from Extreme on; Grandpa comes every day he is on,
// with his shotgun in hand for "Grandpa" 2.
void Days::spawnEnemies(int day) {
    SettingsStore& s = world().settings();
    EnemyController* ec = EC.get();
    if (day == 1) {
        const int diff = s.readInt(keys::Diff);
        if (diff == 3 || diff == 4 || s.readInt(keys::Orvella) == 1) {
            // Saving the option matters for later days, which look at it alone: with Diff 3 and
            // Orvella 0, day 1 writes 1, and from day 2 on the other branch reads that 1 and
            // spawns her.
            s.writeInt(keys::Orvella, 1);
            if (ec) ec->SpawnOrvella();
        }
    } else if (s.readInt(keys::Orvella) == 1 && ec) {
        ec->SpawnOrvella();
    }
    spawnGrandpa();
}

void Days::spawnGrandpa() {
    EnemyController* ec = EC.get();
    const int grandpa = world().settings().readInt(keys::Grandpa);
    if (!ec || (grandpa != 1 && grandpa != 2)) return;
    if (grandpa == 2) setShown(ec->ShotgunGrandpa, true);
    ec->SpawnGrandpa();
}

// Both enemies are looked up for the same AI_Orvella component, so Grandpa's catch flag is cleared
// through that type too. A missing controller, enemy or component is passed over.
void Days::DisableCaught() {
    SceneObject* orvella = EC ? EC->Orvella.get() : nullptr;
    if (auto* ai = orvella ? orvella->get<AI_Orvella>() : nullptr) ai->CaughtPlayer = false;
    SceneObject* grandpa = EC ? EC->Grandpa.get() : nullptr;
    if (auto* ai = grandpa ? grandpa->get<AI_Orvella>() : nullptr) ai->CaughtPlayer = false;
}

// Runs between the first wait and the caption. UIElements goes off here and comes back in
// freePlayer; the bed rig comes on last, after the player's body has been put back, ready for the
// wake-up clip.
void Days::newDayReset() {
    if (ObstacleSauna) ObstacleSauna->carving = false;
    setShown(BCam1, false);
    setShown(BCam2, false);
    setShown(BCam3, false);
    setShown(UIElements, false);

    EnemyController* ec = EC.get();
    if (ec) {
        if (HE_Spawn* floor = ec->SpawnCheck.get()) floor->EnterF2();  // the player wakes upstairs
        ec->OrvellaKilled = false;
        if (SaunaDeath* sauna = ec->SDeath.get()) sauna->OrvellaPresence = sauna->GrandpaPresence = false;
    }

    KillRagdolls();
    if (ec) setShown(ec->OrvellaGoneText, false);
    DoorsClose();
    if (Furni) Furni->CleanUp();
    NoiseObjectsKilled();
    if (RayRemoveTraps* remover = RemoveRay.get()) remover->Trapped = false;  // its trap went with the others
    CamFOVReset();
    if (ScreenEffects* effects = ScreenEffects_.get()) {
        effects->Hurt = false;
        effects->Blood = 0;
    }
    if (ec) ec->EnemyRearrange();
    if (Exit_SC_) Exit_SC_->StopNewDay();  // the player wakes far from the spider cellar

    if (BGManager* music = BGManager_.get()) {
        music->InHouse = true;
        music->InOutside = music->InAttic = music->InCellar = false;
        setShown(music->HouseMusic, true);
    }

    standPlayerUp();
    if (ScreenEffects_) setShown(ScreenEffects_->BloodScreenHit, false);
    if (SceneObject* rig = bedRig()) rig->setActive(true);
}

void Days::standPlayerUp() {
    if (GroundC) GroundC->setLocalPosition(standing_.groundCheck);
    if (ShakeCam) {
        ShakeCam->setLocalPosition(standing_.cameraHolder);
        ShakeCam->setLocalRotation(standing_.cameraHolderRotation);  // a catch turned it to the killer
    }
    if (CamN) {
        CamN->setLocalPosition(standing_.camera);
        CamN->setLocalRotation(standing_.cameraRotation);
    }
    SceneObject* player = Player.get();
    if (!player) return;
    if (SceneObject* back = PositionPlayerBack.get()) player->setPositionAndRotation(back->position(), back->rotation());
    // Capsule size and crouch flags belong together: with the height restored but IsCrouched left
    // set in either component, the player would count as crouched while standing.
    if (auto* cc = player->get<CharacterController>()) {
        cc->center = standing_.center;
        cc->height = standing_.height;
    }
    if (auto* crouch = player->get<CrouchHolder>()) {
        crouch->IsCrouched = false;
        crouch->isCrouching = false;
        crouch->Starter = true;
        crouch->Disabled = false;
    }
    if (auto* fps = player->get<MobileFPS>()) {
        fps->InWeb = false;
        fps->ResetRotation();
        fps->isAllowedToMove = true;
        fps->IsCrouched = false;
        fps->AbleToMove = true;
    }
}

// Every death sequence ends here, and two may run at once (a bed capture
// does not count as a death, so an ordinary death can follow it): the call
// that comes while the next day is being set up, or after the game is
// over, changes nothing.
void Days::StartNew() {
    // The guard comes before the increment, so two deaths in one night advance CurrentDay once: on
    // day 3 the first call makes it 4, and a second one during the set-up of day 4 returns here.
    if (dayUnderway_ || gameIsOver_) return;
    // lastDay() is read at this moment: a death on day 5 ends the game without the extra day and
    // leads to day 6 with it.
    if (CurrentDay == lastDay()) {
        gameOver();
    } else {
        CurrentDay += 1;
        StartDays();
    }
    // Both outcomes share the code from here on. It runs at once, ahead of the reset that DayTimer
    // makes after its wait.
    SceneObject* player = Player.get();
    if (auto* fall = player ? player->get<FallingHolder>() : nullptr) {
        fall->FallDurationHold = 1;
        fall->DeathFall = false;
    }
    if (EC && EC->PutDownMom) EC->CrawlFaster();  // her body was put down: by morning she has crawled off
    if (SceneObject* cam = CamN.get())
        if (auto* camera = cam->get<Camera>()) camera->useOcclusionCulling = true;
    if (auto* fps = player ? player->get<MobileFPS>() : nullptr)
        if (fps->movementJoystick) fps->movementJoystick->ResetJoystick();
}

// A scene without the game-over scenes goes straight back to the menu. The
// pause layer a death brought back goes away, no pausing a cut scene; a pause
// pressed in this very frame is undone with it.
void Days::gameOver() {
    gameIsOver_ = true;
    if (Paused* pause = PauseManager ? PauseManager->get<Paused>() : nullptr) pause->ResumeGame();
    setShown(PauseManager, false);
    if (Gameovers* gameOver = scene().findComponent<Gameovers>(true)) gameOver->GameOverCall();
    else world().loadScene("Menu");
}

void Days::DoorsClose() {
// Expands once per name in the list and skips empty references. The same list makes the class's
// fields and their reflection, so an openable added there is covered in all three places.
#define ORV_DAYS_CLOSE(name) \
    if (SceneObject* o = name.get()) attemptClose(*o);
    ORV_DAYS_OPENABLES(ORV_DAYS_CLOSE)
#undef ORV_DAYS_CLOSE
}

void Days::NoiseObjectsKilled() {
    for (const char* tag : {"noiseobject", "noiseobiect", "BearTrapActivated"})
        for (SceneObject* o : scene().findAllWithTag(tag)) scene().destroy(o);
}

void Days::KillRagdolls() {
    // Removes one match per call, unlike the shotguns below, which all go by their tag. The names
    // are lookup keys, the spelling Granpa included, and must match those of the objects.
    auto destroyFirst = [this](const char* name) {
        if (SceneObject* o = scene().find(name)) scene().destroy(o);
    };
    destroyFirst("OrvellaFreezeDoll(Clone)");
    destroyFirst("GrandpaFreezeDoll(Clone)");
    for (SceneObject* o : scene().findAllWithTag("Shotgun2")) scene().destroy(o);
    destroyFirst("OrvellaRagdoll(Clone)");
    destroyFirst("GranpaRagdoll(Clone)");
    // The player's fallen body too: the morning's reset comes a moment before
    // it removes itself, and its camera must not outlast the night.
    destroyFirst("P_R_D(Clone)");
}

void Days::CamFOVReset() {
    SceneObject* cam = CamN.get();
    Camera* camera = cam ? cam->get<Camera>() : nullptr;
    const int option = world().settings().readInt(keys::FOV);
    // Options run from 0 to 7; a stored value outside them leaves the current field of view alone.
    if (camera && option >= 0 && option <= 7) camera->fieldOfView = keys::fieldOfViewDegrees(option);
}

namespace {

// A spider's figure is its body's renderer with the legs under it: all go.
void hideFigure(SkinnedMeshRenderer* body) {
    if (!body) return;
    body->setEnabled(false);
    // The search also returns deeper descendants, but the parent test picks only direct children
    // of the body, so renderers further down keep their state. Only drawing stops; no object is
    // deactivated.
    for (MeshRenderer* part : body->object().getAllInChildren<MeshRenderer>(true))
        if (part->object().parent() == &body->object()) part->setEnabled(false);
}

}  // namespace

// The spiders come in templates of their own: what the scene left unnamed is
// found by their objects' names.
void Days::findSpiders() {
    Scene& s = scene();
    auto inside = [&s](const char* root, const char* path) {
        SceneObject* r = s.findIncludingInactive(root);
        return r ? r->findChild(path) : nullptr;
    };
    auto body = [&](const char* root) {
        SceneObject* o = inside(root, "Model/Body");
        return o ? o->get<SkinnedMeshRenderer>() : nullptr;
    };
    if (!SpiderMomSpray) SpiderMomSpray = inside("MomSpider", "Model/Spray");
    if (!SpiderAtticSpray) SpiderAtticSpray = inside("SpiderAtticParent", "Model/Spray");
    if (!SpiderMomSMR) SpiderMomSMR = body("MomSpider");
    if (!SpiderAtticSMR) SpiderAtticSMR = body("SpiderAtticParent");
    if (!SpiderWall_) SpiderWall_ = s.findIncludingInactive("WallSpider");
}

void Days::applyArachnophobia() {
    if (world().settings().readInt(keys::Arachno) != 1) return;
    findSpiders();
    // Webs and the wall spider are switched off whole, while the attic spider and MomSpider lose
    // only their renderers and show a spray in their place, so their objects are not deactivated.
    setShown(SpiderWebs, false);
    setShown(SpiderWall_, false);
    hideFigure(SpiderAtticSMR.get());
    hideFigure(SpiderMomSMR.get());
    setShown(SpiderMomSpray, true);
    setShown(SpiderAtticSpray, true);
}

void Days::applyDifficulty() {
    SettingsStore& s = world().settings();
    const int diff = s.readInt(keys::Diff);
    const int version = s.readInt(keys::CURVERSION);
    RenderSettings& rs = RenderSettings::of(scene());
    auto apply = [&](const std::vector<Group>& on, const std::vector<Group>& off) {
        for (Group g : on) setShown(this->*g, true);
        for (Group g : off) setShown(this->*g, false);
    };

    // Version 0 ignores the extra locks option and takes the next branch. Here the locks come on
    // first and the row follows; no row of this table turns a lock back off.
    if (s.readInt(keys::EL) == 1 && version != 0) {
        apply({&Days::ExtremeLock, &Days::HardLock, &Days::NormalLock, &Days::Codes, &Days::Batteries}, {});
        if (diff >= 0 && diff <= 4) {
            const DifficultyRow& row = extraLockRows()[diff];
            apply(row.on, row.off);
            setFog(rs, row.fog);
        }
    } else if (version == 0) {
        apply({&Days::Codes}, {&Days::ExtremeFeature, &Days::ImpossibleFeature, &Days::ExtremeLock, &Days::HardLock});
        setFog(rs, diff == 3 ? Fog::Near : diff == 4 ? Fog::VeryNear : Fog::Keep);
    } else if (diff >= 0 && diff <= 4) {
        const DifficultyRow& row = standardRows()[diff];
        apply(row.on, row.off);
        setFog(rs, row.fog);
    }

    // For Diff 0 to 2 the branches above ask for Keep, so this block settles the fog: Near with
    // Dark at 1, otherwise off. It also covers Diff values outside 0 to 4, which match no row.
    if (diff != 3 && diff != 4) {
        if (s.readInt(keys::Dark) == 1) setFog(rs, Fog::Near);
        else rs.fog = false;
    }
}

void Days::applyLook() {
    SettingsStore& s = world().settings();
    const int diff = s.readInt(keys::Diff);
    const int chase = s.readInt(keys::Chase);
    // The sky is dropped in just the cases where applyDifficulty turns the fog on, Diff 3 or 4 or
    // Dark at 1, so the two conditions have to change together.
    const bool noSky = diff == 3 || diff == 4 || s.readInt(keys::Dark) == 1;
    RenderSettings& rs = RenderSettings::of(scene());
    auto huntClip = [&](std::shared_ptr<AudioClip> clip) {
        if (HuntSource) HuntSource->clip = std::move(clip);
    };

    if (s.readInt(keys::Textures) == 1) {
        if (IGSource) {
            IGSource->clip = BGNM;
            IGSource->play();
        }
        if (PepperEffect) PepperEffect->startColor = vec4(1, 0, 0, 1);
        // Chase 0 and 1 share one clip in this look, while the other look gives 1 its own clip and
        // pitch. Values outside 0 to 3 keep the clip the scene set.
        if (chase == 0 || chase == 1) huntClip(HuntDefaultNM);
        else if (chase == 2) huntClip(HuntAlt2NM);
        else if (chase == 3) huntClip(HuntAlt3NM);
        if (SeeEnemy) SeeEnemy->clip = SeeNM;
        if (OutSource) {
            OutSource->clip = OutNM;
            // Stays off with its new clip until freePlayer switches it on at the end of the
            // wake-up.
            OutSource->object().setActive(false);
        }
        rs.skybox = noSky ? nullptr : NM;
        setShown(NMStuff, true);
        setShown(OldWater, false);
    } else {
        if (chase == 0) {
            huntClip(HuntDefault);
        } else if (chase == 1) {
            huntClip(HuntClassic);
            if (HuntSource) HuntSource->pitch = 1.1f;
        } else if (chase == 2) {
            huntClip(HuntAlt2);
        } else if (chase == 3) {
            huntClip(HuntAlt3);
        }
        rs.skybox = noSky ? nullptr : Normal;
    }
}

// Drops the baked light and sets the ambient to black, which leaves the scene to its real-time
// lights; freePlayer shows FlashActiv under the same option. With lightmaps already off nothing
// changes, ambient included.
void Days::applyFlashlight() {
    RenderSettings& rs = RenderSettings::of(scene());
    // The engine bakes one lightmap set, on or off.
    if (world().settings().readInt(keys::FlashL) != 1 || !rs.lightmapsEnabled) return;
    log("HOW MANY ", 1, " Lightmap ERASED");
    rs.lightmapsEnabled = false;
    rs.ambientMode = "flat";
    rs.ambientLight = vec4(0, 0, 0, 1);
    rs.defaultReflectionMode = "custom";
}

// The strings are lookup names, in the way attemptClose finds AttemptClose by its text, so
// renaming one breaks whatever asks for the old name. The standing pose and the two guard flags
// are not listed.
void Days::reflect(Reflector<Days>& r) {
    r.field("CurrentDay", &Days::CurrentDay)
        .field("ExtraDay", &Days::ExtraDay)
        .field("BeganDay", &Days::BeganDay)
        .field("ValueFade", &Days::ValueFade)
        .field("Text_Day1", &Days::Text_Day1)
        .field("Text_Day2", &Days::Text_Day2)
        .field("Text_Day3", &Days::Text_Day3)
        .field("Text_Day4", &Days::Text_Day4)
        .field("Text_Day5", &Days::Text_Day5)
        .field("Text_Day5Final", &Days::Text_Day5Final)
        .field("Text_Day6", &Days::Text_Day6)
        .field("AudioHold", &Days::AudioHold)
        .field("DayTextPopup", &Days::DayTextPopup)
        .field("BlackScreen", &Days::BlackScreen)
        .field("PlayerBedAnim", &Days::PlayerBedAnim)
        .field("BedNoise", &Days::BedNoise)
        .field("Player", &Days::Player)
        .field("CamN", &Days::CamN)
        .field("ShakeCam", &Days::ShakeCam)
        .field("GroundC", &Days::GroundC)
        .field("PositionPlayerBack", &Days::PositionPlayerBack)
        .field("UIElements", &Days::UIElements)
        .field("PauseManager", &Days::PauseManager)
        .field("Texts", &Days::Texts)
        .field("RayPick", &Days::RayPick)
        .field("Day4Blood", &Days::Day4Blood)
        .field("BedBlood", &Days::BedBlood)
        .field("NMStuff2", &Days::NMStuff2)
        .field("FlashActiv", &Days::FlashActiv)
        .field("HuntSource", &Days::HuntSource)
        .field("SeeEnemy", &Days::SeeEnemy)
        .field("IGSource", &Days::IGSource)
        .field("OutSource", &Days::OutSource)
        .field("HuntClassic", &Days::HuntClassic)
        .field("HuntDefault", &Days::HuntDefault)
        .field("HuntDefaultNM", &Days::HuntDefaultNM)
        .field("HuntAlt2", &Days::HuntAlt2)
        .field("HuntAlt3", &Days::HuntAlt3)
        .field("HuntAlt2NM", &Days::HuntAlt2NM)
        .field("HuntAlt3NM", &Days::HuntAlt3NM)
        .field("OutNM", &Days::OutNM)
        .field("SeeNM", &Days::SeeNM)
        .field("BGNM", &Days::BGNM)
        .field("PepperEffect", &Days::PepperEffect)
        .field("SpiderAtticSpray", &Days::SpiderAtticSpray)
        .field("SpiderMomSpray", &Days::SpiderMomSpray)
        .field("SpiderWall_", &Days::SpiderWall_)
        .field("SpiderWebs", &Days::SpiderWebs)
        .field("SpiderAtticSMR", &Days::SpiderAtticSMR)
        .field("SpiderMomSMR", &Days::SpiderMomSMR)
        .field("Codes", &Days::Codes)
        .field("Batteries", &Days::Batteries)
        .field("NormalLock", &Days::NormalLock)
        .field("ExtremeLock", &Days::ExtremeLock)
        .field("HardLock", &Days::HardLock)
        .field("EasyFeature", &Days::EasyFeature)
        .field("NormalFeature", &Days::NormalFeature)
        .field("ExtremeFeature", &Days::ExtremeFeature)
        .field("ImpossibleFeature", &Days::ImpossibleFeature)
        .field("NoiseTRN", &Days::NoiseTRN)
        .field("NMStuff", &Days::NMStuff)
        .field("OldWater", &Days::OldWater)
        .field("Normal", &Days::Normal)
        .field("NM", &Days::NM)
        .field("BGManager_", &Days::BGManager_)
        .field("ScreenEffects_", &Days::ScreenEffects_)
        .field("EC", &Days::EC)
        .field("Furni", &Days::Furni)
        .field("Exit_SC_", &Days::Exit_SC_)
        .field("ObstacleSauna", &Days::ObstacleSauna)
        .field("BCam1", &Days::BCam1)
        .field("BCam2", &Days::BCam2)
        .field("BCam3", &Days::BCam3)
        .field("RemoveRay", &Days::RemoveRay);
#define ORV_DAYS_REFLECT(name) r.field(#name, &Days::name);
    ORV_DAYS_OPENABLES(ORV_DAYS_REFLECT)
#undef ORV_DAYS_REFLECT
    r.op("StartDays", &Days::StartDays)
        .op("StartNew", &Days::StartNew)
        .op("DoorsClose", &Days::DoorsClose)
        .op("NoiseObjectsKilled", &Days::NoiseObjectsKilled)
        .op("KillRagdolls", &Days::KillRagdolls)
        .op("CamFOVReset", &Days::CamFOVReset)
        .op("DisableCaught", &Days::DisableCaught);
}

ORV_COMPONENT(Days);

}  // namespace orv
