/*
 * Steps an enemy through patrol, idling, searching, following noises, chasing and catching the
 * player, with its state spread over bool flags and timers rather than one state value. Each fixed
 * step casts a ray at the player, lets doors, noises, traps, the sauna and blindness change flags
 * and CurrentTarget, then turns those flags into agent speed, destination and clip, and tests for
 * a catch last. Stuns and the blow after a catch run beside this as timed sequences, while IsDying
 * and CaughtPlayer hold the step back. Virtual hooks such as caughtYou, knockOut, ownSteps and
 * standsToShoot let a derived enemy run the same machine with its own outcomes.
 */
#include "enemies/AI_Orvella.h"

#include "atmosphere/BGManager.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyDoorWork.h"
#include "enemies/Eyes_Orvella.h"
#include "enemies/Sauna.h"
#include "enemies/SaunaDeath.h"
#include "engine/anim/Animation.h"
#include "engine/anim/HeadLookAt.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/Furniture.h"
#include "game/Paused.h"
#include "game/PlayerStatus.h"
#include "game/Show.h"
#include "player/CarHide.h"
#include "player/CoffinHide.h"
#include "player/HidingRules.h"
#include "player/FallingHolder.h"
#include "player/ScreenEffects.h"
#include "player/WindowJumping.h"

