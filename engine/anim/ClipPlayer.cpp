/*
 * Plays any number of clip states at once on one object and blends them by weight. Each state's
 * curves are bound to channels, one per target and property, so that states driving the same thing
 * meet in the same channel. advance() moves the enabled states' times and fades, gathers their
 * samples in the channels, writes the results to the object, stops the states that ended and only
 * then fires the events that were crossed. A state keeps indexes into the shared channel list, so
 * the two must be cleared together.
 */
#include "engine/anim/ClipPlayer.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace orv {

namespace {

// A time this close to a state's end (or a fade's) has reached it: frame
// times are floats, summed.
constexpr double endTolerance = 1e-6;

// Default defers to the clip, which always has a mode of its own.
WrapMode effectiveWrap(const AnimationState& s) {
    return s.wrapMode == WrapMode::Default ? s.clip().wrapMode : s.wrapMode;
}

// An event passes its argument when the operation takes one, or the type's
// zero when the event has none.
Json eventArgument(const Json& given, ArgKind kind) {
    // An argument given to an operation that takes none is dropped.
    if (kind == ArgKind::None) return nullptr;
    if (!given.is_null()) return given;
    switch (kind) {
        case ArgKind::Bool: return false;
        case ArgKind::Int: return 0;
        case ArgKind::Float: return 0.0;
        case ArgKind::Text: return "";
        default: return nullptr;
    }
}

}  // namespace

AnimationState::AnimationState(std::string name, std::shared_ptr<AnimationClip> clip, WrapMode mode)
    : wrapMode(mode), name_(std::move(name)), clip_(std::move(clip)) {}

void AnimationState::setTime(double t) {
    time_ = t;
    // Makes the next forward step count an event lying exactly at the new time, which it would
    // otherwise take as already fired.
    passStarts_ = true;
}

AnimationState* ClipPlayer::find(std::string_view name) const {
    for (auto& s : states_)
        if (s->name() == name) return s.get();
    return nullptr;
}

// A name already in use is replaced in place, so its index and address stay as they were. States
// are held by pointer, so the reference returned outlives later additions, until clear().
AnimationState& ClipPlayer::add(std::string name, std::shared_ptr<AnimationClip> clip, WrapMode wrapMode) {
    if (AnimationState* s = find(name)) {
        stop(*s);
        *s = AnimationState(std::move(name), std::move(clip), wrapMode);
        return *s;
    }
    states_.push_back(std::make_unique<AnimationState>(std::move(name), std::move(clip), wrapMode));
    return *states_.back();
}

void ClipPlayer::clear() {
    states_.clear();
    channels_.clear();
}

void ClipPlayer::start(AnimationState& s) {
    if (s.enabled) return;
    // Played backward from 0, a Once state would end on its first step, so it starts from the
    // clip's end instead: at 1.5 for a clip of 1.5 seconds.
    if (s.speed < 0 && s.time_ <= 0) s.time_ = s.length();
    s.enabled = true;
    s.passStarts_ = true;
    s.bound_ = false;  // the targets may have changed since it last played
}

// A state that is already running keeps its time; only its weight and fade are reset.
void ClipPlayer::play(AnimationState& s) {
    for (auto& other : states_)
        if (other.get() != &s) stop(*other);
    start(s);
    s.weight = 1;
    s.fade_ = {};
}

void ClipPlayer::crossFade(AnimationState& s, float fadeLength) {
    if (fadeLength <= 0) return play(s);
    // A fade already running toward the same weight goes on, so calling this
    // every frame with the same clip still completes the fade.
    auto fadeTo = [fadeLength](AnimationState& st, float target) {
        if (st.fade_.active && st.fade_.to == target) return;
        st.fade_ = {true, st.weight, target, 0, fadeLength};
    };
    for (auto& other : states_)
        if (other.get() != &s && other->enabled) fadeTo(*other, 0);
    // A state still fading out is not restarted: caught at weight 0.5, it keeps its time and
    // climbs from 0.5 back to 1.
    if (!s.enabled) {
        start(s);
        s.weight = 0;
    }
    // The second test catches a fade-out begun but not yet advanced, where the weight is still 1
    // and the fade must be turned round.
    if (s.weight < 1 || s.fade_.active) fadeTo(s, 1);
}

// Rewinds the state but leaves the object in its last pose.
void ClipPlayer::stop(AnimationState& s) {
    s.enabled = false;
    s.time_ = 0;
    s.weight = 0;
    s.fade_ = {};
    s.passStarts_ = false;
}

void ClipPlayer::stopAll() {
    for (auto& s : states_) stop(*s);
}

