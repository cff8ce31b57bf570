// Picking up, swapping and dropping the items of the shipped house, driven
// with the E and Space keys as a player would.
#include <array>

#include "game/ItemSpawn.h"
#include "game/PlayerStatus.h"
#include "enemies/EnemyController.h"
#include "engine/ui/Selectable.h"
#include "items/ItemsFixture.h"

namespace orv {
namespace {

using test::ItemsTest;

struct Row {
    const char* tag;
    Ref<SceneObject> PickRay::*slot;
    const char* name;
    int number;  // 0: dropped as a placed trap
};

// The game's item table: what the label shows for each pick-up tag, which
// hand slot holds it and the number it is dropped with.
const std::array<Row, 52> rows = {{
    {"armborst", &PickRay::H_CR, "Crossbow", 1},
    {"avbitare", &PickRay::H_CP, "Cutting pliers", 2},
    {"battery", &PickRay::H_BA, "Battery", 3},
    {"gascan", &PickRay::H_GAS, "Gasoline can", 4},
    {"birdseed", &PickRay::H_BS, "Bird seed", 5},
    {"book", &PickRay::H_BO, "Book", 6},
    {"brunnsvevpickup", &PickRay::H_WH, "Winch handle", 7},
    {"carbattery", &PickRay::H_CB, "Car battery", 8},
    {"carkey", &PickRay::H_CK, "Car key", 9},
    {"chaincutter", &PickRay::H_CC, "Chain cutter", 10},
    {"dpadlockCode", &PickRay::H_CO, "Padlock code", 11},
    {"baton", &PickRay::H_BATON, "Electric baton", 12},
    {"eckey", &PickRay::H_EK, "Cabinet key", 13},
    {"hammer", &PickRay::H_HA, "Hammer", 14},
    {"hanglockkey", &PickRay::H_PK, "Padlock key", 15},
    {"exitkey", &PickRay::H_MK, "Master key", 16},
    {"kugg1", &PickRay::H_CW1, "Cogwheel", 17},
    {"kugg2", &PickRay::H_CW2, "Cogwheel", 18},
    {"meat", &PickRay::H_MEAT, "Meat", 19},
    {"melon", &PickRay::H_ME, "Watermelon", 20},
    {"pepperspray", &PickRay::H_SPRAY, "Pepper spray", 21},
    {"plankawalk", &PickRay::H_PL, "Plank", 22},
    {"playhousekey", &PickRay::H_PLAYK, "Playhouse key", 23},
    {"remotecontrol", &PickRay::H_RC, "Remote Control", 24},
    {"data", &PickRay::H_DATA, "Robot data container", 25},
    {"rustypadlockkey", &PickRay::H_RPK, "Rusty padlock key", 26},
    {"safekey", &PickRay::H_SK, "Safe key", 27},
    {"screwdriver", &PickRay::H_SD, "Screwdriver", 28},
    {"shotgun", &PickRay::H_SG, "Single barrel shotgun", 29},
    {"Shotgun2", &PickRay::H_DSH, "Double barrel shotgun", 30},
    {"shotgunp1", &PickRay::H_PS1, "Shotgun part", 31},
    {"shotgunp2", &PickRay::H_PS2, "Shotgun part", 32},
    {"shotgunp3", &PickRay::H_PS3, "Shotgun part", 33},
    {"sparkplug", &PickRay::H_SP, "Spark plug", 34},
    {"specialkey", &PickRay::H_SPK, "Special key", 35},
    {"spiderkey", &PickRay::H_SPIDERK, "Spider key", 36},
    {"tb1", &PickRay::H_PP1, "Piece of painting", 38},
    {"tb2", &PickRay::H_PP2, "Piece of painting", 39},
    {"tb3", &PickRay::H_PP3, "Piece of painting", 40},
    {"tb4", &PickRay::H_PP4, "Piece of painting", 41},
    {"teddy", &PickRay::H_TE, "Velmira's teddy", 42},
    {"message", &PickRay::H_TM, "Victim's message", 43},
    {"topplock", &PickRay::H_EP, "Engine part", 44},
    {"weaponkey", &PickRay::H_WK, "Weapon key", 45},
    {"vas", &PickRay::H_VAS, "Orvella's vase", 46},
    {"vas2", &PickRay::H_VAS2, "Vase", 47},
    {"Vas3", &PickRay::H_VAS3, "Grandpa's vase", 48},
    {"wheelcrank", &PickRay::H_WC, "Wheel crank", 49},
    {"woodenstick", &PickRay::H_WS, "Wooden stick", 50},
    {"wrench", &PickRay::H_WR, "Wrench", 51},
    {"freezetrap", &PickRay::H_FT, "Freeze trap", 0},
    {"poisontrap", &PickRay::H_PTRAP, "Poison trap", 0},
}};

std::string labelOf(PickRay& r) {
    Text* label = r.T_HighlightItem.get();
    return label && label->object().activeSelf() ? label->text : "";
}

// Every item of the house: the label names it, E puts it in its own hand
// slot and removes it from the house, and a drop frees a copy carrying the
// same tag again (a trap comes back as a placed trap at the trap's point).
TEST_F(ItemsTest, EveryItemIsNamedHeldInItsSlotAndDroppedWithItsNumber) {
    standInBedroom();
    PickRay& r = ray();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.tag);
        SceneObject* item = houseItem(row.tag);
        ASSERT_TRUE(item) << "the house has no item tagged " << row.tag;
        Ref<SceneObject> ref(item);
        holdUp(item);
        frame();
        EXPECT_EQ(labelOf(r), row.name);
        EXPECT_TRUE(r.Ring->activeSelf()) << "the interact button is shown";