namespace orv {

namespace {

constexpr const char* armedTrapTag = "BearTrapActivated";
constexpr float lookRate = 15;
constexpr float seenHidingReach = 2.5f;  // she gets at a player she saw hide from this close
// Compared when a search ends, not when the trap is put down: with 4 armed traps another falls
// due, with 5 none does.
constexpr int maxArmedTraps = 5;
constexpr float blindSeconds = 30;
constexpr float saunaDeathSeconds = 13.5f;  // in the steam, on every difficulty
constexpr float heldUpSeconds = 3;  // on her way without getting nearer: she gives way

// Her own colliders stay out of both of her rays, and the house's trigger
// volumes (areas, creaking floors) are no obstacles to them.
LayerMask rayMask() { return defaultRaycastLayers() & ~layers::mask({"OrvellaParent"}); }

// A source left unset is passed over in silence.
void play(const Ref<AudioSource>& source) {
    if (AudioSource* s = source.get()) s->play();
}

}  // namespace

// Run_Anim is half of Run_Speed up to case 3 (8.5 and 4.25), but at case 4 it stays at 5 for a
// speed of 12. A "Diff" outside 0 to 4 leaves the fields at the values they already had.
void AI_Orvella::start() {
    hiding::findPlace(CoffinHide1, scene(), "CoffinHideAttic");
    hiding::findPlace(CoffinHide2, scene(), "CoffinHideBackyard");
    hiding::findPlace(CarHide_, scene(), "CarHide");
    switch (world().settings().readInt("Diff")) {
    case 0: Run_Speed = 2.5f, Run_Anim = 1.25f; break;
    case 1: Run_Speed = 3.8f, Run_Anim = 1.9f; break;
    case 2: Run_Speed = 5, Run_Anim = 2.5f; break;
    case 3: Run_Speed = 8.5f, Run_Anim = 4.25f, DoorDistance = 4.2f; break;
    case 4: Run_Speed = 12, Run_Anim = 5, TimerSaunaMax = 5, DistanceJumpscare = 3.5f; break;
    default: break;
    }
}

void AI_Orvella::fixedUpdate() {
    float dt = time().deltaTime;
    // Cast before the early exits, so PlayerTouchedRay is fresh in each step, even while she is
    // down or has the player.
    playerRay();
    if (!CaughtPlayer) {
        // Everything below is skipped while she is down, timers included: blindness and a trap
        // that is due go on later from where they stood.
        if (IsDying) return;
        workOnDoors(*this, dt);
        // Gathered anew each step, so a trap that lost its tag or was destroyed drops out of the
        // count without any bookkeeping.
        traps.clear();
        for (SceneObject* trap : scene().findAllWithTag(armedTrapTag)) traps.push_back(trap);
        if (BC) BC->target = PlayerHead;
        hearing();
        trapWork(dt);
        // The test for IsChasing matters: ChaseAction zeroes TimerBedCaught, and called in each
        // step it would keep a bed catch from ever falling due.
        if (IsAngry && !PepperedEnemy && !IsChasing) ChaseAction();
        if (FootstepS) FootstepS->mute = footstepsMuted();
        lockedInSauna(dt);
        blindness(dt);
        // Runs before activity and animation, so a shot begun here already stops her and keeps its
        // clip in this same step.
        ownSteps(dt);
        activity(dt);
        animation();
        catchByDistance();
    }
    // Outside the block above, so she turns to the player from the very step of the catch. After
    // that, this and the ray are all that a step does.
    if (CaughtPlayer) LookAtThings(bedPointOrPlayer(), lookRate);
}

// A player who walks into her proximity volume in clear line is noticed even
// from behind; a regular hiding spot keeps this ray from starting a chase.
void AI_Orvella::playerRay() {
    // Cleared first, so that a missing link, a miss or something in the way all read as no clear
    // line.
    PlayerTouchedRay = false;
    SceneObject* player = Player.get();
    SceneObject* aim = RayCheckP.get();
    SceneObject* origin = OpenDoorRay.get();
    if (!player || !aim || !origin) return;
    // RayCheckP only gives the direction: it is turned to the player and its forward is then cast
    // from OpenDoorRay. The two have to sit close together for the ray to run at the player.
    aim->lookAt(player->position());
    auto hit = Physics::raycast(world(), origin->position(), aim->forward(), DistanceRayPL, rayMask(),
                                QueryTriggers::Ignore);
    if (!hit || !hit->object->compareTag("Player")) return;
    // Set ahead of the tests for hiding and blindness, because SensorPlayer needs the clear line
    // in cases where no chase may start, as when she is blind.
    PlayerTouchedRay = true;
    bool hiding = PlayerStatus_ && PlayerStatus_->HidingFromHouseEnemy;
    bool down = EnemyVision && EnemyVision->playerInSpiderCellar();
    if (PlayerClose && !IsBlind && !IsChasing && !hiding && !down) ChaseAction();
}

// A new noise interrupts patrol, idling and searching (never a chase).
void AI_Orvella::hearing() {
    // A noise object stays in the scene until it is destroyed, so this finds the same one again in
    // each step while she is on her way to it.
    SceneObject* noise = scene().findWithTag(NoiseObjectTag);
    if (!noise || noise == &object() || IsChasing || IsAngry || IsDying || PepperedEnemy) return;
    IsFollowingSound = true;
    IsWalking = IsIdle = IsSearching = false;
    ResetCertainTimer();
    NoiseObj = noise;
}

// A trap falls due TimerAfterSearchTrapMax after a finished search and is put
// down TimerMaxTrap later, whatever she does meanwhile.
void AI_Orvella::trapWork(float dt) {
    if (NeedsToBirthTrap) {
        TimerAfterSearchTrap += dt;
        if (TimerAfterSearchTrap >= TimerAfterSearchTrapMax) {
            // The code below runs on in this same step, so the drop timer starts at once. For as
            // long as PlacingTrap is up, a patrolling enemy stands still.
            PlacingTrap = true;
            NeedsToBirthTrap = false;
            TimerAfterSearchTrap = 0;
        }
    } else {
        TimerAfterSearchTrap = 0;
    }
    if (!PlacingTrap) {
        TimerDropTrap = 0;
        return;
    }
    TimerDropTrap += dt;
    if (TimerDropTrap < TimerMaxTrap) return;
    const Template& trap = world().settings().readInt("Textures") == 1 ? BearTrapNM : BearTrap;
    if (SceneObject* at = PointTrap.get(); at && !trap.empty()) scene().instantiate(trap, at->position(), at->rotation());
    // Cleared even if nothing could be laid (no PointTrap, or an empty template), so the attempt
    // is not repeated in each step.
    PlacingTrap = false;
    TimerDropTrap = 0;
}

// Barred in the sauna she rages at the door; in the steam she is knocked out
// after saunaDeathSeconds, and unheated she forces the bar after TimerSaunaMax
// (the door work does it once she faces the door).
void AI_Orvella::lockedInSauna(float dt) {
    if (!barredInSauna()) {
        // Once the bar is off, both counts start over: 10 s in the steam, a release and a second
        // lock-in still take the full 13.5 s.
        TimerInSauna = TimerInDangerSauna = 0;
        return;
    }
    TimerInSauna += dt;
    if (steamedInSauna()) {
        if (!IsChasing) ChaseAction();
        // Counts only steps in the steam but is not cleared when the steam stops while she stays
        // barred in: 8 s, a pause and another 5.5 s make up the 13.5.
        TimerInDangerSauna += dt;
        if (TimerInDangerSauna >= saunaDeathSeconds && EC) {
            knockOut(false);
            return;
        }
    }
    if (TimerInSauna >= TimerSaunaMax && SaunaPoint2) {
        // CurrentTarget is changed along with the destination, because a patrol step later on
        // heads for CurrentTarget and would turn her back to her waypoint.
        CurrentTarget = SaunaPoint2->position();
        setDestination(CurrentTarget);
    }
}

// Virtual because each enemy has a presence flag of its own. Without Sdeath there is no steam.
bool AI_Orvella::steamedInSauna() const { return Sdeath && Sdeath->OrvellaPresence; }

// The bar alone is not enough, she must be inside as well. An unset link reads as not barred.
bool AI_Orvella::barredInSauna() const {
    const Sauna* sauna = Sdeath ? Sdeath->Sauna.get() : nullptr;
    return IsInSauna && sauna && sauna->PutHandle;
}

// Blind, she shows it and the touch sensor catches instead of her eyes.
void AI_Orvella::blindness(float dt) {
    // Both objects follow IsBlind in each step, so code that changes the flag need not show or
    // hide them itself.
    setShown(EyeLock, IsBlind);
    setShown(SensorSprayKill, IsBlind);
    if (!IsBlind) {
        BlindTimer = 0;
        return;
    }
    BlindTimer += dt;
    if (BlindTimer >= blindSeconds) {
        BlindTimer = 0;
        IsBlind = false;
    }
}

// The order of the branches is their rank: chase, idle, search, noise, walk, and at most one runs
// in a step. Apart from the chase, all of them are shut while she is angry.
void AI_Orvella::activity(float dt) {
    giveWayWhenHeldUp();
    if (IsChasing && !CaughtPlayer) {
        chase(dt);
    } else if (IsIdle && !IsAngry && !CaughtPlayer) {
        TimerChoosing += dt;
        crossFade(Idle);
        if (TimerChoosing >= TimerMaxNewNav) {
            TimerChoosing = 0;
            ChooseWaypoint();
        }
    } else if (IsSearching && !IsAngry && !CaughtPlayer) {
        setAgentSpeed(0);
        // She needs time to come to a halt. SearchTimer counts only while she stands, so MaxSearch
        // is time spent searching on the spot, without the braking.
        if (!standingStill()) return;
        TimerNearNoise = 0;
        SearchTimer += dt;
        crossFade(Search);
        if (SearchTimer < MaxSearch) return;
        IsSearching = false;
        SearchTimer = 0;
        if (TrapPregnant && traps.size() < maxArmedTraps) NeedsToBirthTrap = true;
        if (Furni) Furni->CleanUp();
        SpeakEnemy();
        ChooseWaypoint();
    } else if (IsFollowingSound && !IsAngry && !CaughtPlayer && !PepperedEnemy) {
        IsWalking = false;
        // Read again in each step, so a noise that moves is followed. If it is gone, she goes on
        // to the last place it had.
        if (SceneObject* noise = NoiseObj.get()) CurrentTarget = noise->position();
        setDestination(CurrentTarget);
        setAgentSpeed(IsOpeningDoor || SaunaLocked ? 0 : Run_Speed);
        if (distanceToDestination() > DistanceFromNav) {
            // The wait at the noise must be unbroken: one step farther off than DistanceFromNav
            // and it counts from zero again.
            TimerNearNoise = 0;
            return;
        }
        TimerNearNoise += dt;
        if (TimerNearNoise < TimerMaxNoise) return;
        IsSearching = true;
        IsFollowingSound = false;
        if (NoiseObj) {
            // The noise has to go before the search begins. If it were left, hearing would find it
            // in the next step, clear IsSearching and send her back to the same place.
            MurderNoiseObjs();
            TimerNearNoise = 0;
        }
    } else if (!IsFollowingSound && IsWalking && !IsAngry) {
        setAgentSpeed(IsOpeningDoor || PlacingTrap ? 0 : Walk_Speed);
        crossFade(WalkAnim, Walk_Anim);
        // Set before the distance is measured, because that distance runs to the agent's
        // destination and not to CurrentTarget. The other way round, a newly chosen waypoint would
        // be judged by the one she has just reached.
        setDestination(CurrentTarget);
        if (distanceToDestination() <= DistanceFromNav) arrivedAtWaypoint();
    }
}

// Held up on her way (the other enemy on the narrow stair, the robot at its
// foot), she turns to another waypoint, or searches where she got to when she
// was going to a noise: two of them never hold each other up for good.
void AI_Orvella::giveWayWhenHeldUp() {
    if (!Agent || Agent->stalledTime() < heldUpSeconds || IsChasing || IsAngry || CaughtPlayer) return;
    if (IsFollowingSound) {
        IsFollowingSound = false;
        IsSearching = true;
        // The noise she could not get to is destroyed too, else hearing would set her on the same
        // way again in the next step.
        MurderNoiseObjs();
        TimerNearNoise = 0;
    } else if (IsWalking) {
        ChooseWaypoint();
    }
}

// Patrol is a loop of walking and idling: activity now counts up to TimerMaxNewNav and then
// ChooseWaypoint sets her walking again. An override can do something else at chosen waypoints.
void AI_Orvella::arrivedAtWaypoint() {
    IsWalking = false;
    IsIdle = true;
}

// Starts from the player's present position in each step. The music and BC wait for the eyes' own
// IsChasing, so a chase begun by closeness alone does not switch them on here.
void AI_Orvella::chase(float dt) {
    Eyes_Orvella* eyes = EnemyVision.get();
    orv::PlayerStatus* status = PlayerStatus_.get();
    if (ScreenEffects_) ScreenEffects_->NormalSee = true;
    if (Player) CurrentTarget = Player->position();
    if (eyes && eyes->IsChasing) {
        if (MusicBG) MusicBG->OrvellaHunting = true;
        if (BC) BC->setEnabled(true);
    }
    IsWalking = IsIdle = IsFollowingSound = false;
    // While the player is under things she heads for the stored PlayerPos, though CurrentTarget
    // still holds the player's live position.
    setDestination(status && status->HidingUnderThings ? PlayerPos : CurrentTarget);

    bool spotted = eyes && eyes->PlayerSpotted;
    bool standing = standingStill();
    if (eyes && UnSeenPlayer && !IsAngry && !spotted && standing && !IsOpeningDoor) eyes->TimerStopVision = 100;
    if (spotted || IsAngry) {
        bool inBed = status && (status->InBed1 || status->InBed2 || status->InBed3);
        bool near = Player && glm::distance(object().position(), Player->position()) <= seenHidingReach;
        // Hiding ends only if she stands within 2.5 units of the player and has spotted them or is
        // angry. In a moving car the player is left where they are.
        if (standing && near && status) {
            // Pulled out of a coffin or the standing car, the player is in the open and the chase goes on.
            if (status->InCoffinAttic && CoffinHide1) CoffinHide1->GetOutM();
            else if (status->InCoffinBackyard && CoffinHide2) CoffinHide2->GetOutM();
            else if (status->InCar && CarHide_ && !CarHide_->carMoving()) CarHide_->GetOutM();
            else if (inBed) {
                // The count keeps its value while she is out of reach, and is cleared further down
                // once she neither spots the player nor is angry. At the limit it waits if the
                // ally already has the player.
                TimerBedCaught += dt;
                if (TimerBedCaught >= MaxBedCaughtTimer && !(Ally && Ally->CaughtPlayer)) bedCatch();
            }
        }
    } else {
        TimerBedCaught = 0;
    }
    setAgentSpeed(IsOpeningDoor || SaunaLocked || standsToShoot() ? 0 : Run_Speed);
    // Noises are cleared in each step of a chase, so none made meanwhile is left to draw her off
    // when it ends.
    MurderNoiseObjs();
    TimerNearNoise = 0;
}

// Chooses the clip by whether she really moves, not by the flags alone. It runs after activity, so
// a walking enemy held at a door ends the step in Idle, whatever clip was asked for earlier.
void AI_Orvella::animation() {
    if (PepperedEnemy) return;  // the pepper reaction plays its own clip
    if (standsToShoot() && IsChasing && !CaughtPlayer) {
        LookAtThings(Player.get(), lookRate);  // aiming: no walk, no idle
        return;
    }
    if (!standingStill()) {
        if (IsWalking && !PlacingTrap) crossFade(WalkAnim, Walk_Anim);
        else if (IsFollowingSound || IsSearching || IsChasing) crossFade(WalkAnim, Run_Anim);
        return;
    }
    // fixedUpdate does not call this after a catch, but a bed catch can happen in activity in this
    // very step. Without this line its clip would at once be faded to Idle.
    if (CaughtPlayer) return;
    if (!IsChasing) {
        bool busy = IsIdle || IsWalking || IsOpeningDoor || IsFollowingSound;
        crossFade(IsSearching && !IsInSauna && !busy ? Search : Idle);
        if (barredInSauna()) LookAtThings(SaunaPoint.get(), lookRate);
        return;
    }
    crossFade(Idle);
    bool steamed = steamedInSauna();
    // At a door, or in the steam, she does not turn to the player. If she is barred in, she faces
    // SaunaPoint instead.
    if (!IsOpeningDoor && !steamed) LookAtThings(bedPointOrPlayer(), lookRate);
    else if (barredInSauna()) LookAtThings(SaunaPoint.get(), lookRate);
}

void AI_Orvella::catchByDistance() {
    // A bed catch earlier in the step has cleared IsChasing, which keeps a second catch from
    // following here.
    if (!IsChasing || standsToShoot() || !Player || !EnemyVision || !EnemyVision->Seeing) return;
    if (glm::distance(object().position(), Player->position()) > DistanceJumpscare) return;
    if (playerCatchable()) jumpscareCatch();
}

// What forbids a catch on the player's side, and the ally's catch.
bool AI_Orvella::playerCatchable() const {
    if (Ally && Ally->CaughtPlayer) return false;
    if (PlayerStatus_ && PlayerStatus_->HidingUnderThings) return false;
    if (WJ && WJ->IsJumping) return false;
    const FallingHolder* fall = Player ? Player->get<FallingHolder>() : nullptr;
    return !(fall && (fall->isLanding || fall->isFalling));
}

// The catch by touch: it asks for neither a chase nor sight, so it works while she is blind, but
// the last ray must have reached the player. During the pepper stun it does nothing.
void AI_Orvella::SensorPlayer() {
    if (CaughtPlayer || PepperedEnemy || IsDying || !PlayerTouchedRay) return;
    if (playerCatchable()) jumpscareCatch();
}

void AI_Orvella::jumpscareCatch() {
    setShown(Pause, false);
    setAgentSpeed(0);
    if (Agent) Agent->setEnabled(false);
    // Raised before the ally is stopped and the sequence starts: from here playerCatchable refuses
    // the ally a catch of its own, and her own steps shrink to the ray and the turn.
    CaughtPlayer = true;
    caughtYou();
    MurderNoiseObjs();
    chaseEffects(false);
    play(JumpscareHit);
    if (world().settings().readInt("Textures") == 1) play(JumpscareHitNM);
    if (Ally && Ally->object().activeInHierarchy()) Ally->StopAI();
    crossFade(JumpscarePlayer);
    startSequence(SmackTimer());
}

// The blow falls 0.65 s into the jumpscare, its sound and KnockDeath together.
Sequence AI_Orvella::SmackTimer() {
    co_await wait(0.65);
    play(HitSound);
    if (PlayerStatus_) PlayerStatus_->KnockDeath();
    co_await wait(0.3);
}

void AI_Orvella::bedCatch() {
    setShown(Pause, false);
    TimerBedCaught = 0;
    // Cleared so that catchByDistance, still to come in this step, does not add a jumpscare to the
    // bed catch.
    IsChasing = false;
    if (EnemyVision) EnemyVision->setEnabled(false);
    setAgentSpeed(0);
    if (Agent) Agent->baseOffset = 0;
    chaseEffects(false);
    caughtYouBed();
    play(JumpscareBed);
    // Cut to directly with play, where crossFade would blend it in.
    if (Anim && UnderBed) Anim->play(UnderBed->name);
    CaughtPlayer = true;
    // An ally out of the house (off, or asleep) has nothing to stop.
    if (Ally && Ally->object().activeInHierarchy()) Ally->StopAI();
}

// A hook, as is the one for the bed, so that each enemy reports its own catch.
void AI_Orvella::caughtYou() {
    if (PlayerStatus_) PlayerStatus_->OrvellaCaughtYou();
}

void AI_Orvella::caughtYouBed() {
    if (PlayerStatus_) PlayerStatus_->OrvellaCaughtYouBed();
}

// Clears the other activities and their timers but sets no target, since chase takes the player's
// position in each step. The eyes' IsChasing is left alone.
void AI_Orvella::ChaseAction() {
    IsIdle = IsWalking = IsFollowingSound = IsSearching = false;
    IsChasing = true;
    ResetCertainTimer();
}

// Ends in a search on the spot: with her own position as target she stands, searches for MaxSearch
// and goes back to patrol. Noises are destroyed first, as hearing would break off that search.
void AI_Orvella::StopChase() {
    MurderNoiseObjs();
    TimerNearNoise = 0;
    if (EnemyVision) EnemyVision->IsChasing = false;
    IsFollowingSound = IsChasing = false;
    chaseEffects(false);
    IsSearching = true;
    CurrentTarget = object().position();
}

void AI_Orvella::ChooseWaypoint() {
    int count = int(Waypoints.size());
    // Two is the least that works: with a single waypoint the loop below could never draw a number
    // other than the current one.
    if (count < 2) {
        log("AI_Orvella: fewer than two waypoints on ", object().name());
        return;
    }
    int next;
    // Draws again until the number differs, so she never picks the waypoint she is at: with four
    // of them and 2 as the current one, the result is 0, 1 or 3.
    do next = world().random.range(0, count);
    while (next == CurrentWaypoint);
    WaypointNumb = CurrentWaypoint = next;
    if (SceneObject* waypoint = Waypoints[size_t(next)].get()) CurrentTarget = waypoint->position();
    IsSearching = false;
    IsWalking = true;
    IsIdle = false;
}

void AI_Orvella::SpeakEnemy() {
    if (!OrvellaVoiceSource || VoiceLinesEnemy.empty()) return;
    OrvellaVoiceSource->playOneShot(VoiceLinesEnemy[size_t(world().random.range(0, int(VoiceLinesEnemy.size())))]);
}

void AI_Orvella::LookAtThings(const SceneObject* ThatThing, float RotateSpeed) {
    if (!ThatThing) return;
    vec3 to = ThatThing->position() - object().position();
    to.y = 0;
    // Straight above or below her nothing is left once the height is dropped, and a zero vector
    // cannot be normalized.
    if (glm::dot(to, to) < 1e-8f) return;
    quat target = math::lookRotation(glm::normalize(to));
    // Covers a share of the angle that is left, so the turn slows towards its end: at rate 15 and
    // a step of 0.02 s the share is 0.3.
    object().setRotation(math::slerp(object().rotation(), target, time().deltaTime * RotateSpeed));
}

// Takes all noises, not just the one she went to, since hearing would pick up any that was left.
// Her own object is spared in case it carries the tag.
void AI_Orvella::MurderNoiseObjs() {
    for (SceneObject* noise : scene().findAllWithTag(NoiseObjectTag))
        if (noise != &object()) scene().destroy(noise);
}

// TimerNearNoise must stay out of this list: hearing calls this in each step while a noise lies
// there, and her wait at the noise would never reach TimerMaxNoise.
void AI_Orvella::ResetCertainTimer() { TimerBedCaught = TimerChoosing = SearchTimer = 0; }

// What every stop has in common: no noise, no chase, no search, and she
// heads nowhere.
void AI_Orvella::commonStop() {
    MurderNoiseObjs();
    TimerNearNoise = 0;
    IsChasing = IsSearching = false;
    chaseEffects(false);
    CurrentTarget = object().position();
    // Lets a derived enemy drop an action of its own, such as a shot under way.
    interrupted();
}

void AI_Orvella::StopAI() {
    commonStop();
    if (Agent) Agent->setEnabled(false);
    crossFade(Idle);
    if (EnemyVision) EnemyVision->setEnabled(false);
    IsDying = false;
    // Used here as an off switch, even if it was the ally who caught the player: it reduces
    // fixedUpdate to the ray and the turn towards the player.
    CaughtPlayer = true;
}

// Undoes StopAI: agent and eyes come back, and both flags that hold up fixedUpdate are cleared. It
// sets no activity, so she goes on with whichever flag is still up.
void AI_Orvella::ResetAIDecision() {
    MurderNoiseObjs();
    if (Agent) Agent->setEnabled(true);
    TimerNearNoise = 0;
    crossFade(Idle);
    if (EnemyVision) EnemyVision->setEnabled(true);
    IsDying = CaughtPlayer = false;
}

// Unlike the other stuns this leaves IsDying down, so fixedUpdate goes on and her blindness shows
// at once. With all activity flags cleared she stays put, and PepperedEnemy keeps hearing and
// animation from changing that.
void AI_Orvella::PepperHit() {
    PepperedEnemy = IsBlind = true;
    MurderNoiseObjs();
    TimerBedCaught = TimerNearNoise = TimerChoosing = SearchTimer = 0;
    chaseEffects(false);
    IsChasing = IsSearching = IsWalking = IsIdle = false;
    if (Eyes_Orvella* eyes = EnemyVision.get()) {
        eyes->IsChasing = false;
        eyes->TimerStopVision = 0;
    }
    setAgentSpeed(0);  // the agent stays enabled: she stands where she is
    CurrentTarget = object().position();
    BlindTimer = 0;
    IsDying = false;
    interrupted();
    crossFade(Pepper);
    startSequence(PepperedTimer());
}

// The stun ends in patrol, unless a catch or a knock-out came first.
Sequence AI_Orvella::PepperedTimer() {
    co_await wait(2.5);
    const orv::PlayerStatus* status = PlayerStatus_.get();
    if ((status && (status->Killed || status->IsJumpscared)) || IsDying) co_return;
    MurderNoiseObjs();
    ChooseWaypoint();
    IsFollowingSound = PepperedEnemy = IsSearching = false;
    // Cleared a second time, because blindness has been counting during the stun. The 30 s thus
    // start at its end, and a hit blinds her for about 32.5 s in all.
    BlindTimer = 0;
}

void AI_Orvella::stun(const std::shared_ptr<AnimationClip>& clip) {
    commonStop();
    if (Agent) Agent->setEnabled(false);
    // Makes fixedUpdate return before animation, which would otherwise fade the stun clip to Idle.
    IsDying = true;
    crossFade(clip);
}

// Works in two stages: stun stops her at once, and knockOut follows from the sequence, 1.7 s later
// for a dart and 2.5 s for freezing.
void AI_Orvella::ShootDart() {
    stun(Tranquilized);
    startSequence(DartProcess());
}

Sequence AI_Orvella::DartProcess() {
    co_await wait(1.7);
    knockOut(false);
}

void AI_Orvella::FrozenEnemy() {
    stun(Frozen);
    startSequence(FreezeProcess());
}

Sequence AI_Orvella::FreezeProcess() {
    co_await wait(2.5);
    knockOut(true);
}

void AI_Orvella::knockOut(bool frozen) {
    if (!EC) return;
    if (frozen) EC->OrvellaFrozeDeath();
    else EC->OrvellaDeath();
}

// Plays no clip and starts no sequence. IsDying stays up, so her steps are held until something
// like ResetAIDecision clears it.
void AI_Orvella::DeadDisable() {
    commonStop();
    if (EnemyVision) EnemyVision->IsChasing = false;
    if (Agent) Agent->setEnabled(false);
    PepperedEnemy = false;
    IsDying = true;
}

// Stay rather than enter: if one of several player colliders leaves and clears the flag, another
// still inside sets it again.
void AI_Orvella::onTriggerStay(Collider& other) {
    if (other.object().compareTag("Player")) PlayerClose = true;
}

void AI_Orvella::onTriggerExit(Collider& other) {
    if (other.object().compareTag("Player")) PlayerClose = false;
}

// No agent, or one switched off, counts as standing. The limit is for the squared speed, so 1e-10
// means 0.00001 units per second.
bool AI_Orvella::standingStill() const {
    if (!Agent || !Agent->isActiveAndEnabled()) return true;
    vec3 v = Agent->velocity();
    return glm::dot(v, v) < 1e-10f;
}

// She never moves in a step in which she works on a door.
void AI_Orvella::setAgentSpeed(float speed) {
    if (Agent) Agent->speed = IsOpeningDoor ? 0 : speed;
}

// Asks for a new path only when the target has moved: she sets her
// destination every step, and a long path takes the agent several steps to
// find, which a new request would start over.
void AI_Orvella::setDestination(vec3 target) {
    NavMeshAgent* agent = Agent.get();
    if (!agent || !agent->isActiveAndEnabled()) return;
    vec3 d = target - requestedTarget_;
    // Compared with the last target the agent accepted, not with that of the last step, so slow
    // drift adds up. The limit is squared: 0.08 units (0.0064) keeps the path, 0.12 (0.0144) asks
    // for a new one.
    if ((agent->hasPath() || agent->pathPending()) && glm::dot(d, d) < 0.01f) return;
    if (agent->setDestination(target)) requestedTarget_ = target;
}

// A straight line, not the length of the path. Without an agent it is 0, which callers take as
// having arrived.
float AI_Orvella::distanceToDestination() const {
    return Agent ? glm::distance(object().position(), Agent->destination()) : 0;
}

void AI_Orvella::crossFade(const std::shared_ptr<AnimationClip>& clip, float speed) {
    Animation* anim = Anim.get();
    if (!anim || !clip) return;
    // Set on each call, because one clip serves at several speeds: WalkAnim plays at Walk_Anim on
    // patrol and at Run_Anim in a chase.
    if (AnimationState* state = anim->state(clip->name)) state->speed = speed;
    anim->crossFade(clip->name);
}

// The chase music, the chase screen effect and her head turning to the player.
void AI_Orvella::chaseEffects(bool on) {
    if (MusicBG) MusicBG->OrvellaHunting = on;
    if (ScreenEffects_) ScreenEffects_->NormalSee = on;
    if (BC) BC->setEnabled(on);
}

// The bed point for the bed the player lies in, else the player.
const SceneObject* AI_Orvella::bedPointOrPlayer() const {
    if (const orv::PlayerStatus* status = PlayerStatus_.get()) {
        // A bed point left unset gives null and not the player, and LookAtThings then leaves her
        // turned as she is.
        if (status->InBed1) return BedCam1.get();
        if (status->InBed2) return BedCam2.get();
        if (status->InBed3) return BedCam3.get();
    }
    return Player.get();
}

// The string is the name a field is registered under and can differ from the member, as
// "PlayerStatus" does for PlayerStatus_. Running state is registered along with the tuning values,
// but requestedTarget_ is not.
void AI_Orvella::reflect(Reflector<AI_Orvella>& r) {
    using A = AI_Orvella;
    r.field("Ally", &A::Ally).field("Anim", &A::Anim);
    r.field("Idle", &A::Idle).field("WalkAnim", &A::WalkAnim).field("Search", &A::Search);
    r.field("JumpscarePlayer", &A::JumpscarePlayer).field("UnderBed", &A::UnderBed);
    r.field("Tranquilized", &A::Tranquilized).field("Pepper", &A::Pepper).field("Frozen", &A::Frozen);
    r.field("JumpscareHit", &A::JumpscareHit).field("JumpscareHitNM", &A::JumpscareHitNM);
    r.field("JumpscareBed", &A::JumpscareBed).field("HitSound", &A::HitSound);
    r.field("OrvellaVoiceSource", &A::OrvellaVoiceSource).field("VoiceLinesEnemy", &A::VoiceLinesEnemy);
    r.field("FootstepS", &A::FootstepS).field("Agent", &A::Agent).field("Waypoints", &A::Waypoints);
    r.field("Player", &A::Player).field("PlayerHead", &A::PlayerHead).field("BC", &A::BC);
    r.field("PlayerStatus", &A::PlayerStatus_).field("WJ", &A::WJ).field("Furni", &A::Furni).field("EnemyVision", &A::EnemyVision);
    r.field("SaunaPoint", &A::SaunaPoint).field("SaunaPoint2", &A::SaunaPoint2);
    r.field("Sdeath", &A::Sdeath);
    r.field("EyeLock", &A::EyeLock).field("SensorSprayKill", &A::SensorSprayKill);
    r.field("OpenDoorRay", &A::OpenDoorRay).field("RayCheckP", &A::RayCheckP);
    r.field("MusicBG", &A::MusicBG).field("ScreenEffects", &A::ScreenEffects_);
    r.field("BearTrap", &A::BearTrap).field("BearTrapNM", &A::BearTrapNM).field("PointTrap", &A::PointTrap);
    r.field("BedCam1", &A::BedCam1).field("BedCam2", &A::BedCam2).field("BedCam3", &A::BedCam3);
    r.field("CoffinHide1", &A::CoffinHide1).field("CoffinHide2", &A::CoffinHide2).field("CarHide_", &A::CarHide_);
    r.field("EC", &A::EC).field("Pause", &A::Pause);

    r.field("Walk_Speed", &A::Walk_Speed).field("Run_Speed", &A::Run_Speed);
    r.field("Walk_Anim", &A::Walk_Anim).field("Run_Anim", &A::Run_Anim);
    r.field("DistanceJumpscare", &A::DistanceJumpscare).field("DistanceFromNav", &A::DistanceFromNav);
    r.field("TimerMaxNewNav", &A::TimerMaxNewNav).field("MaxSearch", &A::MaxSearch);
    r.field("TimerMaxNoise", &A::TimerMaxNoise).field("DoorDistance", &A::DoorDistance);
    r.field("TimerMaxDoor", &A::TimerMaxDoor).field("DistanceRayPL", &A::DistanceRayPL);
    r.field("MaxBedCaughtTimer", &A::MaxBedCaughtTimer).field("TimerSaunaMax", &A::TimerSaunaMax);
    r.field("TimerMaxTrap", &A::TimerMaxTrap).field("TimerAfterSearchTrapMax", &A::TimerAfterSearchTrapMax);
    r.field("NoiseObjectTag", &A::NoiseObjectTag).field("TrapPregnant", &A::TrapPregnant);

    r.field("IsIdle", &A::IsIdle).field("IsWalking", &A::IsWalking).field("IsFollowingSound", &A::IsFollowingSound);
    r.field("IsSearching", &A::IsSearching).field("IsChasing", &A::IsChasing).field("IsAngry", &A::IsAngry);
    r.field("CaughtPlayer", &A::CaughtPlayer).field("IsDying", &A::IsDying);
    r.field("PepperedEnemy", &A::PepperedEnemy).field("IsBlind", &A::IsBlind).field("BlindTimer", &A::BlindTimer);
    r.field("IsOpeningDoor", &A::IsOpeningDoor).field("TimerDoorOpening", &A::TimerDoorOpening);
    r.field("LockedDoorAttempts", &A::LockedDoorAttempts).field("CanOpenClosets", &A::CanOpenClosets);
    r.field("UnSeenPlayer", &A::UnSeenPlayer).field("PlayerPos", &A::PlayerPos);
    r.field("PlayerClose", &A::PlayerClose).field("PlayerTouchedRay", &A::PlayerTouchedRay);
    r.field("CurrentTarget", &A::CurrentTarget);
    r.field("CurrentWaypoint", &A::CurrentWaypoint).field("WaypointNumb", &A::WaypointNumb);
    r.field("NoiseObj", &A::NoiseObj).field("TimerNearNoise", &A::TimerNearNoise);
    r.field("TimerChoosing", &A::TimerChoosing).field("SearchTimer", &A::SearchTimer);
    r.field("TimerBedCaught", &A::TimerBedCaught);
    r.field("NeedsToBirthTrap", &A::NeedsToBirthTrap).field("TimerAfterSearchTrap", &A::TimerAfterSearchTrap);
    r.field("PlacingTrap", &A::PlacingTrap).field("TimerDropTrap", &A::TimerDropTrap).field("traps", &A::traps);
    r.field("IsInSauna", &A::IsInSauna).field("SaunaLocked", &A::SaunaLocked);
    r.field("TimerInSauna", &A::TimerInSauna).field("TimerInDangerSauna", &A::TimerInDangerSauna);

    r.op("ChaseAction", &A::ChaseAction).op("StopChase", &A::StopChase).op("ChooseWaypoint", &A::ChooseWaypoint);
    r.op("SpeakEnemy", &A::SpeakEnemy).op("MurderNoiseObjs", &A::MurderNoiseObjs);
    r.op("ResetCertainTimer", &A::ResetCertainTimer).op("SensorPlayer", &A::SensorPlayer);
    r.op("StopAI", &A::StopAI).op("ResetAIDecision", &A::ResetAIDecision);
    r.op("PepperHit", &A::PepperHit).op("ShootDart", &A::ShootDart).op("FrozenEnemy", &A::FrozenEnemy);
    r.op("DeadDisable", &A::DeadDisable);
}
ORV_COMPONENT(AI_Orvella);

}  // namespace orv
