#pragma once
// A route is a list of goals in the order the bot works on them; a goal is a
// condition read from the scene (a lock open, a part in place) and the acts
// that bring it about, played in turn until the condition holds. Acts are
// the shared primitives below; a route file (RouteDoor.cpp, ...) only names
// goals and their acts (docs/bot.md).
#include <functional>
#include <string>
#include <vector>

namespace orv::bot {

struct BotAct {
    enum class Kind {
        Fetch,       // have an item with one of `tags` in hand (drop another first)
        Use,         // walk to where the view meets `target`, look at it, press E
        Key,         // tap `key`
        HoldKey,     // hold `key` for `seconds`
        HoldButton,  // hold a finger on the on-screen control `target` for `seconds`
        HoldOn,      // look at `target` as for Use, then hold a finger on the control `key`
                     // until `until` holds, at most `seconds`
        Enter,       // walk into the hiding place `target`'s volume and press R until `until` holds
        Wait,        // stand for `seconds`
        WaitUntil,   // stand until `until` holds, at most `seconds`
    };
    Kind kind = Kind::Wait;
    std::vector<std::string> tags;
    std::string target, key;
    float seconds = 0;
    std::function<bool()> until;
    std::string label;  // what the report's last step says
};

struct BotGoal {
    std::string name;
    std::function<bool()> done;
    std::function<bool()> applies = [] { return true; };  // false: the settings leave this goal out
    std::vector<BotAct> acts;
    int attempts = 3;    // rounds of the acts before the bot calls itself stuck
    std::string target;  // the use target recorded in the report once done ("" for none)
};

// The primitives.
BotAct fetch(std::vector<std::string> tags);
BotAct useOn(const std::string& target, const std::string& what);
BotAct pressKey(const std::string& key, const std::string& what);
BotAct holdKey(const std::string& key, float seconds, const std::string& what);
BotAct holdButton(const std::string& control, float seconds, const std::string& what);
BotAct holdOn(const std::string& target, const std::string& control, float seconds, std::function<bool()> until,
              const std::string& what);
BotAct enter(const std::string& place, std::function<bool()> inside, const std::string& what);
BotAct wait(float seconds);
BotAct waitUntil(std::function<bool()> until, float seconds, const std::string& what);

// A goal that needs one of `tags` in hand used on `target`.
BotGoal useItemGoal(const std::string& name, std::vector<std::string> tags, const std::string& target,
                    std::function<bool()> done);

}  // namespace orv::bot
