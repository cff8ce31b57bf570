/*
 * Finds clip states by name and leaves the playing to player_. Playing, cross-fading and asking
 * for a length go through state(), which makes a missing state from the clips on first use;
 * stopping and isPlaying() by name look only at states already made, since one never made cannot
 * be playing.
 */
#include "engine/anim/Animation.h"

#include "engine/core/Log.h"

namespace orv {

namespace {
// States go by the clips' own names; an asset name with folders finds them too.
std::string withoutFolders(const std::string& name) { return name.substr(name.rfind('/') + 1); }
}  // namespace

// "player/idle" is first looked up as "idle"; without a slash rfind gives npos, and npos + 1 wraps
// to 0, the whole name.
AnimationState* Animation::state(const std::string& name) {
    if (AnimationState* s = player_.find(withoutFolders(name))) return s;
    // Not made yet: a clip of that name, or of that asset name, makes it.
    auto matches = [&](const std::shared_ptr<AnimationClip>& c) {
        // Here the name is compared as given, so a clip in a folder is found by its short name or
        // its full asset name.
        return c && (c->stateName() == name || c->name == name);
    };
    if (matches(clip)) return &addClip(clip);
    for (auto& c : clips)
        if (matches(c)) return &addClip(c);
    return nullptr;
}

AnimationState& Animation::addClip(std::shared_ptr<AnimationClip> c, const std::string& name) {
    std::string stateName = name.empty() ? std::string(c->stateName()) : name;
    // The component's own mode wins over the clip's unless it is Default. It is settled before c
    // is moved away below.
    WrapMode mode = wrapMode == WrapMode::Default ? c->wrapMode : wrapMode;
    return player_.add(std::move(stateName), std::move(c), mode);
}

bool Animation::play() { return clip && play(clip->name); }

bool Animation::play(const std::string& name) {
    AnimationState* s = state(name);
    if (!s) {
        log("Animation on '", object().path(), "': no clip '", name, "'");
        return false;
    }
    player_.play(*s);
    return true;
}

bool Animation::crossFade(const std::string& name, float fadeLength) {
    AnimationState* s = state(name);
    if (!s) {
        log("Animation on '", object().path(), "': no clip '", name, "'");
        return false;
    }
    player_.crossFade(*s, fadeLength);
    return true;
}

void Animation::stop() { player_.stopAll(); }

void Animation::stop(const std::string& name) {
    if (AnimationState* s = player_.find(withoutFolders(name))) player_.stop(*s);
}

bool Animation::isPlaying(const std::string& name) const {
    AnimationState* s = player_.find(withoutFolders(name));
    return s && s->enabled;
}

float Animation::getClipLength(const std::string& name) {
    AnimationState* s = state(name);
    return s ? s->length() : 0.0f;
}

void Animation::start() {
    // Something set playing before start() is not cut off by the default clip.
    if (playAutomatically && clip && !isPlaying()) play();
}

void Animation::playOperation(std::string name) {
    if (name.empty()) play();
    else play(name);
}

void Animation::stopOperation(std::string name) {
    if (name.empty()) stop();
    else stop(name);
}

void Animation::reflect(Reflector<Animation>& r) {
    r.field("clip", &Animation::clip)
        .field("clips", &Animation::clips)
        .field("playAutomatically", &Animation::playAutomatically)
        .field("wrapMode", &Animation::wrapMode);
    // Reached by name, CrossFade takes no length and uses the default 0.3 s.
    r.op("Play", &Animation::playOperation)
        .op("Stop", &Animation::stopOperation)
        .op("CrossFade", &Animation::crossFadeOperation);
}

ORV_COMPONENT(Animation);

}  // namespace orv
