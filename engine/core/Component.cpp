/*
 * Connects a component to its scene: time and sequences are reached through the owning object, so
 * these calls need object_ to be set. Enabling and disabling are passed on to the scene, which
 * takes the component live or dormant.
 */
#include "engine/core/Component.h"

#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace orv {

Component::~Component() = default;

Scene& Component::scene() const { return object_->scene(); }
World& Component::world() const { return object_->scene().world(); }
const Time& Component::time() const { return world().time; }

bool Component::isActiveAndEnabled() const { return enabled_ && object_ && object_->activeInHierarchy(); }

void Component::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    // The flag is already stored, so without an active object the change is only recorded.
    if (!object_ || !object_->activeInHierarchy() || destroying_) return;
    if (enabled) scene().goLive(this);
    else scene().goDormant(this);
}

SequenceId Component::startSequence(Sequence seq) {
    SequenceId id = scene().sequences().start(this, std::move(seq));
    return id;
}

void Component::stopSequence(SequenceId id) {
    if (id) scene().sequences().stop(id);
}

void Component::stopAllSequences() { scene().sequences().stopAll(this); }

}  // namespace orv
