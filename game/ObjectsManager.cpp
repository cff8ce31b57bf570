/*
 * Lays out the game scene from the stored settings and random draws. start() first picks the set
 * of objects for the extras or version setting, then places the random pieces, activates one item
 * preset and finally chooses between two number pads. Poses come from lists of scene objects:
 * draw() picks one and placeAt() copies its position, and its rotation where asked. The preset
 * number is also written back to the settings store, which lets the next start continue the
 * rotation from it.
 */
#include "game/ObjectsManager.h"

#include <array>

#include "engine/core/World.h"
#include "game/SettingsKeys.h"
#include "game/Show.h"

namespace orv {

namespace {

using M = ObjectsManager;

// Does nothing when either side is null, so callers can pass the result of draw() unchecked and
// the object then stays where the scene put it. Without withRotation the object keeps its own
// rotation.
void placeAt(const Ref<SceneObject>& object, const SceneObject* pose, bool withRotation) {
    SceneObject* o = object.get();
    if (!o || !pose) return;
    o->setPosition(pose->position());
    if (withRotation) o->setRotation(pose->rotation());
}

}  // namespace

// The three later steps draw from the same random source, so reordering them changes which values
// each receives.
void ObjectsManager::start() {
    objectSet();
    setShown(AmmoThere, true);
    randomPlaces();
    itemPreset();
    numberPad();
}

void ObjectsManager::objectSet() {
    SettingsStore& s = world().settings();
    // Extras take precedence over the version: the early return skips the version switch and also
    // leaves ElectricCoil untouched.
    if (s.readInt(keys::Extras) != 0) {
        setShown(NewStuff, true);
        setShown(AreaCover, false);
        return;
    }
    switch (s.readInt(keys::CURVERSION)) {
        case 2: setShown(VanillaMode, true); break;
        case 1: setShown(OldVer, true); break;
        case 0: setShown(FirstVer, true); break;
        default: break;
    }
    // Reached for every version without extras, including a stored number the switch doesn't know,
    // which shows none of the three version objects.
    setShown(ElectricCoil, false);
}

// Returns null for an empty list, or when the picked entry is itself unset. The upper bound passed
// to range() is the list size, so it has to be exclusive for the index to stay valid.
SceneObject* ObjectsManager::draw(const Poses& poses) {
    if (poses.empty()) return nullptr;
    return poses[world().random.range(0, int(poses.size()))].get();
}

void ObjectsManager::randomPlaces() {
    SettingsStore& s = world().settings();
    // The pieces appear only for difficulty 0 or 1. Each has its own pose list, and the braced
    // initializer guarantees left-to-right evaluation, which keeps the order of the draws fixed.
    if (int diff = s.readInt(keys::Diff); diff == 0 || diff == 1) {
        setShown(Pieces, true);
        // Drawn first, in this order, then placed.
        SceneObject* poses[] = {draw(TB1_POSES), draw(TB2_POSES), draw(TB3_POSES), draw(TB4_POSES)};
        placeAt(TB1, poses[0], true);
        placeAt(TB2, poses[1], true);
        placeAt(TB3, poses[2], true);
        placeAt(TB4, poses[3], true);
    }
    // The vase is shown before a position is drawn, so with an empty list it still appears, at its
    // scene position.
    if (int grandpa = s.readInt(keys::Grandpa); grandpa == 1 || grandpa == 2) {
        setShown(GrandpaVase, true);
        placeAt(GrandpaVase, draw(VasePositionsGrandpa), false);
    }
    if (s.readInt(keys::PoisonTrap) == 1) {
        setShown(PTrap, true);
        placeAt(PTrap, draw(SpawnsPoison), false);
    }
}

void ObjectsManager::itemPreset() {
    // The setting selects the mode: 0 takes the presets in turn, 1 draws one, and 2 to 6 fix
    // presets 1 to 5. Any other value activates nothing.
    switch (int chooser = world().settings().readInt(keys::PresetChoosin)) {
        case 0: {
            // In turn: the stored value is the preset before, 0 after preset 5.
            int last = world().settings().readInt(keys::Preset);
            // A stored 2 activates preset 3, and a stored 4 activates preset 5, which stores 0 so
            // that the next start begins again at preset 1. A stored value outside 0 to 4
            // activates nothing and stays stored.
            if (last >= 0 && last <= 4) ActivatePreset(last + 1, false);
            break;
        }
        case 1: {
            int drawn = world().random.range(0, 6);
            // The draw yields 0 to 5 and 0 is folded into 1, so preset 1 takes two of the six
            // values and the others one each.
            ActivatePreset(drawn == 0 ? 1 : drawn, true);
            break;
        }
        default:
            // Shifts the setting down by one: 4 activates preset 3. That number is stored too, so
            // switching back to taking turns continues with preset 4.
            if (chooser >= 2 && chooser <= 6) ActivatePreset(chooser - 1, false);
            break;
    }
}

// Shows everything that belongs to preset n and records it as the last one used. `drawn` tells a
// random pick from a fixed or rotating one and matters only for preset 5.
void ObjectsManager::ActivatePreset(int n, bool drawn) {
    // Holds pointers to members rather than objects, so one static table serves every instance and
    // is resolved through `this` when used.
    struct Group {
        Ref<SceneObject> ObjectsManager::*preset, ObjectsManager::*presetN, ObjectsManager::*battery,
            ObjectsManager::*code, ObjectsManager::*guillotine, ObjectsManager::*first, ObjectsManager::*marker;
    };
    static const std::array<Group, 5> groups = {{
        {&M::Preset1, &M::Preset1N, &M::BatteryPL1, &M::CodePL1, &M::GuillotinePL1, &M::Preset1First, &M::Preset1O},
        {&M::Preset2, &M::Preset2N, &M::BatteryPL2, &M::CodePL2, &M::GuillotinePL2, &M::Preset2First, &M::Preset2O},
        {&M::Preset3, &M::Preset3N, &M::BatteryPL3, &M::CodePL3, &M::GuillotinePL3, &M::Preset3First, &M::Preset3O},
        {&M::Preset4, &M::Preset4N, &M::BatteryPL4, &M::CodePL4, &M::GuillotinePL4, &M::Preset4First, &M::Preset4O},
        {&M::Preset5, &M::Preset5N, &M::BatteryPL5, &M::CodePL5, &M::GuillotinePL5, &M::Preset1First, &M::Preset5O},
    }};
    // Must precede the table access, since n - 1 is used as the index without a further check.
    if (n < 1 || n > 5) return;
    const Group& g = groups[n - 1];
    for (auto field : {g.preset, g.presetN, g.battery, g.code, g.guillotine}) setShown(this->*field, true);
    SettingsStore& s = world().settings();
    s.writeInt(keys::Preset, n == 5 ? 0 : n);
    s.save();
    // A drawn preset 5 shows the fourth preset's first marker.
    setShown(n == 5 && drawn ? Preset4First : this->*g.first, true);
    setShown(this->*g.marker, true);
}

// Both pads get the same drawn pose before one is chosen, so the position doesn't depend on which
// pad is shown. NumberChoosen records the choice as 1 or 2.
void ObjectsManager::numberPad() {
    if (SceneObject* pose = draw(PositionsNumberPad)) {
        placeAt(NumberPad1, pose, true);
        placeAt(NumberPad2, pose, true);
    }
    // With the second pad the method ends here, and the InCoffin objects keep their scene
    // positions.
    if (world().random.range(0, 2) == 1) {
        NumberChoosen = 2;
        setShown(NumberPad2, true);
        return;
    }
    NumberChoosen = 1;
    setShown(NumberPad1, true);
    // This is the one N item with a spawn of its own; the other four share the spawns of the plain
    // items.
    placeAt(InCoffin_PR1N, Spawn_PR1N.get(), false);
    const std::array<Ref<SceneObject> ObjectsManager::*, 5> spawns = {&M::Spawn_PR1, &M::Spawn_PR2, &M::Spawn_PR3,
                                                                      &M::Spawn_PR4, &M::Spawn_PR5};
    const std::array<Ref<SceneObject> ObjectsManager::*, 5> items = {&M::InCoffin_PR1, &M::InCoffin_PR2,
                                                                     &M::InCoffin_PR3, &M::InCoffin_PR4,
                                                                     &M::InCoffin_PR5};
    const std::array<Ref<SceneObject> ObjectsManager::*, 4> itemsN = {&M::InCoffin_PR2N, &M::InCoffin_PR3N,
                                                                      &M::InCoffin_PR4N, &M::InCoffin_PR5N};
    for (int i = 0; i < 5; ++i) placeAt(this->*items[i], (this->*spawns[i]).get(), false);
    // itemsN starts at the second preset, hence the shift by one: at i = 0, InCoffin_PR2N goes to
    // Spawn_PR2, the same point as InCoffin_PR2.
    for (int i = 0; i < 4; ++i) placeAt(this->*itemsN[i], (this->*spawns[i + 1]).get(), false);
}

void ObjectsManager::reflect(Reflector<ObjectsManager>& r) {
    r.field("VanillaMode", &M::VanillaMode).field("OldVer", &M::OldVer).field("FirstVer", &M::FirstVer);
    r.field("NewStuff", &M::NewStuff).field("AreaCover", &M::AreaCover).field("ElectricCoil", &M::ElectricCoil);
    r.field("AmmoThere", &M::AmmoThere);
// Registers the nine numbered fields of one preset. The name string and the member are built from
// the same n, so 3 gives "BatteryPL3" with BatteryPL3, and the two can't drift apart.
#define ORV_PRESET_GROUP_REFLECT(n)                                                                     \
    r.field("Preset" #n, &M::Preset##n).field("Preset" #n "N", &M::Preset##n##N);                      \
    r.field("BatteryPL" #n, &M::BatteryPL##n).field("CodePL" #n, &M::CodePL##n);                       \
    r.field("GuillotinePL" #n, &M::GuillotinePL##n).field("Preset" #n "O", &M::Preset##n##O);          \
    r.field("InCoffin_PR" #n, &M::InCoffin_PR##n).field("InCoffin_PR" #n "N", &M::InCoffin_PR##n##N); \
    r.field("Spawn_PR" #n, &M::Spawn_PR##n);
    ORV_PRESET_NUMBERS(ORV_PRESET_GROUP_REFLECT)
#undef ORV_PRESET_GROUP_REFLECT
    r.field("Preset1First", &M::Preset1First).field("Preset2First", &M::Preset2First);
    r.field("Preset3First", &M::Preset3First).field("Preset4First", &M::Preset4First);
    r.field("TB1", &M::TB1).field("TB2", &M::TB2).field("TB3", &M::TB3).field("TB4", &M::TB4);
    r.field("TB1_POSES", &M::TB1_POSES).field("TB2_POSES", &M::TB2_POSES);
    r.field("TB3_POSES", &M::TB3_POSES).field("TB4_POSES", &M::TB4_POSES).field("Pieces", &M::Pieces);
    r.field("GrandpaVase", &M::GrandpaVase).field("VasePositionsGrandpa", &M::VasePositionsGrandpa);
    r.field("PTrap", &M::PTrap).field("SpawnsPoison", &M::SpawnsPoison);
    r.field("NumberPad1", &M::NumberPad1).field("NumberPad2", &M::NumberPad2);
    r.field("PositionsNumberPad", &M::PositionsNumberPad).field("Spawn_PR1N", &M::Spawn_PR1N);
    // Whatever value is loaded through this field is replaced in start(), because both branches of
    // numberPad() assign it.
    r.field("NumberChoosen", &M::NumberChoosen);
}

ORV_COMPONENT(ObjectsManager);

}  // namespace orv
