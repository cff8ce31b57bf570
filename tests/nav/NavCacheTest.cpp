// The bake cache beside the user's data: reused while the input is the same,
// rebaked when it changes, and never trusted when damaged.
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/SceneLoader.h"
#include "engine/nav/NavCache.h"
#include "nav/NavFixture.h"

namespace orv {
namespace {

using test::addBox;
using test::addFloor;

namespace fs = std::filesystem;

// Bakes a small walled room into a real folder on disk and checks when a later build may take the
// mesh from the file there. The usual path is one build to get a file, a change to the scene or to
// the file's bytes, then another build, with lastLoadWasCached telling a load from a bake. The
// damage suites keep the path found on the first mesh and ask for the same corners after the
// rebake. Two tests stand apart from the fixture: one has no cache folder, the other loads a JSON
// scene in two worlds that share one.
std::vector<fs::path> cacheFiles(const fs::path& userData) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(userData / "navcache", ec)) out.push_back(e.path());
    return out;
}

std::string readFile(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// Truncates first, so shorter bytes leave no old tail behind. The stream is a temporary that
// closes at the end of the statement, so the bytes are out before the next build reads them.
void writeFile(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

struct NavCacheTest : test::NavTest {
    SceneObject* wall = nullptr;

    void SetUp() override { buildRoom(scene); }
    void buildRoom(Scene& s) {
        addFloor(s, {-6, 0, -6}, {6, 0, 6});
        wall = addBox(s, "Wall", {-0.1f, 0, -6}, {0.1f, 2.5f, 3});
    }
    // The wall runs from z = -6 to 3 and both points lie at z = -4, so the path has to bend round
    // the open end. Its corners therefore show where the mesh puts the wall.
    NavPath probe() { return nav.calculatePath({-4, 0, -4}, {4, 0, -4}); }
};

TEST_F(NavCacheTest, ALaterLoadOfTheSameSceneReadsTheCache) {
    nav.build(scene);
    EXPECT_FALSE(nav.lastLoadWasCached());
    const NavPath baked = probe();
    ASSERT_EQ(baked.status, NavPathStatus::Complete);
    const auto files = cacheFiles(cacheDir);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].filename().string().rfind("NavTest-", 0), 0u) << files[0];

    // A new run of the game, the same scene built again.
    auto again = test::makeNavWorld(cacheDir);
    Scene& s = again->emptyScene("NavTest");
    buildRoom(s);
    NavigationWorld& nav2 = *again->service<NavigationWorld>();
    nav2.build(s);
    EXPECT_TRUE(nav2.lastLoadWasCached());
    const NavPath cached = nav2.calculatePath({-4, 0, -4}, {4, 0, -4});
    ASSERT_EQ(cached.status, NavPathStatus::Complete);
    // No tolerance: the mesh read back must give the same floats as the baked one.
    EXPECT_EQ(cached.corners, baked.corners);
}

struct ChangeCase {
    const char* name;
    std::function<void(NavCacheTest&)> change;
};

void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

struct NavCacheChangeTest : NavCacheTest, ::testing::WithParamInterface<ChangeCase> {};

TEST_P(NavCacheChangeTest, AChangedInputRebakesAndReplacesTheFile) {
    nav.build(scene);
    const auto before = cacheFiles(cacheDir);
    ASSERT_EQ(before.size(), 1u);
    GetParam().change(*this);
    nav.build(scene);
    EXPECT_FALSE(nav.lastLoadWasCached());
    const auto after = cacheFiles(cacheDir);
    ASSERT_EQ(after.size(), 1u) << "the stale file is gone";
    // The file's name follows from the input, so a changed input gives a new name rather than new
    // bytes under the old one.
    EXPECT_NE(after[0], before[0]);
    // Nothing changed since the last build, so this one must hit the file written for the new
    // input.
    nav.build(scene);
    EXPECT_TRUE(nav.lastLoadWasCached());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NavCacheChangeTest,
    ::testing::Values(
        ChangeCase{"WallMoved", [](NavCacheTest& t) { t.wall->translate({0.5f, 0, 0}); }},
        ChangeCase{"WallTurned", [](NavCacheTest& t) { t.wall->setEulerAngles({0, 10, 0}); }},
        ChangeCase{"ObjectAdded", [](NavCacheTest& t) { addBox(t.scene, "Crate", {2, 0, 2}, {3, 1, 3}); }},
        ChangeCase{"ObjectHidden", [](NavCacheTest& t) { t.wall->setActive(false); }},
        ChangeCase{"SettingsChanged",
                   [](NavCacheTest& t) { t.scene.settings = {{"navigation", {{"agentRadius", 0.4}}}}; }}));

