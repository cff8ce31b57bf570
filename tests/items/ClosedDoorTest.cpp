// The view stops at the house's closed doors: nothing behind a shut door,
// drawer or cupboard can be taken through it.
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "items/ItemsFixture.h"

namespace orv {
namespace {

using test::ItemsTest;

std::string labelOf(PickRay& r) {
    Text* label = r.T_HighlightItem.get();
    return label && label->object().activeSelf() ? label->text : "";
}

TEST_F(ItemsTest, NothingIsTakenThroughAClosedDoor) {
    standInBedroom();
    PickRay& r = ray();
    SceneObject* holder = scene().findIncludingInactive("Door1");
    ASSERT_TRUE(holder);
    SceneObject* hinge = holder->children().empty() ? nullptr : holder->children().front();
    ASSERT_TRUE(hinge && !hinge->children().empty());
    SceneObject& leaf = *hinge->children().front();
    ASSERT_EQ(leaf.name(), "Innerdoor");
    BoxCollider* shut = leaf.get<BoxCollider>();
    ASSERT_TRUE(shut);

    // The view 1.2 m before the shut leaf, from the side where the leaf is
    // the first thing in the way, and a wrench 1 m beyond it.
    const vec3 centre = leaf.transformPoint(shut->center);
    const vec3 normal = leaf.rotation() * vec3(0, 0, 1);
    view().setParent(nullptr, true);
    bool seen = false;
    for (float side : {1.0f, -1.0f}) {
        const vec3 from = centre + side * 1.2f * normal, along = -side * normal;
        auto hit = Physics::raycast(*world, from, along, 2.0f, layers::all & ~layers::mask({"Player"}),
                                    QueryTriggers::Ignore);
        if (!hit || hit->object != &leaf) continue;
        view().setPositionAndRotation(from, math::lookRotation(along));
        seen = true;
        break;
    }
    ASSERT_TRUE(seen) << "no side of the door can be seen";
    SceneObject* wrench = houseItem("wrench");
    ASSERT_TRUE(wrench);
    Ref<SceneObject> item(wrench);
    holdUp(wrench, 2.2f);

    run(0.1);  // the moved wrench's collider is in place after a physics step
    EXPECT_EQ(labelOf(r), "") << "the label names nothing behind the door";
    EXPECT_FALSE(r.Ring->activeSelf());
    tapKey("E");
    EXPECT_FALSE(holding(r.H_WR));
    EXPECT_TRUE(item) << "the wrench still lies behind the door";

    // The same wrench with the door out of the way is in reach.
    shut->setEnabled(false);
    run(0.1);
    EXPECT_EQ(labelOf(r), "Wrench");
    tapKey("E");
    EXPECT_TRUE(holding(r.H_WR));
}

}  // namespace
}  // namespace orv
