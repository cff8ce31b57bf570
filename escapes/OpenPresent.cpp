/*
 * Replaces the present with a randomly drawn gift. RandomGift plays the sound, spawns the pop
 * effect and one gift at the present's own position and rotation, then destroys the present.
 */
#include "escapes/OpenPresent.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "game/SettingsKeys.h"

namespace orv {

void OpenPresent::spawn(const Template& gift, int copies) {
    for (int i = 0; i < copies; ++i) scene().instantiate(gift, object().position(), object().rotation());
}

void OpenPresent::RandomGift() {
    if (Sound) playClipAtPoint(world(), Sound, object().position());
    spawn(Bum);
    // Draws 0 to 4 have their own gifts; anything else falls to default and gives a single shell.
    switch (world().random.range(0, 6)) {
        case 0: spawn(GranpaRag); break;
        case 1: spawn(Dart_); break;
        case 2: spawn(Explosion); break;
        case 3: spawn(Ammo, 7); break;
        // The textures setting picks which of two trap templates is used.
        case 4: spawn(world().settings().readInt(keys::Textures) == 1 ? BearTrapNM : BearTrap); break;
        default: spawn(Ammo); break;
    }
    // Comes last, since the sound and each spawn read this object's position.
    scene().destroy(&object());
}

void OpenPresent::reflect(Reflector<OpenPresent>& r) {
    r.field("Ammo", &OpenPresent::Ammo)
        .field("Dart_", &OpenPresent::Dart_)
        .field("BearTrap", &OpenPresent::BearTrap)
        .field("BearTrapNM", &OpenPresent::BearTrapNM)
        .field("Explosion", &OpenPresent::Explosion)
        .field("GranpaRag", &OpenPresent::GranpaRag)
        .field("Bum", &OpenPresent::Bum)
        .field("Sound", &OpenPresent::Sound);
    r.op("RandomGift", &OpenPresent::RandomGift);
}
ORV_COMPONENT(OpenPresent);

}  // namespace orv
