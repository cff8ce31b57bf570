/*
 * Builds the steps and goals of a route as plain values and runs nothing itself. Each builder sets
 * a kind and a label through one helper, then fills in the fields that kind needs, and the rest
 * keep their defaults from the header. Conditions are stored here and not called, so whatever they
 * capture must live as long as the act or goal that holds them.
 */
#include "app/bot/BotGoal.h"

#include "app/bot/BotItems.h"

namespace orv::bot {

namespace {

// Joins the labels with " or ": hammer and vas give "Hammer or Orvella's vase". A tag the item
// table lacks stands as itself, and no tags give an empty string.
std::string labelOf(const std::vector<std::string>& tags) {
    std::string s;
    for (const std::string& t : tags) {
        const ItemInfo* i = itemByTag(t);
        if (!s.empty()) s += " or ";
        s += i ? i->label : t;
    }
    return s;
}

BotAct act(BotAct::Kind kind, std::string label) {
    BotAct a;
    a.kind = kind;
    a.label = std::move(label);
    return a;
}

}  // namespace

// The label must be built before the tags are moved away, or it would be made from an emptied
// list.
BotAct fetch(std::vector<std::string> tags) {
    BotAct a = act(BotAct::Kind::Fetch, "fetch " + labelOf(tags));
    a.tags = std::move(tags);
    return a;
}

BotAct useOn(const std::string& target, const std::string& what) {
    BotAct a = act(BotAct::Kind::Use, what.empty() ? "use " + target : "use " + what + " on " + target);
    a.target = target;
    return a;
}

BotAct pressKey(const std::string& key, const std::string& what) {
    BotAct a = act(BotAct::Kind::Key, what);
    a.key = key;
    return a;
}

BotAct holdKey(const std::string& key, float seconds, const std::string& what) {
    BotAct a = act(BotAct::Kind::HoldKey, what);
    a.key = key;
    a.seconds = seconds;
    return a;
}

BotAct holdButton(const std::string& control, float seconds, const std::string& what) {
    BotAct a = act(BotAct::Kind::HoldButton, what);
    a.target = control;
    a.seconds = seconds;
    return a;
}

BotAct holdOn(const std::string& target, const std::string& control, float seconds, std::function<bool()> until,
              const std::string& what) {
    BotAct a = act(BotAct::Kind::HoldOn, what);
    a.target = target;
    a.key = control;
    a.seconds = seconds;
    a.until = std::move(until);
    return a;
}

// The time limit stays 0 here: the condition is what marks the end, and it shares the field that
// the other waiting acts use.
BotAct enter(const std::string& place, std::function<bool()> inside, const std::string& what) {
    BotAct a = act(BotAct::Kind::Enter, what);
    a.target = place;
    a.until = std::move(inside);
    return a;
}

BotAct wait(float seconds) {
    BotAct a = act(BotAct::Kind::Wait, "wait");
    a.seconds = seconds;
    return a;
}

BotAct waitUntil(std::function<bool()> until, float seconds, const std::string& what) {
    BotAct a = act(BotAct::Kind::WaitUntil, what);
    a.until = std::move(until);
    a.seconds = seconds;
    return a;
}

// The label is read before the tags move into the fetch act. With the tag hammer and a target X
// the acts read "fetch Hammer" and "use Hammer on X". The goal keeps the default three attempts
// and applies under every setting unless the caller changes that.
BotGoal useItemGoal(const std::string& name, std::vector<std::string> tags, const std::string& target,
                    std::function<bool()> done) {
    BotGoal g;
    g.name = name;
    g.done = std::move(done);
    g.target = target;
    const std::string what = labelOf(tags);
    g.acts = {fetch(std::move(tags)), useOn(target, what)};
    return g;
}

}  // namespace orv::bot