        tapKey("E");
        ASSERT_TRUE(holding(r.*row.slot)) << "the item is in its hand slot";
        EXPECT_FALSE(ref) << "the picked-up object is gone from the house";
        EXPECT_TRUE(r.Drop1->activeSelf());
        EXPECT_FALSE(r.Ring->activeSelf());
        EXPECT_EQ(labelOf(r), "");

        r.CheckItemDropping();
        EXPECT_FALSE(holding(r.*row.slot));
        EXPECT_FALSE(r.Drop1->activeSelf());
        if (row.number == 0) {
            const std::string trap = row.slot == &PickRay::H_FT ? "ItemFreezeTrap(Clone)" : "ItemPoisonTrap(Clone)";
            SceneObject* placed = scene().find(trap);
            ASSERT_TRUE(placed) << "the trap is placed";
            EXPECT_EQ(placed->tag(), row.tag);
            scene().destroy(placed);
            frame();
            continue;
        }
        SceneObject* copy = scene().find("ItemDrop(Clone)");
        ASSERT_TRUE(copy) << "a drop template is spawned";
        EXPECT_EQ(copy->get<ItemSpawn>()->CountItem, float(row.number));
        frame();
        std::vector<SceneObject*> freed = freeItems(row.tag);
        ASSERT_EQ(freed.size(), 1u) << "the dropped item is free in the house again";
        scene().destroy(freed.front());
        frame();
    }
}

// Holding A and picking up B puts A back into the house at the drop point,
// as a fresh drop template with A's number, before B is in the hand.
TEST_F(ItemsTest, PickingUpWhileHoldingDropsTheHeldItemAtTheDropPoint) {
    standInBedroom();
    PickRay& r = ray();
    pickUp(houseItem("hammer"));
    ASSERT_TRUE(holding(r.H_HA));

    holdUp(houseItem("wrench"));
    frame();
    world->input.beginFrame();
    world->input.keyPress("E");
    world->step(dt);
    EXPECT_TRUE(holding(r.H_WR));
    EXPECT_FALSE(holding(r.H_HA));
    SceneObject* copy = scene().find("ItemDrop(Clone)");
    ASSERT_TRUE(copy) << "the hammer's drop template is waiting for its first frame";
    EXPECT_EQ(copy->get<ItemSpawn>()->CountItem, 14.0f);
    EXPECT_LT(glm::length(copy->position() - r.DropP->position()), 1e-4f);

    world->input.beginFrame();
    world->input.keyRelease("E");
    world->step(dt);
    std::vector<SceneObject*> hammers = freeItems("hammer");
    ASSERT_EQ(hammers.size(), 1u);
    EXPECT_LT(glm::length(hammers.front()->position() - r.DropP->position()), 0.2f);
    EXPECT_FALSE(scene().find("ItemDrop(Clone)")) << "the template copy removes itself";
}