// A state that is only fading out still counts.
bool ClipPlayer::isPlaying() const {
    for (auto& s : states_)
        if (s->enabled) return true;
    return false;
}

// Finds or adds the channel for a curve's target, or gives -1 when the child or component is not
// there. For properties other than Field the component and field stay null, so one comparison
// serves all kinds.
int ClipPlayer::channelFor(const ClipCurve& curve, SceneObject& self) {
    SceneObject* target = curve.path.empty() ? &self : self.findChild(curve.path);
    if (!target) return -1;
    Component* component = nullptr;
    const FieldInfo* field = nullptr;
    if (curve.property == CurveProperty::Field) {
        const TypeInfo* type = TypeRegistry::instance().find(curve.component);
        component = type ? target->get(*type) : nullptr;
        if (!component) return -1;
        field = type->field(curve.field);
    }
    for (size_t i = 0; i < channels_.size(); ++i) {
        const Channel& ch = channels_[i];
        if (ch.object == target && ch.property == curve.property && ch.component == component && ch.field == field)
            return int(i);
    }
    Channel ch;
    ch.object = target;
    ch.property = curve.property;
    ch.component = component;
    ch.field = field;
    channels_.push_back(ch);
    return int(channels_.size() - 1);
}

void ClipPlayer::bind(AnimationState& s, SceneObject& self) {
    s.channels_.clear();
    for (const ClipCurve& curve : s.clip().curves) {
        int ch = channelFor(curve, self);
        if (ch < 0)
            log("animation: clip ", s.clip().name, " finds no ",
                curve.property == CurveProperty::Field ? curve.component + " on " : std::string(), "'", self.path(),
                curve.path.empty() ? "" : "/", curve.path, "'");
        // Missing targets are stored as -1 too, to keep this list parallel to the clip's curves.
        // The log line comes once per start, not once per frame.
        s.channels_.push_back(ch);
    }
    s.bound_ = true;
}

// Moves one state's time and fade, and returns true when the state is to be stopped once this
// frame's pose is written.
bool ClipPlayer::step(AnimationState& s, float dt) {
    const double move = double(dt) * s.speed;
    const double from = s.time_;
    const WrapMode mode = effectiveWrap(s);
    double to = from + move;
    bool ended = false;
    // Only Once is clamped: with a length of 1.5, a step from 1.49 to 1.51 lands on 1.5 and ends.
    // In the other modes the running time goes on, and clipTime() maps it into the clip.
    if (mode == WrapMode::Once) {
        if (move > 0 && to >= s.length() - endTolerance) {
            to = s.length();
            ended = true;
        } else if (move < 0 && to <= endTolerance) {
            to = 0;
            ended = true;
        }
    }
    // Events fire on forward moves only. Each is queued with its clip, which keeps the event alive
    // even if a handler replaces or clears the state.
    if (move > 0) {
        crossings_.clear();
        s.clip().eventsCrossed(mode, from, to, s.passStarts_, crossings_);
        for (auto& c : crossings_) due_.push_back({s.clip_, c.event});
    }
    // A frame that does not move, as at time scale 0, leaves the flag set, so an event at the
    // start is still fired later.
    if (move != 0) s.passStarts_ = false;
    s.time_ = to;

    AnimationState::Fade& f = s.fade_;
    if (f.active) {
        // Fades run on dt without the state's speed, so a slow clip fades as fast as any other.
        // From 1 to 0 over 0.25 seconds, 0.1 seconds in gives weight 0.6.
        f.elapsed += dt;
        if (f.elapsed >= f.duration - endTolerance) {
            f.active = false;
            s.weight = f.to;
            if (f.to <= 0) ended = true;
        } else {
            s.weight = glm::mix(f.from, f.to, f.elapsed / f.duration);
        }
    }
    return ended;
}

void ClipPlayer::accumulate(Channel& ch, const ClipCurve& curve, vec3 sample, float weight) {
    if (curve.stepped) {
        // Flags cannot be averaged, so the heaviest state decides; on a tie the one added earlier
        // keeps it. The channel's `weight` stays 0, which is how apply() tells the two kinds
        // apart.
        if (weight > ch.heaviest) {
            ch.heaviest = weight;
            ch.flag = sample.x > 0.5f;
        }
        return;
    }
    // A running weighted mean: the first sample is taken whole.
    const bool first = ch.weight == 0;
    // The caller passes only weights above 0, so the division is sound. A value of 0 at weight
    // 0.25, then 10 at 0.75, gives a share of 0.75 and a mean of 7.5.
    ch.weight += weight;
    const float share = weight / ch.weight;
    if (curve.property == CurveProperty::Rotation) {
        quat q = math::fromEuler(sample);
        ch.rotation = first ? q : glm::slerp(ch.rotation, q, share);
    } else {
        ch.value = first ? sample : glm::mix(ch.value, sample, share);
    }
}

