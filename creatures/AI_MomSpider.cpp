/*
 * Drives the mom spider as a state machine kept in boolean flags. Each update first checks whether
 * the player can be chased or caught, then refreshes her texture and the web countdown, and lastly
 * runs the one state branch whose flag ranks highest. The branches move her through setSpeed,
 * setDestination and crossFade, while the trigger callbacks feed PlayerClose to the catch check.
 * Stuns and meals are timed by sequences, which clear their own flag and then hand her on to
 * patrol, a chase or a catch.
 */
#include "creatures/AI_MomSpider.h"

#include "atmosphere/BGManager.h"
#include "creatures/Eyes_MomSpider.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "escapes/Enter_SC.h"
#include "game/PlayerStatus.h"
#include "game/Show.h"
#include "player/Collaborators.h"
#include "player/ScreenEffects.h"

namespace orv {

namespace {

// Multiplied by the frame time to give the share of the remaining turn made in one frame: at 60
// frames a second, 15 / 60 = 0.25.
constexpr float turnRate = 15;
constexpr float runToPointSpeed = 20;
constexpr float runToPointAnim = 2.5f;
constexpr float walkAnim = 0.7f;
constexpr float eatAnim = 0.7f;
constexpr double eatSeconds = 19;

void play(const Ref<AudioSource>& source) {
    if (AudioSource* s = source.get()) s->play();
}

void stop(const Ref<SceneObject>& holder) {
    if (AudioSource* s = holder ? holder->get<AudioSource>() : nullptr) s->stop();
}

}  // namespace

// References already set are kept; only empty ones are looked up. A "Diff" outside 0 to 4 leaves
// the run speed and animation rate at the values the fields already hold.
void AI_MomSpider::start() {
    if (!SC) SC = scene().findComponent<Enter_SC>(true);
    if (!TH) TH = collab::holderOf(scene(), "TeddyHunt");
    if (Agent) Agent->setEnabled(true);
    switch (world().settings().readInt("Diff")) {
    case 0: Run_Speed = 3.4f, Run_Anim = 1.35f; break;
    case 1: Run_Speed = 4.8f, Run_Anim = 1.6f; break;
    case 2: Run_Speed = 5.5f, Run_Anim = 1.83f; break;
    case 3: Run_Speed = 8.5f, Run_Anim = 2.83f; break;
    case 4: Run_Speed = 11, Run_Anim = 3.4f, CapableOfWebs = true; break;
    default: break;
    }
    // With the chosen point empty, CurrentTarget keeps its value and she runs there instead.
    const Ref<SceneObject>& run = world().random.range(0, 2) == 0 ? Run1 : Run2;
    if (run) CurrentTarget = run->position();
    RunningToPoint = true;
}

void AI_MomSpider::update() {
    float dt = time().deltaTime;
    // Runs before the head target is picked and before stateStep, so a chase or catch begun here
    // already shapes the rest of this frame.
    catching();
    texture();
    webs(dt);
    if (BC) BC->target = IsEating ? PlayerHeadHand : PlayerHead;
    stateStep(dt);
}

// Without an SC this is false, which also keeps catching() from doing anything.
bool AI_MomSpider::playerInCellar() const { return SC && SC->Entered_SC; }
bool AI_MomSpider::playerHidden() const { return PlayerStatus_ && PlayerStatus_->HidingFromMom; }
bool AI_MomSpider::screamSeeActive() const {
    return Eyes && Eyes->ScreamSee && Eyes->ScreamSee->activeSelf();
}

// Next to a player in the caves she chases them, and eats them once she sees them.
void AI_MomSpider::catching() {
    // A catch takes at least two frames: the first starts the chase, and a later one eats the
    // player if her eyes see them by then.
    if (!PlayerClose || IsHit || IsEating || !playerInCellar() || playerHidden()) return;
    if (!IsChasing) ChaseAction();
    else if (Eyes && Eyes->Seeing) MomCaughtPlayer();
}

void AI_MomSpider::texture() {
    if (!Mom) return;
    // Only a value equal to true counts; any other leaves her in the normal texture.
    bool angry = collab::read(TH.get(), "TeddyHunt", "AlreadyHunted") == Json(true);
    int textures = world().settings().readInt("Textures");
    const std::shared_ptr<Texture>& normal = textures == 1 ? MomNormalNM : MomNormal;
    const std::shared_ptr<Texture>& furious = textures == 1 ? MomAngryNM : MomAngry;
    const std::shared_ptr<Texture>& wanted = angry ? furious : normal;
    if (wanted) Mom->mainTexture = wanted;
}

// Three webs after a chase she gave up: 2.5, 7 and 13 seconds later.
void AI_MomSpider::webs(float dt) {
    // Both counters are held at zero while no webs are due, so each countdown starts from nothing.
    if (!WebPregnant) {
        TimerAddWeb = TimerMaxWeb = 0;
        return;
    }
    TimerAddWeb += dt;
    // TimerMaxWeb counts the webs laid so far, and the else-if chain lays at most one a frame. If
    // a long frame takes the timer from 2 to 8, the first web comes now and the second on the next
    // frame.
    if (TimerAddWeb >= 2.5f && TimerMaxWeb == 0) {
        layWeb();
        TimerMaxWeb = 1;
    } else if (TimerAddWeb >= 7 && TimerMaxWeb == 1) {
        layWeb();
        TimerMaxWeb = 2;
    } else if (TimerAddWeb >= 13 && TimerMaxWeb == 2) {
        layWeb();
        TimerAddWeb = TimerMaxWeb = 0;
        WebPregnant = false;
    }
}

void AI_MomSpider::layWeb() {
    SceneObject* at = WebSpawnP.get();
    // webs() counts this web as laid even when nothing could be spawned.
    if (!at || Web.empty()) return;
    // A web is known by its name: the player's web detector and the removal ray look for it.
    if (SceneObject* web = scene().instantiate(Web, at->position(), at->rotation())) web->setName("WebTrap");
}

void AI_MomSpider::stateStep(float dt) {
    // The order of the branches is the priority, since flags can overlap: IsChasing stays set
    // under IsEating, and IsAngry survives a stun.
    if (IsHit) {
        if (BC) BC->setEnabled(false);
        setSpeed(0);
        TimerChoosing = 0;
        if (ScreenEffects_) ScreenEffects_->NormalSee = false;
    } else if (IsEating) {
        if (PlayerHeadHand && LookAtP) PlayerHeadHand->lookAt(LookAtP->position());
    } else if (IsAngry) {
        // Called every frame, so an angry spider whose chase was stopped takes it up again here.
        ChaseAction();
        if (!IsChasing) return;
        if (BC) BC->setEnabled(true);
        if (screamSeeActive() && BG) BG->MomHunting = playerInCellar();
        chaseStep(dt);
        // Unlike the plain chase below, this follows the player even while they hide.
        if (Player) setDestination(Player->position());
    } else if (IsChasing) {
        if (screamSeeActive()) {
            if (BC) BC->setEnabled(true);
            if (BG) BG->MomHunting = playerInCellar();
        }
        chaseStep(dt);
        // While the player hides no new target is sent, so the agent is left with the last one it
        // accepted.
        if (!playerHidden() && Player) setDestination(Player->position());
    } else if (IsIdle) {
        // ChooseWaypoint ends the idle state by setting IsWalking, provided there are two
        // waypoints to choose from.
        TimerChoosing += dt;
        crossFade("Idle");
        if (TimerChoosing >= TimerMaxNewNav) {
            TimerChoosing = 0;
            ChooseWaypoint();
        }
    } else if (RunningToPoint) {
        setSpeed(runToPointSpeed);
        if (Anim) {
            if (AnimationState* s = Anim->state("WalkAnim")) s->speed = runToPointAnim;
            Anim->play("WalkAnim");
        }
        setDestination(CurrentTarget);
        // Arrival leads to idling, so she waits TimerMaxNewNav seconds before her first waypoint.
        if (glm::distance(object().position(), CurrentTarget) <= DistanceFromNav) {
            IsIdle = true;
            RunningToPoint = false;
        }
    } else if (IsWalking) {
        setSpeed(Walk_Speed);
        crossFade("WalkAnim", walkAnim);
        setDestination(CurrentTarget);
        if (glm::distance(object().position(), CurrentTarget) <= DistanceFromNav) {
            IsWalking = false;
            IsIdle = true;
        }
    }
}

void AI_MomSpider::chaseStep(float dt) {
    setSpeed(Run_Speed);
    TimerChoosing = 0;
    if (ScreenEffects_) ScreenEffects_->NormalSee = true;
    vec3 v = Agent && Agent->isActiveAndEnabled() ? Agent->velocity() : vec3(0);
    // Compares squared speed: 1e-10 means 0.00001 units a second. A missing or disabled agent
    // counts as standing still.
    if (glm::dot(v, v) >= 1e-10f) {
        crossFade("WalkAnim", Run_Anim);
        return;
    }
    crossFade("Idle");
    if (screamSeeActive() || playerHidden() || !Player) return;
    vec3 to = Player->position() - object().position();
    // Dropping the height keeps her upright when the player stands higher or lower.
    to.y = 0;
    // Normalizing a zero vector gives no usable direction, so she doesn't turn when the player is
    // straight above or below her.
    if (glm::dot(to, to) < 1e-8f) return;
    object().setRotation(math::slerp(object().rotation(), math::lookRotation(glm::normalize(to)), dt * turnRate));
}

void AI_MomSpider::ChaseAction() {
    // A stun or a meal can't be broken off by a chase; StunTimer clears IsHit before it calls
    // this.
    if (IsHit || IsEating) return;
    IsIdle = IsWalking = RunningToPoint = false;
    IsChasing = true;
    if (Player) setDestination(Player->position());
}

void AI_MomSpider::StopChase() {
    if (IsEating) return;
    backToPatrol();
    // If webs are already due the countdown simply runs on, as the timer is not reset here.
    if (CapableOfWebs) WebPregnant = true;
}

// What ends a chase: the effects off, her vision calm, back on her rounds.
void AI_MomSpider::backToPatrol() {
    IsChasing = false;
    if (BC) BC->setEnabled(false);
    if (ScreenEffects_) ScreenEffects_->NormalSee = false;
    setChaseMusic(false);
    if (Eyes_MomSpider* eyes = Eyes.get()) {
        eyes->IsChasing = false;
        setShown(eyes->ScreamSee, false);
    }
    ChooseWaypoint();
    // Set again because ChooseWaypoint returns early with fewer than two waypoints; she then walks
    // to the CurrentTarget she already had.
    IsWalking = true;
    IsIdle = RunningToPoint = false;
}

void AI_MomSpider::setChaseMusic(bool on) {
    if (BG) BG->MomHunting = on;
}

void AI_MomSpider::ChooseWaypoint() {
    int count = int(Waypoints.size());
    // The loop below redraws until it gets an index other than the current one. With a single
    // waypoint at index 0 and CurrentWaypoint 0 it would never end.
    if (count < 2) {
        log("AI_MomSpider: fewer than two waypoints on ", object().name());
        return;
    }
    int next;
    do next = world().random.range(0, count);
    while (next == CurrentWaypoint);
    WaypointNumb = CurrentWaypoint = next;
    // An empty entry still becomes the current waypoint, but the old target position stays.
    if (SceneObject* waypoint = Waypoints[size_t(next)].get()) CurrentTarget = waypoint->position();
    IsWalking = true;
    IsIdle = false;
}

void AI_MomSpider::AddNewNav() {
    // Appended without a check for duplicates, so repeated calls make this point more likely to be
    // drawn.
    if (NewNav) Waypoints.push_back(NewNav);
}

// Does not check IsEating itself; catching() and StunTimer do so before calling. A second call
// during a meal would start a second EatTimer.
void AI_MomSpider::MomCaughtPlayer() {
    if (BC) BC->setEnabled(true);
    if (BG) {
        setShown(BG->HouseMusic, false);
        setChaseMusic(false);
        setShown(BG->CellarMusic, false);
    }
    if (Anim) {
        if (AnimationState* s = Anim->state("EatPlayer")) s->speed = eatAnim;
        Anim->crossFade("EatPlayer");
    }
    if (Eyes) stop(Eyes->ScreamSee);
    if (PlayerStatus_) PlayerStatus_->MomDeath();
    play(MomEat);
    IsEating = true;
    if (SC) setShown(SC->MomMesh, true);
    // onTriggerStay sets this again as long as the player's collider is still in her volume.
    PlayerClose = false;
    startSequence(EatTimer());
}

Sequence AI_MomSpider::EatTimer() {
    co_await wait(eatSeconds);
    IsEating = false;
    if (PlayerStatus_) setShown(PlayerStatus_->MomPlayer, false);
    if (BG) setShown(BG->CellarMusic, true);
    // Goes straight to patrol rather than through StopChase, so a meal does not set off webs.
    backToPatrol();
}

void AI_MomSpider::HitMom() {
    // Besides sparing the meal, this keeps stopAllSequences below from ending EatTimer, which is
    // what clears IsEating.
    if (IsEating) return;
    IsChasing = IsWalking = IsIdle = RunningToPoint = false;
    IsHit = true;
    if (Eyes) stop(Eyes->ScreamSee);
    play(HitScream);
    crossFade("Stunned");
    // Drops the StunTimer of an earlier hit, so a second hit starts the full stun again instead of
    // being cut short by the first timer.
    stopAllSequences();
    startSequence(StunTimer());
}

Sequence AI_MomSpider::StunTimer() {
    // The wait matches the clip because HitMom plays it at crossFade's default speed of 1. With no
    // Anim the wait is zero.
    co_await wait(Anim ? Anim->getClipLength("Stunned") : 0);
    IsHit = false;
    if (!playerInCellar()) backToPatrol();
    else if (!PlayerClose) ChaseAction();
    else if (!IsEating && !playerHidden()) MomCaughtPlayer();
}

void AI_MomSpider::onTriggerStay(Collider& other) {
    if (other.object().compareTag("Player")) PlayerClose = true;
}

void AI_MomSpider::onTriggerExit(Collider& other) {
    if (other.object().compareTag("Player")) PlayerClose = false;
}

void AI_MomSpider::setSpeed(float speed) {
    if (Agent) Agent->speed = speed;
}

// A new path only when the target has moved: a long path takes the agent a
// few steps to find, and asking again every frame would start it over.
void AI_MomSpider::setDestination(vec3 target) {
    NavMeshAgent* agent = Agent.get();
    if (!agent || !agent->isActiveAndEnabled()) return;
    // Measured from the last accepted target, so small steps add up. The limit is 0.1 units: a
    // shift of 0.05 gives 0.0025 and is skipped, one of 0.2 gives 0.04 and asks for a path.
    vec3 d = target - requestedTarget_;
    if ((agent->hasPath() || agent->pathPending()) && glm::dot(d, d) < 0.01f) return;
    // Remembered only when the agent accepts it.
    if (agent->setDestination(target)) requestedTarget_ = target;
}

void AI_MomSpider::crossFade(const char* clip, float speed) {
    Animation* anim = Anim.get();
    if (!anim) return;
    // The speed is written on every call because "WalkAnim" serves walking, running in and chasing
    // at different rates.
    if (AnimationState* state = anim->state(clip)) state->speed = speed;
    anim->crossFade(clip);
}

void AI_MomSpider::reflect(Reflector<AI_MomSpider>& r) {
    using A = AI_MomSpider;
    r.field("Walk_Speed", &A::Walk_Speed).field("Run_Speed", &A::Run_Speed).field("Run_Anim", &A::Run_Anim);
    r.field("Agent", &A::Agent).field("CurrentTarget", &A::CurrentTarget).field("CurrentWaypoint", &A::CurrentWaypoint);
    r.field("Waypoints", &A::Waypoints).field("WaypointNumb", &A::WaypointNumb).field("Player", &A::Player);
    r.field("RunningToPoint", &A::RunningToPoint).field("IsWalking", &A::IsWalking).field("IsIdle", &A::IsIdle);
    r.field("IsChasing", &A::IsChasing).field("IsHit", &A::IsHit).field("IsEating", &A::IsEating);
    r.field("IsAngry", &A::IsAngry).field("TimerMaxNewNav", &A::TimerMaxNewNav);
    r.field("TimerChoosing", &A::TimerChoosing).field("DistanceFromNav", &A::DistanceFromNav);
    r.field("PlayerClose", &A::PlayerClose).field("Run1", &A::Run1).field("Run2", &A::Run2).field("SC", &A::SC);
    r.field("CapableOfWebs", &A::CapableOfWebs).field("Web", &A::Web).field("WebSpawnP", &A::WebSpawnP);
    r.field("WebPregnant", &A::WebPregnant).field("TimerAddWeb", &A::TimerAddWeb).field("TimerMaxWeb", &A::TimerMaxWeb);
    r.field("Anim", &A::Anim).field("Eyes", &A::Eyes).field("BC", &A::BC);
    r.field("PlayerHead", &A::PlayerHead).field("PlayerHeadHand", &A::PlayerHeadHand).field("LookAtP", &A::LookAtP);
    // ScreenEffects_ and, further down, PlayerStatus_ are exposed without their trailing
    // underscore, so data must use the shorter names.
    r.field("ScreenEffects", &A::ScreenEffects_).field("BG", &A::BG);
    r.field("HitScream", &A::HitScream).field("MomEat", &A::MomEat).field("Mom", &A::Mom);
    r.field("MomNormal", &A::MomNormal).field("MomAngry", &A::MomAngry);
    r.field("MomNormalNM", &A::MomNormalNM).field("MomAngryNM", &A::MomAngryNM);
    r.field("TH", &A::TH).field("NewNav", &A::NewNav).field("PlayerStatus", &A::PlayerStatus_);
    r.op("ChaseAction", &A::ChaseAction).op("StopChase", &A::StopChase).op("HitMom", &A::HitMom);
    r.op("MomCaughtPlayer", &A::MomCaughtPlayer).op("ChooseWaypoint", &A::ChooseWaypoint).op("AddNewNav", &A::AddNewNav);
}
ORV_COMPONENT(AI_MomSpider);

}  // namespace orv