// Loads live in the interaction component: a shotgun dropped loaded is
// picked up loaded again, and a double barrel keeps its shells.
TEST_F(ItemsTest, ADroppedShotgunIsPickedUpAgainWithItsLoad) {
    standInBedroom();
    PickRay& r = ray();
    ASSERT_FALSE(r.LoadedGun);
    pickUp(houseItem("shotgun"));
    ASSERT_TRUE(holding(r.H_SG));
    EXPECT_TRUE(r.MoreAmmo1 && r.MoreAmmo1->activeSelf()) << "picking up a shotgun reveals more shells";
    pickUp(houseItem("ammo"));
    EXPECT_TRUE(r.LoadedGun);

    tapKey("Space");
    ASSERT_FALSE(holding(r.H_SG));
    run(1.5);  // it falls to the floor
    std::vector<SceneObject*> guns = freeItems("shotgun");
    ASSERT_EQ(guns.size(), 1u);
    pickUp(guns.front());
    EXPECT_TRUE(holding(r.H_SG));
    EXPECT_TRUE(r.LoadedGun);

    r.AmmoAmount = 2;
    pickUp(houseItem("Shotgun2"));
    ASSERT_TRUE(holding(r.H_DSH));
    EXPECT_EQ(freeItems("shotgun").size(), 1u) << "taking the double barrel dropped the single barrel";
    tapKey("Space");
    run(1.5);
    std::vector<SceneObject*> doubles = freeItems("Shotgun2");
    ASSERT_EQ(doubles.size(), 1u);
    pickUp(doubles.front());
    EXPECT_TRUE(holding(r.H_DSH));
    EXPECT_EQ(r.AmmoAmount, 2);
}

// Shells and darts are never held: they load the gun in the hand, refuse
// to load a full one and ask for the weapon without it.
TEST_F(ItemsTest, ShellsAndDartsLoadTheWeaponInTheHand) {
    standInBedroom();
    PickRay& r = ray();
    auto message = [&] {
        Text* line = r.T_NeedShit.get();
        return line && line->object().activeSelf() ? line->text : "";
    };
    r.AmmoAmount = 0;
    SceneObject* shells = holdUp(houseItem("ammo"));
    frame();
    EXPECT_EQ(labelOf(r), "Shotgun ammo");
    tapKey("E");
    EXPECT_EQ(message(), "I need a shotgun");
    EXPECT_TRUE(shells->activeSelf()) << "the shells stay";
    EXPECT_FALSE(r.buttonClicked);
    putAway(shells);

    // A shell goes in only while the gun rests: each pick-up and load plays its clip.
    pickUp(houseItem("Shotgun2"));
    run(1);
    pickUp(shells);
    EXPECT_EQ(r.AmmoAmount, 1);
    Ref<SceneObject> second(holdUp(houseItem("ammo")));
    frame();
    tapKey("E");
    EXPECT_EQ(r.AmmoAmount, 1) << "refused while the gun still moves";
    run(1);
    tapKey("E");
    EXPECT_EQ(r.AmmoAmount, 2);
    EXPECT_TRUE(!second || second->isDestroying()) << "the shell is used up";
    run(1);
    SceneObject* more = holdUp(houseItem("ammo"));
    ASSERT_TRUE(more);
    frame();
    tapKey("E");
    EXPECT_EQ(message(), "It's already loaded");
    EXPECT_EQ(r.AmmoAmount, 2);
    putAway(more);

    // A loaded crossbow drops its dart first; picked up again it is unloaded.
    pickUp(houseItem("armborst"));
    ASSERT_TRUE(holding(r.H_CR));
    Ref<SceneObject> dart(holdUp(houseItem("arrow")));
    frame();
    EXPECT_EQ(labelOf(r), "Tranquilizer dart");
    tapKey("E");
    EXPECT_TRUE(r.IsCharged);
    EXPECT_TRUE(r.H_TD->activeSelf()) << "the dart shows on the crossbow";
    EXPECT_FALSE(dart) << "the dart is used up";
    r.CheckItemDropping();
    EXPECT_FALSE(r.IsCharged);
    std::vector<SceneObject*> copies = scene().findAllNamed("ItemDrop(Clone)", true);
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[0]->get<ItemSpawn>()->CountItem, 37.0f) << "the dart comes out first";
    EXPECT_EQ(copies[1]->get<ItemSpawn>()->CountItem, 1.0f);
    EXPECT_EQ(copies[0]->position(), copies[1]->position());
    run(1.5);
    ASSERT_EQ(freeItems("arrow").size(), 1u);
    ASSERT_EQ(freeItems("armborst").size(), 1u);
    pickUp(freeItems("armborst").front());
    EXPECT_TRUE(holding(r.H_CR));
    EXPECT_FALSE(r.IsCharged);
    EXPECT_FALSE(r.H_TD->activeSelf());
}

