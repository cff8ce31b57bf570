// Calls into components by the names of their types and members.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "player/Collaborators.h"
#include "support/TestWorld.h"

namespace orv {

// Stands for a component of another part of the game.
class CollabProbe : public Component {
public:
    int Calls = 0;
    float Day = 3;
    void Knock() { ++Calls; }
    static void reflect(Reflector<CollabProbe>& r) {
        r.field("Calls", &CollabProbe::Calls).field("Day", &CollabProbe::Day).op("Knock", &CollabProbe::Knock);
    }
};
ORV_COMPONENT(CollabProbe);

namespace {

TEST(CollaboratorsTest, ReachesAComponentByItsNamesAndSkipsWhatIsAbsent) {
    auto world = test::makeWorld();
    Scene& scene = world->emptyScene();
    SceneObject* holder = scene.create("Holder");
    SceneObject* other = scene.create("Other");
    auto* probe = holder->add<CollabProbe>();

    EXPECT_EQ(collab::holderOf(scene, "CollabProbe"), holder);
    EXPECT_TRUE(collab::call(holder, "CollabProbe", "Knock"));
    EXPECT_EQ(probe->Calls, 1);
    EXPECT_EQ(collab::read(holder, "CollabProbe", "Day"), Json(3.0f));
    EXPECT_TRUE(collab::write(holder, "CollabProbe", "Day", 5));
    EXPECT_EQ(probe->Day, 5);
    EXPECT_FALSE(collab::write(holder, "CollabProbe", "Day", "five")) << "a value that does not fit";

    // Each missing piece: no object, no such component there, no such type,
    // no such member.
    EXPECT_FALSE(collab::call(nullptr, "CollabProbe", "Knock"));
    EXPECT_FALSE(collab::call(other, "CollabProbe", "Knock"));
    EXPECT_FALSE(collab::call(holder, "NoSuchType", "Knock"));
    EXPECT_FALSE(collab::call(holder, "CollabProbe", "NoSuchOperation"));
    EXPECT_TRUE(collab::read(holder, "CollabProbe", "NoSuchField").is_null());
    EXPECT_TRUE(collab::read(other, "CollabProbe", "Day").is_null());
    EXPECT_FALSE(collab::write(nullptr, "CollabProbe", "Day", 1));
    EXPECT_EQ(collab::holderOf(scene, "NoSuchType"), nullptr);
    EXPECT_EQ(probe->Calls, 1);
}

}  // namespace
}  // namespace orv
