// Lifecycle hooks, deferred destruction and finding objects.
#include <gtest/gtest.h>

#include "support/TestWorld.h"

namespace orv {

// Records every hook it receives into a shared journal.
class Recorder : public Component {
public:
    // Null until a test wires it; hooks that run before then leave no entry.
    std::vector<std::string>* journal = nullptr;
    std::string label = "r";
    void note(const char* hook) {
        if (journal) journal->push_back(label + "." + hook);
    }
    void awake() override { note("awake"); }
    void onEnable() override { note("enable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void fixedUpdate() override { note("fixed"); }
    void lateUpdate() override { note("late"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
};

namespace {

using Journal = std::vector<std::string>;

struct LifecycleTest : ::testing::Test {
    Journal journal;  // outlives the world: teardown hooks still write to it
    std::unique_ptr<World> world = test::makeWorld();
    // Initialised from world, so it must stay declared after it. Members are destroyed in reverse
    // order, which takes the world down while the journal still exists.
    Scene& scene = world->emptyScene();

    // The journal is set only after add returns, so anything add triggers on an active object goes
    // unrecorded. A test that wants awake must add to an inactive object and activate it
    // afterwards.
    Recorder* addRecorder(SceneObject* o, const std::string& label) {
        auto* r = o->add<Recorder>();
        r->journal = &journal;
        r->label = label;
        return r;
    }
};

TEST_F(LifecycleTest, HooksRunInOrderAcrossFramesAndStates) {
    SceneObject* o = scene.create("A");
    o->setActive(false);  // so the recorder is wired before awake
    Recorder* r = addRecorder(o, "a");
    EXPECT_TRUE(journal.empty()) << "nothing runs on an inactive object";
    o->setActive(true);
    // Both hooks run inside setActive, before any step.
    EXPECT_EQ(journal, (Journal{"a.awake", "a.enable"}));
    journal.clear();

    world->step(0.02f);  // exactly one physics step
    // start is held back until the first step and comes ahead of the fixed update there.
    EXPECT_EQ(journal, (Journal{"a.start", "a.fixed", "a.update", "a.late"}));
    journal.clear();

    r->setEnabled(false);
    // A whole frame passes while the recorder is off, so an update that slipped through would
    // stand between the two entries.
    world->step(0.02f);
    r->setEnabled(true);
    EXPECT_EQ(journal, (Journal{"a.disable", "a.enable"})) << "a disabled component gets no updates";
    journal.clear();

    o->setActive(false);
    o->setActive(true);
    EXPECT_EQ(journal, (Journal{"a.disable", "a.enable"})) << "awake and start run once only";
    journal.clear();

    scene.destroy(o);
    EXPECT_TRUE(journal.empty()) << "destruction waits for the end of the frame";
    world->step(0.02f);
    // The doomed object still gets its full frame of updates; disable and destroy follow
    // lateUpdate.
    EXPECT_EQ(journal, (Journal{"a.fixed", "a.update", "a.late", "a.disable", "a.destroy"}));
}

// An object is active only if its own flag and those of its ancestors are on. The parent going off
// disables the child's component but leaves the child's flag alone, so the two can then be changed
// in either order.
TEST_F(LifecycleTest, ChildrenFollowTheParentsActiveFlag) {
    SceneObject* parent = scene.create("P");
    SceneObject* child = scene.create("C", parent);
    addRecorder(child, "c");
    journal.clear();
    parent->setActive(false);
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_EQ(journal, (Journal{"c.disable"}));
    child->setActive(false);
    parent->setActive(true);
    // The child's flag went off while the parent was off, so the parent coming back does not wake
    // it.
    EXPECT_FALSE(child->activeInHierarchy()) << "own flag still off";
    child->setActive(true);
    EXPECT_TRUE(child->activeInHierarchy());
}

// A component that spawns and destroys others from its update.
class Spawner : public Component {
public:
    std::vector<std::string>* journal = nullptr;
    int frame = 0;
    void update() override {
        // The counter is 0 only in the first update, so later frames spawn nothing.
        if (frame++ == 0) {
            SceneObject* o = scene().create("Late");
            // Inactive while it is wired, so that awake and enable already find the journal.
            o->setActive(false);
            auto* r = o->add<Recorder>();
            r->journal = journal;
            r->label = "late";
            o->setActive(true);
        }
    }
};

// The spawn happens in the middle of the update pass. The newcomer misses that pass but is reached
// by the same frame's lateUpdate, before its own start has run.
TEST_F(LifecycleTest, ComponentsAddedDuringAnUpdateStartOnTheNextFrame) {
    auto* s = scene.create("S")->add<Spawner>();
    s->journal = &journal;
    world->step(1.0f / 60);
    // Awake and enable at once; no start or update in the frame it was made.
    EXPECT_EQ(journal, (Journal{"late.awake", "late.enable", "late.late"}));
    journal.clear();
    world->step(1.0f / 60);
    ASSERT_GE(journal.size(), 2u);
    // Only the first entry is fixed: start must come before whatever other hooks the second frame
    // runs.
    EXPECT_EQ(journal[0], "late.start");
}

TEST_F(LifecycleTest, DestroyedObjectsLeaveFindsAtOnceAndRefsAtTheEndOfTheFrame) {
    SceneObject* o = scene.create("Noise");
    o->setTag("noiseobject");
    SceneObject* child = scene.create("Inner", o);
    // After the step the raw pointers dangle, so only these references may be asked whether the
    // objects still exist.
    Ref<SceneObject> ref = o, childRef = child;
    scene.destroy(o);
    EXPECT_EQ(scene.find("Noise"), nullptr);
    EXPECT_EQ(scene.findWithTag("noiseobject"), nullptr);
    EXPECT_TRUE(ref) << "still there until the frame ends";
    world->step(1.0f / 60);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef) << "children go with their parent";
    // Only the parent was passed to destroy, so a count of zero shows that the child was removed
    // as well.
    EXPECT_EQ(scene.objectCount(), 0u);
}

TEST_F(LifecycleTest, FindsCoverNamesTagsInactiveObjectsAndRenames) {
    SceneObject* a = scene.create("Door");
    SceneObject* b = scene.create("Door");
    b->setTag("golv");
    a->setActive(false);
    EXPECT_EQ(scene.find("Door"), b) << "find skips inactive objects";
    // Both doors match once inactive objects count, and a was made before b.
    EXPECT_EQ(scene.findIncludingInactive("Door"), a) << "the earliest created comes first";
    EXPECT_EQ(scene.findWithTag("golv"), b);
    b->setName("Door2");
    EXPECT_EQ(scene.find("Door2"), b);
    // The name still belongs to a, but a is inactive and find passes it over.
    EXPECT_EQ(scene.find("Door"), nullptr);
    b->setTag("Untagged");
    EXPECT_TRUE(scene.findAllWithTag("golv").empty());
    // The innermost call runs first, so Player is made, then Pivot under it, then Camera under
    // Pivot.
    SceneObject* cam = scene.create("Camera", scene.create("Pivot", scene.create("Player")));
    EXPECT_EQ(scene.findPath("Player/Pivot/Camera"), cam);
    EXPECT_EQ(cam->path(), "Player/Pivot/Camera");
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsItsObject) {
    SceneObject* o = scene.create("O");
    Recorder* r = addRecorder(o, "r");
    Ref<Recorder> ref = r;
    scene.destroy(r);
    // The component disappears from lookups at once, but it is only removed, with its destroy
    // hook, during the next step.
    EXPECT_EQ(o->get<Recorder>(), nullptr) << "a destroyed component is not found";
    world->step(1.0f / 60);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(o->components().empty());
    EXPECT_EQ(journal.back(), "r.destroy");
}

// Holds references into and out of its own hierarchy.
class Linker : public Component {
public:
    // The copy test points one reference at a child and one at an unrelated object, since a copy
    // must treat the two differently.
    Ref<SceneObject> inside, outside;
    Ref<Linker> self;
    int value = 0;
    static void reflect(Reflector<Linker>& r) {
        r.field("inside", &Linker::inside).field("outside", &Linker::outside).field("self", &Linker::self);
        r.field("value", &Linker::value);
    }
};
ORV_COMPONENT(Linker);

// References that point within the template must lead to the matching object or component in the
// copy, while a reference to something outside keeps its target. Plain values are carried over.
TEST_F(LifecycleTest, SpawnedCopiesAreNamedCloneAndPointIntoThemselves) {
    SceneObject* world0 = scene.create("WorldThing");
    SceneObject* tpl = scene.create("BearTrap");
    SceneObject* jaw = scene.create("Jaw", tpl);
    auto* l = tpl->add<Linker>();
    l->inside = jaw;
    l->outside = world0;
    l->self = l;
    l->value = 7;
    tpl->setActive(false);  // a template kept inactive

    SceneObject* copy = scene.instantiate(*tpl, vec3(1, 2, 3), math::fromEuler({0, 90, 0}));
    EXPECT_EQ(copy->name(), "BearTrap(Clone)");
    EXPECT_FALSE(copy->activeSelf()) << "a copy keeps the original's own flag";
    // Needed before the find below, which skips inactive objects.
    copy->setActive(true);
    EXPECT_EQ(scene.find("BearTrap(Clone)"), copy);
    auto* cl = copy->get<Linker>();
    // Stops here if the copy shares the template's component, since the checks after it would then
    // say nothing about copying.
    ASSERT_NE(cl, l);
    EXPECT_EQ(cl->value, 7);
    EXPECT_EQ(cl->inside.get(), copy->findChild("Jaw"));
    EXPECT_EQ(cl->outside.get(), world0);
    EXPECT_EQ(cl->self.get(), cl);
    EXPECT_NEAR(glm::distance(copy->position(), vec3(1, 2, 3)), 0, 1e-5);
}

TEST_F(LifecycleTest, SpawningAndDestroyingInALoopReusesMemory) {
    SceneObject* tpl = scene.create("Effect");
    for (int i = 0; i < 19; ++i) scene.create("Part", tpl)->add<Linker>();
    tpl->setActive(false);
    world->step(1.0f / 60);
    // The slot table is shared by the whole process, so the test compares against a count taken
    // once the template has settled, not against a fixed number.
    size_t baseline = SlotTable::instance().liveCount();
    // Each round makes and destroys 20 objects, the effect and its 19 parts. One slot lost per
    // round would leave the count 200 too high.
    for (int round = 0; round < 200; ++round) {
        scene.destroy(scene.instantiate(*tpl));
        world->step(1.0f / 60);
    }
    EXPECT_EQ(SlotTable::instance().liveCount(), baseline) << "no slot is left behind";
    // What remains is the template itself with its parts.
    EXPECT_EQ(scene.objectCount(), 20u);
}

}  // namespace
}  // namespace orv

namespace orv {
namespace {

TEST(TemplateFileTest, SpawnsCopiesOfATemplateFile) {
    auto world = test::makeWorld();
    Scene& scene = world->emptyScene();
    Template t;
    t.file = "NoiseObject";
    // The quaternion is given with w first, so (1, 0, 0, 0) means no rotation.
    SceneObject* a = scene.instantiate(t, vec3(2, 0, 3), quat(1, 0, 0, 0));
    SceneObject* b = scene.instantiate(t, vec3(5, 0, 1), quat(1, 0, 0, 0));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->name(), "NoiseObject(Clone)");
    EXPECT_EQ(scene.findAllWithTag("noiseobject").size(), 2u) << "the original stays out of every find";
    // The copies carry the "(Clone)" suffix, so the plain name could only match the original.
    EXPECT_EQ(scene.find("NoiseObject"), nullptr);
    t.file = "NoSuchTemplate";
    // An unknown template gives null, which a caller has to check for.
    EXPECT_EQ(scene.instantiate(t, vec3(0), quat(1, 0, 0, 0)), nullptr);
}

}  // namespace
}  // namespace orv