// The first watermelon of the game tells the player about its contents.
TEST_F(ItemsTest, TheFirstWatermelonShowsItsHintOnce) {
    standInBedroom();
    PickRay& r = ray();
    pickUp(houseItem("melon"));
    ASSERT_TRUE(holding(r.H_ME));
    ASSERT_TRUE(r.T_NeedShit->object().activeSelf());
    EXPECT_EQ(r.T_NeedShit->text, "There's something inside this watermelon");
    EXPECT_TRUE(r.TookMelon);
    run(3);  // the message line's display time runs out
    EXPECT_FALSE(r.T_NeedShit->object().activeSelf());
    tapKey("Space");
    run(1.5);
    pickUp(freeItems("melon").front());
    EXPECT_TRUE(holding(r.H_ME));
    EXPECT_FALSE(r.T_NeedShit->object().activeSelf());
}

// A drop needs a held item, a free space ahead and a player who is not
// caught; a caught player sees no label and picks up nothing.
TEST_F(ItemsTest, DropsAndPickUpsAreRefusedWhenTheyCannotBeServed) {
    standInBedroom();
    PickRay& r = ray();
    tapKey("Space");
    EXPECT_FALSE(scene().find("ItemDrop(Clone)")) << "nothing held, nothing dropped";

    pickUp(houseItem("book"));
    ASSERT_TRUE(holding(r.H_BO));
    SceneObject* close = holdUp(houseItem("hammer"), 0.6f);
    frame();
    EXPECT_FALSE(r.CanDropDis) << "something is within a metre ahead";
    tapKey("Space");
    EXPECT_TRUE(holding(r.H_BO)) << "no drop into a wall";
    putAway(close);
    frame();
    EXPECT_TRUE(r.CanDropDis);

    PlayerStatus& status = *scene().findComponent<PlayerStatus>(true);
    status.IsJumpscared = true;
    holdUp(houseItem("wrench"));
    frame();
    EXPECT_EQ(labelOf(r), "") << "a caught player sees no item";
    tapKey("E");
    tapKey("Space");
    EXPECT_TRUE(holding(r.H_BO));
    EXPECT_FALSE(holding(r.H_WR));
    status.IsJumpscared = false;
    frame();
    EXPECT_EQ(labelOf(r), "Wrench");
}

// The on-screen buttons reach the same requests as the keys.
TEST_F(ItemsTest, TheInteractAndDropButtonsPickUpAndDrop) {
    standInBedroom();
    PickRay& r = ray();
    holdUp(houseItem("teddy"));
    frame();
    Button* interact = r.Ring->get<Button>();
    ASSERT_TRUE(interact);
    interact->onClick.invoke();
    frame();
    ASSERT_TRUE(holding(r.H_TE));
    Button* drop = r.Drop1->get<Button>();
    ASSERT_TRUE(drop);
    drop->onClick.invoke();
    frame();
    EXPECT_FALSE(holding(r.H_TE));
    frame();
    EXPECT_EQ(freeItems("teddy").size(), 1u);
}

