/*
 * Opens and closes one object and keeps its state in the object's name. Both actions go through
 * move, which starts the clip and sound, gives the moving name and starts Settle; Settle waits and
 * then gives the resting name. DoorRay compares that name with ClosedName and OpenName, so a
 * moving object gets no button.
 */
#include "interaction/AnimatedStuff.h"

#include "engine/core/Layers.h"

namespace orv {

namespace {
void putOnLayer(SceneObject& o, const char* layer) {
    // An unknown layer name leaves the object on the layer it has.
    if (auto index = layers::index(layer)) o.setLayer(*index);
}
}  // namespace

void AnimatedStuff::OpenAction() { move(OpenAnimation, OpenSound, OpeningTimer, OpenName, true); }

void AnimatedStuff::CloseAction() { move(CloseAnimation, CloseSound, ClosingTimer, ClosedName, false); }

void AnimatedStuff::AttemptClose() {
    // An object still opening bears the moving name, so this does nothing to it.
    if (object().name() == OpenName) CloseAction();
}

void AnimatedStuff::move(const std::string& clip, const std::shared_ptr<AudioClip>& sound, float seconds,
                         const std::string& restName, bool toOpen) {
    if (AnimatedObject) AnimatedObject->play(clip);
    if (CanBeLayer) putOnLayer(object(), "Door");
    object().setName(movingName);
    if (Audio && sound) Audio->playOneShot(sound);
    // A motion started before this one must not rename the object when it ends.
    stopSequence(motion_);
    motion_ = startSequence(Settle(seconds, restName, toOpen));
}

// restName is a copy because the sequence runs on after move has returned.
Sequence AnimatedStuff::Settle(float seconds, std::string restName, bool toOpen) {
    // The timer, not the clip's length, decides when the object can be used again.
    co_await wait(seconds);
    if (CanBeLayer && !(toOpen && IfLockKyl)) putOnLayer(object(), "Non-Ground");
    object().setName(restName);
}

void AnimatedStuff::reflect(Reflector<AnimatedStuff>& r) {
    r.field("OpeningTimer", &AnimatedStuff::OpeningTimer)
        .field("ClosingTimer", &AnimatedStuff::ClosingTimer)
        .field("Audio", &AnimatedStuff::Audio)
        .field("OpenSound", &AnimatedStuff::OpenSound)
        .field("CloseSound", &AnimatedStuff::CloseSound)
        .field("ClosedName", &AnimatedStuff::ClosedName)
        .field("OpenName", &AnimatedStuff::OpenName)
        .field("AnimatedObject", &AnimatedStuff::AnimatedObject)
        .field("OpenAnimation", &AnimatedStuff::OpenAnimation)
        .field("CloseAnimation", &AnimatedStuff::CloseAnimation)
        .field("CanBeLayer", &AnimatedStuff::CanBeLayer)
        .field("IfLockKyl", &AnimatedStuff::IfLockKyl)
        .field("EnabledAnim", &AnimatedStuff::EnabledAnim);
    r.op("OpenAction", &AnimatedStuff::OpenAction)
        .op("CloseAction", &AnimatedStuff::CloseAction)
        .op("AttemptClose", &AnimatedStuff::AttemptClose);
}

ORV_COMPONENT(AnimatedStuff);

}  // namespace orv
