/*
 * Start1() spawns the noise, plays the sound and restarts the clip, then hands the clip's length
 * to ShowCutArea(), which waits that long before it shows CutArea. Start1() does not ask
 * dropping() itself, so a caller that must not interrupt a drop has to ask first.
 */
#include "traps/GuillotineAnim.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Assets.h"
#include "game/Show.h"

namespace orv {

namespace {
constexpr const char* dropClip = "giljotinOn";
}

bool GuillotineAnim::dropping() const { return anim && anim->isPlaying(dropClip); }

void GuillotineAnim::Start1() {
    if (!NoiseOBJ.empty() && CutArea) scene().instantiate(NoiseOBJ, CutArea->position(), CutArea->rotation());
    if (SoundGuillotine) playClipAtPoint(world(), SoundGuillotine, Gj ? Gj->position() : object().position());
    // Stays 0 without an Animation, and CutArea then has no drop to wait for.
    float length = 0;
    if (Animation* a = anim.get()) {
        a->stop();
        a->play(dropClip);
        length = a->getClipLength(dropClip);
    }
    startSequence(ShowCutArea(length));
}

Sequence GuillotineAnim::ShowCutArea(float after) {
    co_await wait(after);
    setShown(CutArea, true);
}

void GuillotineAnim::reflect(Reflector<GuillotineAnim>& r) {
    using G = GuillotineAnim;
    r.field("anim", &G::anim).field("Gj", &G::Gj).field("SoundGuillotine", &G::SoundGuillotine);
    r.field("CutArea", &G::CutArea).field("NoiseOBJ", &G::NoiseOBJ);
    r.op("Start1", &G::Start1);
}
ORV_COMPONENT(GuillotineAnim);

}  // namespace orv