void ClipPlayer::apply(Channel& ch) {
    SceneObject* o = ch.object.get();
    if (!o) return;
    // Weights adding up to less than 1 leave the rest to the value the object has now: at 0.25, a
    // sample of 4 over a current 0 gives 1. This lets a lone clip fade in from the present pose.
    const float w = std::min(ch.weight, 1.0f);
    switch (ch.property) {
        case CurveProperty::Position:
            o->setLocalPosition(w >= 1 ? ch.value : glm::mix(o->localPosition(), ch.value, w));
            break;
        case CurveProperty::Scale:
            o->setLocalScale(w >= 1 ? ch.value : glm::mix(o->localScale(), ch.value, w));
            break;
        case CurveProperty::Rotation:
            o->setLocalRotation(w >= 1 ? ch.rotation : glm::slerp(o->localRotation(), ch.rotation, w));
            break;
        case CurveProperty::Active:
            o->setActive(ch.flag);
            break;
        case CurveProperty::Field: {
            Component* c = ch.component.get();
            if (!c) return;
            Json value;
            // Above 0 only when a stepped curve wrote to this channel, so the field gets a bool;
            // otherwise it gets a number.
            if (ch.heaviest > 0) {
                value = ch.flag;
            } else {
                float v = ch.value.x;
                if (w < 1) {
                    Json now = ch.field->write(*c);
                    if (now.is_number()) v = glm::mix(now.get<float>(), v, w);
                }
                value = v;
            }
            std::vector<std::string> errors;
            // Retried every frame, but logged once per channel.
            if (!setField(*c, *ch.field, value, &errors) && !ch.reported) {
                ch.reported = true;
                log("animation: cannot set ", c->type().name, ".", ch.field->name, " of '", o->path(),
                    "': ", errors.empty() ? "" : errors.front());
            }
            break;
        }
    }
}

// Calls the operation on every component that has it, so one event may have several receivers. A
// failed call is logged each time.
void ClipPlayer::fire(SceneObject& self, const Due& due) {
    const ClipEvent& e = *due.event;
    bool received = false;
    // By index: an operation may add components.
    for (size_t i = 0; i < self.components().size(); ++i) {
        Component* c = self.components()[i].get();
        if (c->isDestroying()) continue;
        const OperationInfo* op = c->type().operation(e.function);
        if (!op) continue;
        received = true;
        std::vector<std::string> errors;
        if (!callOperation(*c, *op, eventArgument(e.argument, op->arg), &errors))
            log("animation event ", e.function, " of clip ", due.clip->name, ": ",
                errors.empty() ? "failed" : errors.front());
    }
    // The flag sits on the clip's event, so all players sharing the clip log this once between
    // them.
    if (!received && !e.reportedNoReceiver) {
        e.reportedNoReceiver = true;
        log("animation event ", e.function, " of clip ", due.clip->name, ": nothing on '", self.path(),
            "' has that operation");
    }
}

void ClipPlayer::advance(SceneObject& self, float dt) {
    ended_.clear();
    due_.clear();
    for (auto& s : states_) {
        if (!s->enabled) continue;
        if (!s->bound_) bind(*s, self);
        if (step(*s, dt)) ended_.push_back(s.get());
    }

    // The old values can stay, since the first sample of the frame replaces them.
    for (Channel& ch : channels_) ch.weight = ch.heaviest = 0;
    for (auto& s : states_) {
        if (!s->enabled || s->weight <= 0) continue;
        const AnimationClip& clip = s->clip();
        const float t = clip.clipTime(s->time_, effectiveWrap(*s));
        for (size_t i = 0; i < clip.curves.size(); ++i)
            if (int ch = s->channels_[i]; ch >= 0)
                accumulate(channels_[ch], clip.curves[i], clip.curves[i].sample(t), s->weight);
    }
    // A channel that no state drove this frame is left alone, so the object keeps what was last
    // written there.
    for (Channel& ch : channels_)
        if (ch.weight > 0 || ch.heaviest > 0) apply(ch);

    // After the channels are applied, so a Once state's final pose is shown; before the events, so
    // a handler that plays the same state again does not see it stopped straight away.
    for (AnimationState* s : ended_) stop(*s);

    // Last, as handlers may play, stop or cross-fade on this very player
    // (each due event holds its clip).
    for (size_t i = 0; i < due_.size() && !self.isDestroying(); ++i) fire(self, due_[i]);
}

}  // namespace orv
