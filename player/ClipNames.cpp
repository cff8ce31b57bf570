/*
 * Registers each clip under the last part of its name, leaving a state that already has that name
 * alone.
 */
#include "player/ClipNames.h"

namespace orv {

void nameStatesByFile(Animation& animation) {
    auto add = [&](const std::shared_ptr<AnimationClip>& clip) {
        if (!clip) return;
        // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole name is kept.
        std::string file = clip->name.substr(clip->name.rfind('/') + 1);
        if (!animation.state(file)) animation.addClip(clip, file);
    };
    add(animation.clip);
    for (const auto& clip : animation.clips) add(clip);
}

}  // namespace orv
