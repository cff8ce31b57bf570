// Where the shipped house keeps its items: every loose item, in every
// preset and at every random spot, lies on a floor in the open, where the
// player's view can rest on it.
#include "engine/physics/Physics.h"
#include "items/ItemsFixture.h"

namespace orv {
namespace {

using test::ItemsTest;

void expectReachable(World& world, SceneObject& item, LayerMask view) {
    SCOPED_TRACE(item.path());
    const vec3 at = item.position();
    auto fromAbove = Physics::raycast(world, at + vec3(0, 1.2f, 0), vec3(0, -1, 0), 2, view, QueryTriggers::Ignore);
    ASSERT_TRUE(fromAbove);
    EXPECT_EQ(fromAbove->object, &item) << "something lies over it: " << fromAbove->object->path();
    // Below it, beyond its own box, lies the floor it rests on. (The cast
    // starts well above the floor: one that starts a few centimetres over a
    // long slab can slip through it.)
    const vec3 over = at + vec3(0, 0.5f, 0);
    auto hits = Physics::raycastAll(world, over, vec3(0, -1, 0), 1, layers::all, QueryTriggers::Ignore);
    bool floor = false;
    for (const RaycastHit& h : hits) floor = floor || (h.object != &item && h.distance > 0.5f && h.distance < 0.8f);
    EXPECT_TRUE(floor) << "nothing under it";
}

TEST_F(ItemsTest, EveryLooseItemLiesInTheOpenOnAFloor) {
    load();
    frame();
    const LayerMask view = layers::mask({"Default", "Noisy", "Item", "Door", "EnemyPass"});
    SceneObject* root = scene().findIncludingInactive("HouseItems");
    ASSERT_TRUE(root);
    // The presets share the house's free spots: one group at a time.
    for (SceneObject* group : root->children()) group->setActive(false);
    int checked = 0;
    for (SceneObject* group : root->children()) {
        group->setActive(true);
        frame();
        for (SceneObject* item : group->children()) {
            if (item->layer() != *layers::index("Item")) continue;  // the spots' markers
            expectReachable(*world, *item, view);
            ++checked;
        }
        group->setActive(false);
    }
    // The random spots: each marker with something of its kind moved there.
    for (const char* spots : {"PiecePoses", "VasePositions", "PoisonSpawns"}) {
        SceneObject* markers = scene().findIncludingInactive(spots);
        ASSERT_TRUE(markers) << spots;
        const std::string kind = spots;
        SceneObject* probe = scene().findIncludingInactive(kind == "PiecePoses"      ? "tb1"
                                                           : kind == "PoisonSpawns" ? "PTrap"
                                                                                    : "GrandpaVase");
        ASSERT_TRUE(probe);
        probe->setActive(true);
        if (probe->parent()) probe->parent()->setActive(true);
        for (SceneObject* marker : markers->children()) {
            probe->setPosition(marker->position());
            frame();
            expectReachable(*world, *probe, view);
            ++checked;
        }
    }
    EXPECT_GE(checked, 5 * 47 + 4 + 12 + 3 + 3);
}

}  // namespace
}  // namespace orv
