#pragma once
// The player's clips live in assets/clips/player/; the player plays them by
// their own names ("idle", "PlayerHukarSig", "playerLandBad"), without the folder.
#include "engine/anim/Animation.h"

namespace orv {

// Gives every clip of the animation a state named after its file alone.
void nameStatesByFile(Animation& animation);

}  // namespace orv
