/*
 * Forwards three calls to the Gameovers in GO: two set its Fadin flag, the third runs EndProcess;
 * with GO empty they do nothing.
 */
#include "game/EndCam.h"

#include "game/Gameovers.h"

namespace orv {

void EndCam::Fade() {
    if (Gameovers* go = GO.get()) go->Fadin = true;
}

void EndCam::FadeOut() {
    if (Gameovers* go = GO.get()) go->Fadin = false;
}

void EndCam::Send() {
    if (Gameovers* go = GO.get()) go->EndProcess();
}

void EndCam::reflect(Reflector<EndCam>& r) {
    r.field("GO", &EndCam::GO);
    r.op("Fade", &EndCam::Fade).op("FadeOut", &EndCam::FadeOut).op("Send", &EndCam::Send);
}

}  // namespace orv
