// The house can be solved, whatever the preset, difficulty, extra locks and
// layout: starting from the items the shipped scene shows, a search over the
// use targets' rules (what each needs, what it opens) reaches the free main
// door, the car, the pipe out of the spider cellar and the robot. The rules
// are those of the dispatch; which targets stand in the house, how many
// screws each plate has, which items lie where and when the main door is
// free are read from the real scene and its puzzle state. The backyard's and
// the old house's items count once the backyard is reached: through the
// kitchen window, or (in the first layout, which has none) the garage door.
#include <map>
#include <set>

#include "puzzles/PuzzlesFixture.h"

namespace orv::test {
namespace {

// A use target's rule: it stands in the house (or `target` is empty), and
// with one of `anyItem` (none needed when empty) and every one of `flags`
// reached it gives `gives`. `count` targets of the name are needed (screws).
struct Rule {
    const char* target;
    std::vector<const char*> anyItem;
    std::vector<const char*> flags;
    const char* gives;
    int count = 1;
};

const std::vector<Rule> rules = {
    // the main door
    {"planka", {"hammer"}, {}, "PlankHit"},
    {"HangLock", {"hanglockkey"}, {}, "UsedPadlockKey"},
    {"Kabel", {"avbitare", "chaincutter"}, {}, "CutWire1"},
    {"Kabel2", {"avbitare", "chaincutter"}, {}, "CutWire2"},
    {"DigitalPadlock", {"dpadlockCode"}, {}, "UsedCode"},
    {"HardBatteryDoorLocker", {"battery"}, {}, "UsedBattery"},
    {"SkruvSpakBox", {"screwdriver"}, {}, "ScrewedSwitchEX", 4},
    {"Spak", {}, {"ScrewedSwitchEX"}, "OpenedExLock"},
    {"ExitDoorCollEscape", {"exitkey"}, {"IsDoorFree"}, "EscapeDoor"},
    // the car
    {"HangLockGarage", {"hanglockkey"}, {}, "usedPadlockForPort"},
    {"GarageportOpen", {}, {"usedPadlockForPort"}, "openedPort"},
    // the backyard and the old house: through the kitchen window, or the garage door
    {"Window", {}, {}, "Backyard"},
    {"", {}, {"openedPort"}, "Backyard"},
    {"CarBatteryCollider", {"carbattery"}, {}, "PlacedCarBattery"},
    {"EnginePartCollider", {"topplock"}, {}, "PlacedEnginePart"},
    {"SparkplugCable", {"sparkplug"}, {}, "usedSparkPlug"},
    {"EngineScrewPoint", {"wrench"}, {}, "SkruvEngine", 6},
    {"FuelTankCollider", {"gascan"}, {}, "TankFuelled"},
    {"", {}, {"openedPort", "PlacedCarBattery", "PlacedEnginePart", "usedSparkPlug", "SkruvEngine", "TankFuelled"},
     "EscapeCar"},
    // the pipe: into the spider cellar by the hatch or the backyard's grate
    {"LuckaVRclosed", {"spiderkey"}, {}, "SpiderCellar"},
    {"GridBackyardMove", {}, {"Backyard"}, "SpiderCellar"},
    {"", {}, {"openFlight", "Backyard"}, "SpiderCellar"},  // no grate over the backyard's flight
    {"WheelCrankCollider", {"wheelcrank"}, {"SpiderCellar"}, "Nest"},
    {"ironDoorLock", {"woodenstick"}, {"Nest"}, "PlacedStick"},
    {"ChainCutCollider", {"chaincutter"}, {"Nest"}, "UsedChainCutter"},
    {"PadlockSpiderCellar", {"rustypadlockkey"}, {"Nest"}, "UsedRustyPadlock"},
    {"1_IronDoor_L", {}, {"PlacedStick", "UsedChainCutter", "UsedRustyPadlock"}, "EscapePipe"},
    // the robot: the electric room opens to a dart or a shot on its plate
    {"", {"armborst"}, {"dart"}, "ElectricRoom"},
    {"", {"shotgun", "Shotgun2"}, {"ammo"}, "ElectricRoom"},
    {"ElectricCoilDoor", {"eckey"}, {"ElectricRoom"}, "usedElecKey"},
    {"ColliderChargeBaton", {"baton"}, {"usedElecKey"}, "ChargedBaton"},
    {"SpecialKeyLock", {"specialkey"}, {}, "RobotRoom"},
    {"RechargingBulb", {}, {"ChargedBaton", "RobotRoom"}, "RechargedSites", 4},
    {"CollPlaceData", {"data"}, {"RobotRoom"}, "PlacedUSB"},
    {"ButtonRoboSparking", {}, {"PlacedUSB", "RechargedSites"}, "RechargedRobot"},
    {"CollEnterBody", {}, {"RechargedRobot"}, "EscapeRobo"},
    // what puzzles give: darts in the weapon locker, the assembled shotgun
    {"WeaponLockerDoor", {"weaponkey"}, {}, "dart"},
    {"ColliderShotgunPieces", {"shotgunp1"}, {}, "P1"},
    {"ColliderShotgunPieces", {"shotgunp2"}, {}, "P2"},
    {"ColliderShotgunPieces", {"shotgunp3"}, {}, "P3"},
    {"", {}, {"P1", "P2", "P3"}, "shotgun"},
    {"", {}, {"arrowOnFloor"}, "dart"},
    {"", {}, {"ammoOnFloor"}, "ammo"},
};

// The parts of the house behind a lock (x, y, z boxes): no item a rule needs
// may lie there.
struct Box {
    const char* behind;
    vec3 lo, hi;
};
const Box lockedParts[] = {
    {"the spider cellar", {-6, 7.5, 12.2}, {17, 11.2, 47}},
    {"the robot's room", {0, 19.5, 0}, {5, 24, 12}},
    {"the electric room", {11.75, 10.8, 0}, {18, 13.4, 3.5}},
    {"the secret room", {14, 16.6, 0}, {18, 19.2, 5}},
};
// The backyard and the old house: their items count once the backyard is reached.
const Box backyard = {"the backyard", {-14, 12.5, 12.2}, {34, 18, 44}};
bool inBox(vec3 at, const Box& b) { return glm::all(glm::greaterThanEqual(at, b.lo)) && glm::all(glm::lessThanEqual(at, b.hi)); }

struct Config {
    int preset, diff, version, el;
};

class SolvableTest : public PuzzlesTest, public testing::WithParamInterface<Config> {
protected:
    // Items the house shows, and where.
    std::multimap<std::string, vec3> looseItems() {
        std::multimap<std::string, vec3> out;
        SceneObject* items = find("HouseItems");
        std::vector<SceneObject*> todo{items};
        while (!todo.empty()) {
            SceneObject* o = todo.back();
            todo.pop_back();
            if (!o->activeSelf()) continue;
            if (o->layer() == *layers::index("Item") && !o->tag().empty() && o->tag() != "Untagged")
                out.emplace(o->tag(), o->position());
            for (SceneObject* c : o->children()) todo.push_back(c);
        }
        return out;
    }
    int standing(const std::string& name) {
        if (name.empty()) return 1;
        int n = 0;
        for (SceneObject* o : scene().findAllNamed(name, true))
            if (o->activeInHierarchy()) ++n;
        return n;
    }
};

TEST_P(SolvableTest, EveryWayOutCanBeReachedFromTheItemsOfTheHouse) {
    const Config c = GetParam();
    load([&](SettingsStore& s) {
        s.writeInt("PresetChoosin", c.preset + 1);
        s.writeInt("Diff", c.diff);
        s.writeInt("CURVERSION", c.version);
        s.writeInt("EL", c.el);
    });
    frame();
    const auto items = looseItems();
    std::set<std::string> have;
    auto take = [&have](const std::string& tag) {
        bool grew = have.insert(tag).second;
        if (tag == "arrow" || tag == "ammo") grew = have.insert(tag + "OnFloor").second || grew;
        return grew;
    };
    for (const auto& [tag, at] : items)
        if (!inBox(at, backyard)) take(tag);
    if (!standing("GridBackyardMove")) have.insert("openFlight");

    // No item that opens something lies behind a lock.
    for (const Rule& r : rules)
        for (const char* tag : r.anyItem)
            for (auto [it, end] = items.equal_range(tag); it != end; ++it)
                for (const Box& b : lockedParts)
                    EXPECT_FALSE(glm::all(glm::greaterThanEqual(it->second, b.lo)) &&
                                 glm::all(glm::lessThanEqual(it->second, b.hi)))
                        << tag << " lies in " << b.behind;

    HandlePuzzles& puzzles = hp();
    auto doorFree = [&] {
        puzzles.PlankHit = have.count("PlankHit") ? 2.0f : 0.0f;
        puzzles.UsedPadlockKey = have.count("UsedPadlockKey");
        puzzles.CutWire1 = have.count("CutWire1");
        puzzles.CutWire2 = have.count("CutWire2");
        puzzles.UsedCode = have.count("UsedCode");
        puzzles.UsedBattery = have.count("UsedBattery");
        puzzles.OpenedExLock = have.count("OpenedExLock");
        return puzzles.doorLocksOpen();
    };
    for (bool grew = true; grew;) {
        grew = false;
        for (const Rule& r : rules) {
            if (have.count(r.gives) || standing(r.target) < r.count) continue;
            bool item = r.anyItem.empty();
            for (const char* tag : r.anyItem) item = item || have.count(tag);
            bool flags = true;
            for (const char* f : r.flags) flags = flags && have.count(f);
            if (item && flags) grew = have.insert(r.gives).second || grew;
        }
        if (!have.count("IsDoorFree") && doorFree()) grew = have.insert("IsDoorFree").second;
        if (have.count("Backyard"))
            for (const auto& [tag, at] : items) grew = take(tag) || grew;
    }
    for (const char* way : {"EscapeDoor", "EscapeCar", "EscapePipe", "EscapeRobo"}) EXPECT_TRUE(have.count(way)) << way;
}

std::vector<Config> allConfigs() {
    std::vector<Config> out;
    for (int preset = 1; preset <= 5; ++preset)
        for (int diff = 0; diff <= 4; ++diff)
            for (int version = 0; version <= 2; ++version)
                for (int el = 0; el <= 1; ++el) out.push_back({preset, diff, version, el});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Settings, SolvableTest, testing::ValuesIn(allConfigs()), [](const auto& info) {
    const Config& c = info.param;
    return "Preset" + std::to_string(c.preset) + "Diff" + std::to_string(c.diff) + "Version" +
           std::to_string(c.version) + (c.el ? "ExtraLocks" : "");
});

}  // namespace
}  // namespace orv::test
