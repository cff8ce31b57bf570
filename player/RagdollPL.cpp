/*
 * Runs the dead player's body from its first frame to its removal. On start it turns towards the
 * killer, or copies the player's view into its camera when neither killer flag is set, pushes the
 * neck and starts the timed removal. After that, trigger contacts drive it: the tag picks a sound,
 * and Stopped, OnlyOnce and TimesDropped decide whether the hit still counts.
 */
#include "player/RagdollPL.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "player/Collaborators.h"
#include "player/MobileFPS.h"
#include "traps/DestroyTimer.h"

namespace orv {

namespace {

// A flag counts as set just when the value read equals boolean true; another type or value reads
// as not set.
bool statusFlag(const SceneObject* manager, const char* flag) {
    return collab::read(manager, "PlayerStatus", flag) == Json(true);
}

}  // namespace

// Turning and removal both go through here, so they act on the same root; without RagdollParent
// that is the object this component sits on.
SceneObject& RagdollPL::whole() {
    SceneObject* parent = RagdollParent.get();
    return parent ? *parent : object();
}

void RagdollPL::start() {
    ManagerPL = scene().find("PlayerManage");
    // Orvella is asked first and wins when both flags are set.
    const bool byOrvella = statusFlag(ManagerPL.get(), "LookAtOrvella");
    const bool byGrandpa = !byOrvella && statusFlag(ManagerPL.get(), "LookAtGrandpa");
    if (byOrvella || byGrandpa) {
        // If the flag is set but the killer's object isn't found, the body keeps its rotation and
        // the camera is left alone too.
        if (SceneObject* killer = scene().find(byOrvella ? "OrvellaParent" : "GranpaParent")) LookAt(*killer);
    } else if (SceneObject* camera = CameraPlayer.get()) {
        // No killer to face: the dead player looks on the way they looked.
        SceneObject* player = scene().findIncludingInactive("Player");
        MobileFPS* fps = player ? player->get<MobileFPS>() : nullptr;
        if (SceneObject* pivot = fps ? fps->CamPivot.get() : nullptr) camera->setRotation(pivot->rotation());
    }

    if (Rigidbody* neck = NeckRigidbody.get()) {
        const float force = statusFlag(ManagerPL.get(), "LookAtGrandpa") ? GrandpaForce : OrvellaForce;
        // Normalizing a zero vector would give NaN, so a near-zero direction becomes zero and just
        // the downward part below remains.
        const vec3 direction =
            glm::length(ImpactDirection) > 0.00001f ? glm::normalize(ImpactDirection) : vec3(0);
        // The push goes against ImpactDirection. With the defaults (0, 0, -1), force 2 and drag
        // 1.5 it is (0, -4, 3); Grandpa's 5 makes it (0, -4, 7.5).
        neck->addForce(-(force * direction) * NeckDrag + vec3(0, -4, 0), ForceMode::Impulse);
    }
    startSequence(Remove());
}

void RagdollPL::update() { ManagerPL = scene().find("PlayerManage"); }

void RagdollPL::LookAt(const SceneObject& target) {
    SceneObject& body = whole();
    vec3 towards = target.position() - body.position();
    // Dropping the height keeps the body level. A target straight above or below leaves no
    // direction to face, hence the return.
    towards.y = 0;
    if (glm::length(towards) < 1e-6f) return;
    body.setRotation(math::lookRotation(towards));
}

Sequence RagdollPL::Remove() {
    co_await wait(0.1);
    LookCamVal = false;
    co_await wait(Lifetime);
    // Comes 7.1 s after the start: 0.1 for the look and then Lifetime.
    scene().destroy(&whole());
}

void RagdollPL::onTriggerEnter(Collider& other) {
    const SceneObject& o = other.object();
    // Tested before Stopped, so water still counts after an earlier water contact; floor tags
    // don't.
    if (o.compareTag("water")) {
        Stopped = true;
        if (WaterDes) destroyLater(object(), 15);
        return;
    }
    if (Stopped) return;
    // If GrusFall is unset, outdoor ground also draws from Sounds, because playOnce treats null
    // that way.
    if (o.compareTag("grus")) hitTheGround(GrusFall, false);
    else if (o.compareTag("golv")) hitTheGround(nullptr, false);
    else if (o.compareTag("Noice")) hitTheGround(nullptr, true);
}

// A null sound is one of Sounds, drawn at random.
void RagdollPL::hitTheGround(const std::shared_ptr<AudioClip>& sound, bool creakingFloor) {
    // Without OnlyOnce each hit sounds, and neither TimesDropped nor the parent's layer changes.
    if (!OnlyOnce) {
        if (DestroyOnSound) object().add<DestroyTimer>();  // its own time
        playOnce(sound);
        return;
    }
    if (TimesDropped != 0) return;
    playOnce(sound);
    if (DestroyOnSound) {
        if (creakingFloor) destroyLater(object(), 15);
        else object().add<DestroyTimer>();
    }
    static const int doorLayer = *layers::index("Door");
    // Moves just the parent part to the door layer, on the one counted hit.
    if (SceneObject* part = object().parent()) part->setLayer(doorLayer);
    TimesDropped = 1;
}

void RagdollPL::playOnce(const std::shared_ptr<AudioClip>& clip) {
    if (!clip) return PlayRandomSound();
    if (AudioSource* source = get<AudioSource>()) source->playOneShot(clip);
}

void RagdollPL::PlayRandomSound() {
    if (Sounds.empty()) return;
    // Relies on range leaving out its upper bound: three sounds must give 0 to 2. A null entry
    // drawn here stays silent.
    const auto& clip = Sounds[world().random.range(0, int(Sounds.size()))];
    if (AudioSource* source = get<AudioSource>(); source && clip) source->playOneShot(clip);
}

void RagdollPL::reflect(Reflector<RagdollPL>& r) {
    r.field("Sounds", &RagdollPL::Sounds)
        .field("GrusFall", &RagdollPL::GrusFall)
        .field("OnlyOnce", &RagdollPL::OnlyOnce)
        .field("TimesDropped", &RagdollPL::TimesDropped)
        .field("Stopped", &RagdollPL::Stopped)
        .field("DestroyOnSound", &RagdollPL::DestroyOnSound)
        .field("WaterDes", &RagdollPL::WaterDes)
        .field("LookCamVal", &RagdollPL::LookCamVal)
        .field("CameraPlayer", &RagdollPL::CameraPlayer)
        .field("ManagerPL", &RagdollPL::ManagerPL)
        .field("RagdollParent", &RagdollPL::RagdollParent)
        .field("ImpactDirection", &RagdollPL::ImpactDirection)
        .field("NeckRigidbody", &RagdollPL::NeckRigidbody)
        .field("NeckDrag", &RagdollPL::NeckDrag)
        .field("OrvellaForce", &RagdollPL::OrvellaForce)
        .field("GrandpaForce", &RagdollPL::GrandpaForce);
    r.op("PlayRandomSound", &RagdollPL::PlayRandomSound);
}

ORV_COMPONENT(RagdollPL);

}  // namespace orv
