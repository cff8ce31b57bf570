/*
 * Turns sounds and noise objects into one line of text. lateUpdate drives it: it looks for new
 * noise objects, then goes through the sounds the audio service started this frame, matches them
 * against the table of captioned clips, drops those too faint at the listener and hands the rest
 * to show. show sets the text and restarts the countdown that lateUpdate runs down. An empty
 * current_ means that no caption is up. The setting is read again each frame, so switching it off
 * clears the line at the next lateUpdate.
 */
#include "game/Captions.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "game/SettingsKeys.h"
#include "game/Show.h"

namespace orv {

namespace {

struct CaptionedSound {
    const char* clip;
    const char* sourceType;  // only from a source whose object has this component; nullptr: any
    const char* text;
};

// The enemy doors are worked by BackdoorManage and AtticDoorManage: their
// rattles and their opening are the enemy at a locked door.
constexpr CaptionedSound captioned[] = {
    {"orvella_voice_1", nullptr, "Orvella mutters"},
    {"orvella_voice_2", nullptr, "Orvella mutters"},
    {"orvella_voice_3", nullptr, "Orvella mutters"},
    {"orvella_voice_4", nullptr, "Orvella mutters"},
    {"orvella_laugh", nullptr, "Orvella laughs"},
    {"grandpa_voice_1", nullptr, "Grandpa grumbles"},
    {"grandpa_voice_2", nullptr, "Grandpa grumbles"},
    {"door_locked_rattle", "BackdoorManage", "A locked door rattles"},
    {"door_locked_rattle", "AtticDoorManage", "A locked door rattles"},
    {"door_open", "BackdoorManage", "A locked door is forced open"},
    {"door_open", "AtticDoorManage", "A locked door is forced open"},
    {"clock_chime", nullptr, "The clock strikes"},
};

// Rows are tried in order, and one whose source type does not fit passes on to the next, so a clip
// may have several rows. A door_open from an object with neither door component fits no row and
// gets no caption. A type name the registry does not know, or a source already gone, counts as no
// match.
const CaptionedSound* captionFor(const AudioService::Started& s) {
    for (const CaptionedSound& c : captioned) {
        if (s.clip->name != c.clip) continue;
        if (!c.sourceType) return &c;
        const TypeInfo* type = TypeRegistry::instance().find(c.sourceType);
        AudioSource* source = s.source.get();
        if (type && source && source->object().get(*type)) return &c;
    }
    return nullptr;
}

// How loud a source reaches a listener at `at`, the master volume aside: a
// player who turned the sound down still reads what is near.
float reach(const AudioSource& source, vec3 from, vec3 at) {
    // Only the spatial part of the sound fades with distance: volume 0.8, blend 0.5 and rolloff
    // 0.2 give 0.8 * (0.5 + 0.1) = 0.48.
    const float rolloff = distanceRolloff(glm::length(from - at), source.minDistance, source.maxDistance);
    return source.volume * (1 - source.spatialBlend + source.spatialBlend * rolloff);
}

}  // namespace

std::string sideOf(vec3 at, vec3 forward, vec3 point) {
    // Looking straight up or down leaves no ground direction to normalize, so +z stands in.
    const vec2 ahead = glm::length(vec2(forward.x, forward.z)) > 1e-4f ? glm::normalize(vec2(forward.x, forward.z))
                                                                       : vec2(0, 1);
    const vec2 to(point.x - at.x, point.z - at.z);
    if (glm::length(to) < 0.5f) return "";
    // The angle from ahead, positive to the right (x is right of +z forward).
    const float angle = glm::degrees(std::atan2(ahead.y * to.x - ahead.x * to.y, glm::dot(ahead, to)));
    // Facing +z from the origin, a point at x 3, z 1 gives atan2(3, 1), about 72 degrees: on the
    // right. Exactly 50 still counts as ahead and exactly 130 as behind.
    if (std::abs(angle) <= 50) return "";
    if (std::abs(angle) >= 130) return "behind you";
    return angle > 0 ? "on your right" : "on your left";
}

void Captions::showBox(bool shown) {
    if (Box) setShown(Box, shown);
    else setShown(Line, shown);
}

void Captions::start() {
    const bool on = world().settings().readInt(keys::Captions) == 1;
    if (CaptionsToggle) CaptionsToggle->setIsOnWithoutNotify(on);
    showBox(false);
}

void Captions::SetCaptions(bool on) {
    SettingsStore& s = world().settings();
    s.writeInt(keys::Captions, on ? 1 : 0);
    s.save();
}

void Captions::show(const std::string& what, const vec3* from) {
    current_ = what;
    AudioService* audio = world().service<AudioService>();
    AudioListener* listener = audio ? audio->listener() : nullptr;
    // Without a position or a listener the text goes up with no side.
    if (from && listener) {
        const std::string side = sideOf(listener->object().position(), listener->object().forward(), *from);
        if (!side.empty()) current_ += " (" + side + ")";
    }
    left_ = ShowSeconds;
    if (Line) Line->SetText(current_);
    showBox(true);
}

void Captions::watchNoises() {
    // Objects that are gone leave the list, which keeps it from growing through a long game; the
    // others stay in it so that each is captioned once.
    std::erase_if(noisesSeen_, [](const Ref<SceneObject>& o) { return !o; });
    for (auto [tag, text] : {std::pair{"noiseobject", "A noise Orvella can hear"},
                             std::pair{"noiseobiect", "A noise Grandpa can hear"}})
        for (SceneObject* noise : scene().findAllWithTag(tag)) {
            if (std::find(noisesSeen_.begin(), noisesSeen_.end(), Ref<SceneObject>(noise)) != noisesSeen_.end())
                continue;
            noisesSeen_.emplace_back(noise);
            const vec3 at = noise->position();
            show(text, &at);
        }
}

void Captions::lateUpdate() {
    if (!Line) return;
    if (world().settings().readInt(keys::Captions) != 1) {
        current_.clear();
        showBox(false);
        return;
    }
    // Noises go first, so a captioned sound that started in the same frame overwrites a noise's
    // caption.
    watchNoises();
    if (AudioService* audio = world().service<AudioService>()) {
        AudioListener* listener = audio->listener();
        for (const AudioService::Started& s : audio->startedThisFrame()) {
            const CaptionedSound* c = s.clip ? captionFor(s) : nullptr;
            AudioSource* source = s.source.get();
            if (!c || !source) continue;
            if (listener && reach(*source, s.position, listener->object().position()) < Audible) continue;
            // A source with no spatial blend has no direction to tell, so show gets no position
            // and adds no side.
            const bool placed = source->spatialBlend > 0;
            show(c->text, placed ? &s.position : nullptr);
        }
    }
    if (current_.empty()) return;
    left_ -= time().deltaTime;
    if (left_ > 0) return;
    current_.clear();
    showBox(false);
}

void Captions::reflect(Reflector<Captions>& r) {
    r.field("Line", &Captions::Line)
        .field("Box", &Captions::Box)
        .field("CaptionsToggle", &Captions::CaptionsToggle)
        .field("ShowSeconds", &Captions::ShowSeconds)
        .field("Audible", &Captions::Audible);
    r.op("SetCaptions", &Captions::SetCaptions);
}

ORV_COMPONENT(Captions);

}  // namespace orv
