// The car: the garage opened, the engine made whole, the tank filled, then
// in with the key, started, and backed and driven into the south wall until
// it breaks (docs/escapes.md).
#include "app/bot/BotPlanner.h"
#include "app/bot/BotRoutes.h"

namespace orv::bot {

std::vector<BotGoal> routeCar(BotPlanner&) { return {}; }

}  // namespace orv::bot