struct DamageCase {
    const char* name;
    std::function<std::string(const std::string&)> damage;
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

struct NavCacheDamageTest : NavCacheTest, ::testing::WithParamInterface<DamageCase> {};

TEST_P(NavCacheDamageTest, ADamagedFileIsIgnoredAndRewritten) {
    nav.build(scene);
    const NavPath baked = probe();
    const fs::path file = cacheFiles(cacheDir).at(0);
    writeFile(file, GetParam().damage(readFile(file)));

    nav.build(scene);
    EXPECT_FALSE(nav.lastLoadWasCached());
    ASSERT_TRUE(nav.hasNavMesh());
    EXPECT_EQ(probe().corners, baked.corners);
    nav.build(scene);
    EXPECT_TRUE(nav.lastLoadWasCached()) << "written anew";
}

// Works on its own copy. XOR with a mask that is not zero changes whatever byte was there; `at`
// must lie inside the string.
std::string flipped(std::string s, size_t at) {
    s[at] = char(s[at] ^ 0x5a);
    return s;
}

// Garbage keeps the length and spoils the content. Doubled has the whole good file as its first
// half, so a reader that ignored what follows would accept it.
INSTANTIATE_TEST_SUITE_P(
    Cases, NavCacheDamageTest,
    ::testing::Values(DamageCase{"Empty", [](const std::string&) { return std::string(); }},
                      DamageCase{"CutShort", [](const std::string& s) { return s.substr(0, s.size() / 2); }},
                      DamageCase{"LastByteMissing", [](const std::string& s) { return s.substr(0, s.size() - 1); }},
                      DamageCase{"ByteFlippedInTheLayers", [](const std::string& s) { return flipped(s, s.size() / 2); }},
                      DamageCase{"ByteFlippedInTheHeader", [](const std::string& s) { return flipped(s, 3); }},
                      DamageCase{"Garbage", [](const std::string& s) { return std::string(s.size(), '\x7f'); }},
                      DamageCase{"Doubled", [](const std::string& s) { return s + s; }}));

// Damage the checksum cannot catch (a file written with its sum whole): the
// reader must still stay inside the file and the tiles inside their sizes.
struct Edit {
    const char* name;
    // Gets the file's body (all but the checksum) and the offset of its tile count.
    std::function<void(std::string& body, size_t tileCountAt)> apply;
};

void PrintTo(const Edit& e, std::ostream* os) { *os << e.name; }

struct NavCacheSignedDamageTest : NavCacheTest, ::testing::WithParamInterface<Edit> {};

// Walks the layout of an intact file, with no bounds checks. The fixed part is 40 bytes, the layer
// count follows, then each layer as a 4-byte size and its data. With two layers of 100 and 60
// bytes, `at` goes 44, 148, 212, and 212 is returned.
size_t tileCountOffset(const std::string& file) {
    size_t at = 8 + 4 + 8 + 12 + 4 + 4;  // magic, format, hash, origin, tiles along x and z
    uint32_t layers = 0, size = 0;
    std::memcpy(&layers, file.data() + at, 4);
    at += 4;
    for (uint32_t i = 0; i < layers; ++i, at += 4 + size) std::memcpy(&size, file.data() + at, 4);
    return at;
}

TEST_P(NavCacheSignedDamageTest, IsIgnoredAndRewritten) {
    nav.build(scene);
    const NavPath baked = probe();
    const fs::path file = cacheFiles(cacheDir).at(0);
    const std::string original = readFile(file);
    std::string body = original.substr(0, original.size() - 8);
    GetParam().apply(body, tileCountOffset(original));
    const uint64_t sum = navHash(body.data(), body.size());
    writeFile(file, body + std::string(reinterpret_cast<const char*>(&sum), 8));

    nav.build(scene);
    EXPECT_FALSE(nav.lastLoadWasCached());
    ASSERT_TRUE(nav.hasNavMesh());
    EXPECT_EQ(probe().corners, baked.corners);
    EXPECT_EQ(readFile(file), original) << "written anew";
}

// On a little-endian machine the single-byte edits work on high bytes: the second byte of the
// count set to 1 makes it at least 256, and 0x7f in the top byte of the first tile's size claims
// about two billion bytes.
INSTANTIATE_TEST_SUITE_P(
    Cases, NavCacheSignedDamageTest,
    ::testing::Values(
        Edit{"NoTiles", [](std::string& b, size_t at) { b.resize(at); }},  // the layout before tiles were kept
        Edit{"MoreTilesThanThere", [](std::string& b, size_t at) { b[at + 1] = 1; }},
        Edit{"ATileBiggerThanTheFile", [](std::string& b, size_t at) { b[at + 4 + 3] = 0x7f; }},
        Edit{"ATileShorterThanItsHeaderSays",
             [](std::string& b, size_t at) {
                 uint32_t size = 0;
                 std::memcpy(&size, b.data() + at + 4, 4);
                 // Drops the last four bytes of the first tile's data and then lowers its size
                 // field to match, so the file itself still adds up. With a size of 500, the four
                 // bytes from at + 504 go and 496 is stored.
                 b.erase(at + 8 + size - 4, 4);
                 size -= 4;
                 std::memcpy(b.data() + at + 4, &size, 4);
             }},
        Edit{"ATileOfMorePolygonsThanItHolds", [](std::string& b, size_t at) {
                 // The tile's header: magic, version, x, y, layer, user id, then the polygon count.
                 const size_t polyCount = at + 8 + 6 * 4;
                 // The third byte of a little-endian count, so the tile claims 65,536 polygons
                 // more.
                 b[polyCount + 2] = char(b[polyCount + 2] + 1);
             }}));

// The planted file is whole, its checksum holds and its name is right. Nothing but what it records
// of its input can give it away.
TEST_F(NavCacheTest, AFileMadeFromOtherInputIsNotTrusted) {
    nav.build(scene);
    const std::string original = readFile(cacheFiles(cacheDir).at(0));
    wall->translate({2, 0, 0});
    nav.build(scene);
    const fs::path moved = cacheFiles(cacheDir).at(0);
    writeFile(moved, original);  // the wall's old position, under the new name

    nav.build(scene);
    EXPECT_FALSE(nav.lastLoadWasCached());
    EXPECT_NE(readFile(moved), original) << "rewritten for the moved wall";
}

TEST(NavCacheOff, WithoutAUserDataFolderEveryLoadBakes) {
    auto world = test::makeNavWorld({});
    Scene& s = world->emptyScene("NoCache");
    addFloor(s, {-2, 0, -2}, {2, 0, 2});
    NavigationWorld& nav = *world->service<NavigationWorld>();
    nav.build(s);
    // The same scene again, which a cache folder would have turned into a hit.
    nav.build(s);
    EXPECT_TRUE(nav.hasNavMesh());
    EXPECT_FALSE(nav.lastLoadWasCached());
}

// A scene file: settings, static floor, agent and carving obstacle from data.
TEST(NavSceneFile, LoadingASceneBakesItsMeshThenReadsItFromTheCache) {
    const fs::path root = test::uniqueTempDir("nav-scene");
    fs::create_directories(root / "scenes");
    // The floor's top is at -0.1 + 0.2 / 2 = 0, and the door's 2 m depth covers the floor's whole
    // width, so it leaves no way past.
    writeFile(root / "scenes" / "Sauna.json", R"({
      "settings": {"navigation": {"agentRadius": 0.25}},
      "objects": [
        {"name": "Floor", "static": true, "position": [0, -0.1, 0], "scale": [20, 0.2, 2],
         "components": [{"type": "MeshRenderer", "mesh": "Cube"}]},
        {"name": "Door", "position": [0, 1, 0],
         "components": [{"type": "NavMeshObstacle", "shape": "Box", "size": [0.1, 2, 2], "carving": true}]},
        {"name": "Enemy", "position": [-8, 0, 0],
         "components": [{"type": "NavMeshAgent", "speed": 2, "stoppingDistance": 0.5, "baseOffset": 0}]}
      ]})");
    WorldConfig c = test::testConfig(false);
    c.dataRoot = root;
    c.cacheDir = root / "cache";
    // Two fresh worlds over one cache folder, and the loop variable is the expected answer: the
    // first has to bake, the second finds the file.
    for (bool cached : {false, true}) {
        World world(c);
        // Must be in place before the scene loads, since no build is called here.
        world.addService(std::make_unique<NavigationWorld>(world));
        std::vector<std::string> errors;
        ASSERT_TRUE(world.loadSceneNow("Sauna", &errors)) << (errors.empty() ? "" : errors[0]);
        auto& nav = *world.service<NavigationWorld>();
        EXPECT_EQ(nav.lastLoadWasCached(), cached);
        EXPECT_EQ(nav.settings().agentRadius, 0.25f);
        auto* enemy = world.scene()->find("Enemy")->get<NavMeshAgent>();
        ASSERT_TRUE(enemy->isOnNavMesh()) << "set down when the scene starts";
        EXPECT_EQ(enemy->speed, 2);
        test::run(world, 1, 0.02f);
        EXPECT_FALSE(nav.isReachable({-8, 0, 0}, {8, 0, 0})) << "the door carves from the first frame";
    }
    fs::remove_all(root);
}

}  // namespace
}  // namespace orv