// A dropped item that lands on the floor leaves a noise the enemies hear.
TEST_F(ItemsTest, ADroppedItemMakesANoiseWhereItLands) {
    standInBedroom();
    pickUp(houseItem("wrench"));
    ASSERT_TRUE(holding(ray().H_WR));
    EXPECT_FALSE(scene().findWithTag("noiseobject"));
    tapKey("Space");
    run(2);
    SceneObject* noise = scene().findWithTag("noiseobject");
    ASSERT_TRUE(noise) << "the drop made no noise object";
    std::vector<SceneObject*> wrenches = freeItems("wrench");
    ASSERT_EQ(wrenches.size(), 1u);
    EXPECT_LT(glm::length(noise->position() - wrenches.front()->position()), 1.0f);
}

// Every death drops the held item where the player died: at once, or for
// the bed catch when its sequence shows the player again.
struct DeathCase {
    const char* name;
    void (PlayerStatus::*death)();
    double dropsAfter;
};

void PrintTo(const DeathCase& c, std::ostream* os) { *os << c.name; }

class DeathDrop : public ItemsTest, public testing::WithParamInterface<DeathCase> {};

TEST_P(DeathDrop, TheHeldItemFalls) {
    standInBedroom();
    PickRay& r = ray();
    pickUp(houseItem("screwdriver"));
    ASSERT_TRUE(holding(r.H_SD));
    (scene().findComponent<PlayerStatus>(true)->*GetParam().death)();
    run(GetParam().dropsAfter);
    EXPECT_FALSE(holding(r.H_SD));
    frame();
    EXPECT_EQ(freeItems("screwdriver").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(EveryDeath, DeathDrop,
                         testing::Values(DeathCase{"Normal", &PlayerStatus::NormalDeath, 0},
                                         DeathCase{"Knock", &PlayerStatus::KnockDeath, 0},
                                         DeathCase{"Mom", &PlayerStatus::MomDeath, 0},
                                         DeathCase{"Bed", &PlayerStatus::OrvellaCaughtYouBed, 3.7}),
                         [](const auto& info) { return std::string(info.param.name); });

// The double barrel by Grandpa's bed stays in the house, switched off, and
// Grandpa's own shotgun goes with any double barrel the player takes.
TEST_F(ItemsTest, TakingTheShotgunByTheBedLeavesItThereHidden) {
    standInBedroom();
    PickRay& r = ray();
    ASSERT_TRUE(r.EnemyControl) << "found in the scene";
    SceneObject* grandpas = scene().create("GrandpasShotgun");
    r.EnemyControl->ShotgunGrandpa = grandpas;
    SceneObject* bed = houseItem("Shotgun2");
    bed->setName("ShotgunBed");
    pickUp(bed);
    EXPECT_TRUE(holding(r.H_DSH));
    Ref<SceneObject> kept(bed);
    ASSERT_TRUE(kept) << "not destroyed";
    EXPECT_FALSE(bed->activeSelf());
    EXPECT_FALSE(grandpas->activeSelf());

    // In Grandpa's hands it is no item at all.
    SceneObject* held = houseItem("Shotgun2");
    held->setName("ShotgunParentG");
    holdUp(held);
    frame();
    EXPECT_EQ(labelOf(r), "");
}

// The charger puts the baton straight into the hand, dropping what was there.
TEST_F(ItemsTest, TheChargedBatonReplacesTheHeldItem) {
    standInBedroom();
    PickRay& r = ray();
    pickUp(houseItem("hammer"));
    r.PickBaton();
    EXPECT_TRUE(holding(r.H_BATON));
    EXPECT_FALSE(holding(r.H_HA));
    EXPECT_TRUE(r.Drop1->activeSelf());
    frame();
    EXPECT_EQ(freeItems("hammer").size(), 1u);
}

// The message line: shown with its display time, replaced by the next one.
TEST_F(ItemsTest, MessagesShowOnTheMessageLineForTheirTime) {
    standInBedroom();
    PickRay& r = ray();
    r.FellObjectBackyard();
    ASSERT_TRUE(r.T_NeedShit->object().activeSelf());
    EXPECT_EQ(r.T_NeedShit->text, "Item fell out of bounds. It has been teleported in the backyard");
    run(2);
    EXPECT_TRUE(r.T_NeedShit->object().activeSelf());
    r.ShowMessage("I need a crossbow");
    run(2);
    EXPECT_TRUE(r.T_NeedShit->object().activeSelf()) << "a new message restarts the time";
    run(1);
    EXPECT_FALSE(r.T_NeedShit->object().activeSelf());
    r.ShowMessage("I need a shotgun");
    r.StopSetOfTexts();
    EXPECT_FALSE(r.T_NeedShit->object().activeSelf());
}

// Thrown out at the drop point, every item comes to rest on the bedroom's
// floor: none falls through it, however small.
TEST_F(ItemsTest, EveryDroppedItemComesToRestOnTheFloor) {
    standInBedroom();
    PickRay& r = ray();
    SceneObject* player = scene().find("Player");
    for (int number = 1; number <= 51; ++number) {
        player->setEulerAngles(vec3(0, 120 + 2.5f * float(number), 0));  // a fan across the room
        frame();
        SceneObject* copy = scene().instantiate(r.ItemDrop, r.DropP->position(), r.DropP->rotation());
        copy->get<ItemSpawn>()->CountItem = float(number);
        run(0.25);
    }
    run(3);
    const float floor = 16.6f;
    int resting = 0;
    for (const Row& row : rows) {
        if (row.number == 0) continue;
        std::vector<SceneObject*> freed = freeItems(row.tag);
        ASSERT_EQ(freed.size(), 1u) << row.tag;
        const float y = freed.front()->position().y;
        EXPECT_GT(y, floor - 0.05f) << row.tag << " fell through the floor";
        EXPECT_LT(y, floor + 0.7f) << row.tag << " is not on the floor";
        ++resting;
    }
    EXPECT_EQ(resting, 50);  // the dart has no row of its own
    EXPECT_EQ(freeItems("arrow").size(), 1u);
}

// A catch drops the held item 0.7 m ahead of the view, with no free space
// asked for: caught facing bedroom 1's south wall (z = 7) from nearer than
// that, the item must still land in the room, on its floor, not in the wall
// or in the corridor beyond it where no one could take it again.
TEST_F(ItemsTest, AnItemDroppedByACatchFacingAWallLandsThisSideOfIt) {
    standInBedroom();
    PickRay& r = ray();
    SceneObject* player = scene().find("Player");
    const float floor = 16.6f, wall = 7.0f;
    struct Stance {
        float fromWall, yaw;
    };
    SceneObject* hammer = houseItem("hammer");
    for (Stance stance : {Stance{0.45f, 180}, Stance{0.55f, 180}, Stance{0.7f, 180}, Stance{0.5f, 215}}) {
        SCOPED_TRACE("from the wall " + std::to_string(stance.fromWall) + ", yaw " + std::to_string(stance.yaw));
        player->setPosition(vec3(2.0f, player->position().y, 9.5f));
        frame();
        pickUp(hammer);
        ASSERT_TRUE(holding(r.H_HA));
        player->setPosition(vec3(2.0f, player->position().y, wall + stance.fromWall));
        player->setEulerAngles(vec3(0, stance.yaw, 0));
        frame();
        r.DeathAction();
        run(3);
        std::vector<SceneObject*> freed = freeItems("hammer");
        ASSERT_EQ(freed.size(), 1u);
        const vec3 at = freed.front()->position();
        EXPECT_GT(at.z, wall + 0.1f) << "the hammer is in the wall or beyond it";
        EXPECT_GT(at.y, floor - 0.05f) << "it fell through the floor";
        EXPECT_LT(at.y, floor + 0.4f) << "it hangs in the wall above the floor";
        hammer = freed.front();
    }
}

// A drop template told a number no item has frees nothing and still goes.
TEST_F(ItemsTest, ADropOfNoItemNumberLeavesNothingBehind) {
    standInBedroom();
    PickRay& r = ray();
    for (float number : {0.0f, 52.0f}) {
        SceneObject* copy = scene().instantiate(r.ItemDrop, r.DropP->position(), r.DropP->rotation());
        copy->get<ItemSpawn>()->CountItem = number;
        Ref<SceneObject> ref(copy);
        frame();
        frame();
        EXPECT_FALSE(ref) << number;
    }
    for (const Row& row : rows) EXPECT_TRUE(freeItems(row.tag).empty()) << row.tag;
}

}  // namespace
}  // namespace orv
