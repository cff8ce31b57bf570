// The generated assets in the build tree: complete, well-formed, following
// the placement conventions scenes rely on, and the same bytes on every run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Material.h"
#include "engine/core/Mesh.h"

namespace {

namespace fs = std::filesystem;
using orv::AssetDatabase;
using orv::Mesh;

// Checks the files the asset generator left in the build tree against its manifest, the engine's
// loaders and the names and sizes written down here. The suite reads the manifest once into a map
// by path, and its tests pick entries by kind and open the files they describe. Small parsers here
// read the OBJ text, the PNG header and the WAV chunks, while binary meshes and texture uploads go
// through the engine. The last test runs the generator a second time and compares the bytes. Tests
// that write files do so in a temporary directory named after the process.
const fs::path kBuild = ORVELLA_GENERATED_ROOT;
const fs::path kAssets = kBuild / "assets";

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string and no error, so the checks on the content have to notice it.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Lowest byte first, as WAV stores its numbers: 22 56 00 00 in hex is 22050. Each byte passes
// through uint8_t because char may be signed, and a byte from 0x80 up would otherwise spread its
// sign over the higher bytes. The caller must make sure that at + 3 lies inside the string.
uint32_t le32(const std::string& b, size_t at) {
    return static_cast<uint32_t>(static_cast<uint8_t>(b[at])) |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}
// The shift and the or work on int, hence the outer cast; two bytes fit the result without loss.
uint16_t le16(const std::string& b, size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}
// Highest byte first, as PNG stores its numbers: 00 00 02 00 is 512, where le32 would read 131072.
uint32_t be32(const std::string& b, size_t at) {
    return static_cast<uint32_t>(static_cast<uint8_t>(b[at])) << 24 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3]));
}

// Holds what the tests compare with the manifest. Normals, texture coordinates and indices are
// checked while parsing and then dropped.
struct Obj {
    std::vector<float> positions;  // xyz triples
    size_t triangles = 0;
    std::string error;  // empty when well-formed
};

// Parses the subset of OBJ the engine reads, reporting the first problem.
Obj parseObj(const std::string& text) {
    Obj obj;
    // Sets the reason and hands back a copy of what was read so far, so each check can end the
    // parse in one statement.
    auto fail = [&](const std::string& why) {
        obj.error = why;
        return obj;
    };
    std::vector<std::array<float, 3>> normals;
    size_t uvs = 0;
    // Face corners as v/vt/vn, kept until the whole text is read, because only then are the counts
    // known that the indices must stay within.
    std::vector<std::array<long, 3>> corners;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream in(line);
        std::string tag;
        in >> tag;
        // The tag stays empty on a blank line. A comment needs a space after its #, otherwise the
        // tag is a longer word and the line is reported as unexpected.
        if (tag.empty() || tag == "#" || tag == "o" || tag == "g") continue;
        if (tag == "v") {
            float x, y, z;
            if (!(in >> x >> y >> z)) return fail("bad v: " + line);
            obj.positions.insert(obj.positions.end(), {x, y, z});
        } else if (tag == "vt") {
            // Only the number is needed, to check the indices of the corners against.
            ++uvs;
        } else if (tag == "vn") {
            std::array<float, 3> n{};
            if (!(in >> n[0] >> n[1] >> n[2])) return fail("bad vn: " + line);
            normals.push_back(n);
        } else if (tag == "f") {
            std::string corner;
            int count = 0;
            while (in >> corner) {
                std::array<long, 3> idx{};
                // All three numbers must be there: "3/4" converts two and "3//5" only one, so both
                // are refused.
                if (std::sscanf(corner.c_str(), "%ld/%ld/%ld", &idx[0], &idx[1], &idx[2]) != 3)
                    return fail("face corner without v/vt/vn: " + line);
                corners.push_back(idx);
                ++count;
            }
            // Polygons with four or more corners are not split up but refused, so one face line is
            // one triangle in the count.
            if (count != 3) return fail("not a triangle: " + line);
            ++obj.triangles;
        } else {
            return fail("unexpected line: " + line);
        }
    }
    size_t vertices = obj.positions.size() / 3;
    // OBJ counts from 1, so with 8 vertices 1 to 8 are valid and 0 and 9 are not. The negative,
    // relative indices the format also knows are refused.
    for (const auto& c : corners)
        if (c[0] < 1 || static_cast<size_t>(c[0]) > vertices || c[1] < 1 || static_cast<size_t>(c[1]) > uvs ||
            c[2] < 1 || static_cast<size_t>(c[2]) > normals.size())
            return fail("index out of range");
    // The components are decimal text and rounded, so a length from 0.998 to 1.002 passes.
    for (const auto& n : normals)
        if (std::fabs(std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]) - 1.0f) > 2e-3f)
            return fail("normal not unit length");
    return obj;
}

// The manifest and the map are static: gtest makes a new fixture object for each test, but these
// are filled once and shared. The tests must therefore only read them.
class GeneratedAssets : public ::testing::Test {
protected:
    // Runs once, before the suite's first test. If the manifest is missing, the empty text makes
    // parse throw, so the loops do not quietly run over an empty map.
    static void SetUpTestSuite() {
        manifest = nlohmann::json::parse(readFile(kAssets / "manifest.json"));
        for (const auto& f : manifest["files"]) entries[f["path"].get<std::string>()] = f;
    }
    // at() throws for a path that is not listed, where operator[] would add an empty entry to the
    // map the other tests share.
    static const nlohmann::json& entry(const std::string& path) { return entries.at(path); }

    static inline nlohmann::json manifest;
    static inline std::map<std::string, nlohmann::json> entries;
};

TEST_F(GeneratedAssets, ManifestListsExactlyTheFilesWritten) {
    std::set<std::string> onDisk;
    // Only the three folders are listed, one level deep, so manifest.json beside them is not taken
    // for an unlisted file.
    for (const char* dir : {"meshes", "textures", "sounds"})
        for (const auto& f : fs::directory_iterator(kAssets / dir))
            onDisk.insert(std::string(dir) + "/" + f.path().filename().string());
    std::set<std::string> listed;
    for (const auto& [path, e] : entries) {
        listed.insert(path);
        std::string kind = e["kind"];
        std::string folder = path.substr(0, path.find('/'));
        // Both forms of a mesh share one folder. A kind that is neither a mesh nor a texture is
        // expected under sounds.
        EXPECT_EQ(folder, kind == "mesh" || kind == "mesh binary" ? "meshes" : kind == "texture" ? "textures" : "sounds")
            << path;
    }
    // Equal sets check both directions: a stray file on disk fails just like an entry whose file
    // is missing.
    EXPECT_EQ(onDisk, listed);
}

// The game loads the binary form; it must be the very mesh the OBJ text gives,
// to the last bit (colliders, the navigation mesh and its cache key come from it).
TEST_F(GeneratedAssets, EveryBinaryMeshIsItsObjToTheBit) {
    AssetDatabase assets;
    int compared = 0;
    for (const auto& [path, e] : entries) {
        if (e["kind"] != "mesh") continue;
        // replace_extension changes the path it is called on, so it works on a copy and obj keeps
        // its .obj ending.
        fs::path obj = kAssets / path, binary = fs::path(obj).replace_extension(".mesh");
        ASSERT_TRUE(entries.count("meshes/" + binary.filename().string())) << path << " has no binary form";
        std::string error;
        auto a = Mesh::loadFile(obj, assets, error);
        auto b = Mesh::loadFile(binary, assets, error);
        ASSERT_TRUE(a && b) << path << ": " << error;
        // Compares the stored bytes instead of the values: as floats 0.0 and -0.0 are equal, but
        // their bits differ.
        auto bits = [](const auto& v) {
            return std::string(reinterpret_cast<const char*>(v.data()), v.size() * sizeof(v[0]));
        };
        EXPECT_EQ(bits(a->positions), bits(b->positions)) << path;
        EXPECT_EQ(bits(a->normals), bits(b->normals)) << path;
        EXPECT_EQ(bits(a->uvs), bits(b->uvs)) << path;
        EXPECT_EQ(a->indices, b->indices) << path;
        ++compared;
    }
    // Without this the test would pass having compared nothing, for instance if no entry had the
    // kind "mesh".
    EXPECT_GT(compared, 50);
}

// What the renderers upload: the image as read, or turned upside down for the
// 3D renderer's texture coordinates, whether or not the pixels were kept.
TEST(TextureUpload, GivesThePixelsInTheOrderAskedFor) {
    AssetDatabase assets({kAssets});
    auto kept = assets.load<orv::Texture>("sky_night");
    ASSERT_TRUE(kept);
    const std::vector<uint8_t> top = kept->pixels();
    // Four bytes a pixel, so a row of a texture 512 wide is 2048 bytes.
    const size_t row = size_t(kept->width) * 4;
    ASSERT_EQ(top.size(), row * size_t(kept->height));
    for (bool keptFirst : {true, false}) {
        SCOPED_TRACE(keptFirst ? "pixels kept" : "pixels not kept");
        // The second round loads the texture anew through a database of its own. pixels() has not
        // been called on that one, so pixelsForUpload has to produce the same bytes without that
        // step.
        auto t = keptFirst ? kept : AssetDatabase({kAssets}).load<orv::Texture>("sky_night");
        EXPECT_EQ(t->pixelsForUpload(false), top);
        const std::vector<uint8_t> bottom = t->pixelsForUpload(true);
        ASSERT_EQ(bottom.size(), top.size());
        // Row y of the flipped image must be row height - 1 - y of the original: in one 256 high,
        // row 0 against 255 and row 1 against 254. The second row tells a real flip from a swap of
        // the outer rows alone.
        for (int y : {0, 1, t->height / 2, t->height - 1})
            EXPECT_TRUE(std::equal(bottom.begin() + std::ptrdiff_t(size_t(y) * row), bottom.begin() + std::ptrdiff_t(size_t(y + 1) * row),
                                   top.begin() + std::ptrdiff_t(size_t(t->height - 1 - y) * row)))
                << "row " << y;
    }
    // Makes sure the picture can show a flip at all: if its first and last rows were alike, the
    // comparison of those rows would pass for an image that was never turned.
    EXPECT_NE(std::vector<uint8_t>(top.begin(), top.begin() + std::ptrdiff_t(row)),
              std::vector<uint8_t>(top.end() - std::ptrdiff_t(row), top.end()))
        << "a sky whose top and bottom rows differ";
}

TEST(MeshBinary, RefusesFilesThatAreNotWholeMeshes) {
    // The process id keeps test runs going on at the same time out of each other's directory.
    fs::path dir = fs::temp_directory_path() / ("orvella-meshbin-" + std::to_string(getpid()));
    fs::create_directories(dir);
    // The stream is a temporary and closes at the end of its statement, so the bytes are on disk
    // before the path is returned. Each call replaces the file of the one before.
    auto write = [&](const std::string& bytes) {
        std::ofstream(dir / "m.mesh", std::ios::binary) << bytes;
        return dir / "m.mesh";
    };
    // The vertex count and the index count as raw 32-bit numbers. The length 8 is given because
    // the bytes contain zeros, which would end the string early if it were read as C text.
    auto counts = [](uint32_t n, uint32_t m) { return std::string(reinterpret_cast<const char*>(std::array{n, m}.data()), 8); };
    // 9 * 4 * 8 / 3 is 96 bytes: 3 vertices of 8 floats of 4 bytes, all zero.
    std::string triangle = std::string(9 * 4 * 8 / 3, '\0');  // 3 vertices of 8 floats
    auto indices = [](std::array<uint32_t, 3> i) { return std::string(reinterpret_cast<const char*>(i.data()), 12); };
    AssetDatabase assets;
    std::string error;
    // The complete file has to load first. That shows the layout built here is right, so the
    // refusals below come from what each variant changes.
    EXPECT_TRUE(Mesh::loadFile(write("ORVMESH1" + counts(3, 3) + triangle + indices({0, 1, 2})), assets, error)) << error;
    // The first two end before the counts. With 3 vertices the valid indices are 0 to 2, so the 3
    // is the smallest one out of range.
    const std::string bad[] = {
        "",
        "ORVMESH1",
        "OBJMESH1" + counts(3, 3) + triangle + indices({0, 1, 2}),   // not ours
        "ORVMESH1" + counts(3, 3) + triangle,                        // cut short
        "ORVMESH1" + counts(3, 3) + triangle + indices({0, 1, 3}),   // an index past the vertices
        "ORVMESH1" + counts(3, 0) + triangle,                        // no triangles
    };
    for (const std::string& bytes : bad) {
        // Emptied so that the reason checked below must come from this load.
        error.clear();
        EXPECT_FALSE(Mesh::loadFile(write(bytes), assets, error)) << bytes.size() << " bytes";
        EXPECT_NE(error, "");
    }
    fs::remove_all(dir);
}

// The names are written out here, apart from the manifest. If the generator stopped making a file,
// its manifest entry would go as well and the comparison with the disk would still pass; this list
// is what notices. A newly needed asset has to be added here by hand.
TEST_F(GeneratedAssets, EveryAssetTheScenesNameExists) {
    const std::vector<std::string> textures{"wood_planks",
                                            "wood_dark",
                                            "wallpaper_old",
                                            "wallpaper_green",
                                            "stone_wall",
                                            "cellar_floor",
                                            "concrete",
                                            "gravel",
                                            "grass",
                                            "dirt",
                                            "roof_tiles",
                                            "metal_rust",
                                            "fabric_bed",
                                            "tiles_kitchen",
                                            "sauna_wood",
                                            "wallpaper_attic",
                                            "brick",
                                            "ui_joystick_base",
                                            "ui_joystick_knob",
                                            "ui_button_round",
                                            "ui_button",
                                            "ui_panel",
                                            "ui_white",
                                            "blood_overlay",
                                            "frost_overlay",
                                            "bite_overlay",
                                            "vignette",
                                            "icon_hand",
                                            "icon_drop",
                                            "icon_crouch",
                                            "icon_hide",
                                            "icon_pause",
                                            "icon_fire",
                                            "sky_night"};
    // Looked up as .obj below; that each of those has its binary form is checked by the comparison
    // of the two.
    const std::vector<std::string> meshes{
        "cube",         "plane",        "door",         "door_frame",  "bed",          "crib",
        "closet",       "closet_door",  "drawer_chest", "drawer",      "cupboard",     "kitchen_counter",
        "fridge",       "table",        "chair",        "sofa",        "shelf",        "bookcase",
        "lamp_floor",   "lamp_ceiling", "candle",       "coffin",      "coffin_lid",   "car",
        "garage_door",  "stairs_step",  "window_frame", "fan",         "well",         "pipe",
        "cell_bars",    "sauna_bench",  "toilet",       "bathtub",     "barrel",       "crate",
        "piano",        "clock",        "painting",     "key",         "padlock",      "hammer",
        "screwdriver",  "shotgun",      "crossbow",     "dart",        "pepper_spray", "gascan",
        "battery",      "cogwheel",     "teddy",        "melon",       "plank",        "meat",
        "bird_seed",    "bear_trap",    "remote",       "book",        "bottle",       "vase",
        "baton",        "orvella_body", "orvella_head", "orvella_arm", "orvella_leg",  "grandpa_body",
        "grandpa_head", "grandpa_arm",  "grandpa_leg",  "spider_body", "spider_leg",   "crow_body",
        "crow_wing",    "rat",          "robot_body",   "robot_head",  "ghost_girl",   "player_arm",
        "player_torso", "player_head",  "player_limb_arm", "player_limb_leg", "window_frame_open", "window_sash"};
    // Not const like the other two lists, because the numbered variants are appended below.
    std::vector<std::string> sounds{"door_open",
                                    "window_slide",
                                    "body_fall_1",
                                    "body_fall_2",
                                    "body_fall_3",
                                    "body_fall_gravel",
                                    "door_close",
                                    "door_locked_rattle",
                                    "drawer_open",
                                    "drawer_close",
                                    "lock_open",
                                    "key_pickup",
                                    "item_pickup",
                                    "item_drop_wood",
                                    "item_drop_soft",
                                    "wind_loop",
                                    "house_ambience",
                                    "cellar_ambience",
                                    "attic_ambience",
                                    "outside_ambience",
                                    "music_house",
                                    "music_attic",
                                    "music_cellar",
                                    "music_outside",
                                    "chase_default",
                                    "chase_classic",
                                    "chase_alt2",
                                    "chase_alt3",
                                    "sting_caught",
                                    "sting_jumpscare",
                                    "day_caption",
                                    "wakeup_breath",
                                    "heartbeat",
                                    "bed_creak",
                                    "orvella_laugh",
                                    "shotgun_fire",
                                    "shotgun_reload",
                                    "crossbow_fire",
                                    "spray_hiss",
                                    "glass_break",
                                    "splash",
                                    "thud",
                                    "scream",
                                    "clock_tick",
                                    "clock_chime",
                                    "spider_hiss",
                                    "crow_caw",
                                    "rat_squeak",
                                    "robot_beep",
                                    "car_engine_start",
                                    "car_engine_loop",
                                    "car_crash",
                                    "switch_click",
                                    "button_click",
                                    "coin",
                                    "fail_buzz",
                                    "menu_music",
                                    "floor_break",
                                    "meat_burst"};
    // Five kinds with four variants each, footstep_wood_1 to footstep_old_4, add twenty names.
    for (const char* kind : {"wood", "gravel", "water", "creak", "old"})
        for (int i = 1; i <= 4; ++i) sounds.push_back(std::string("footstep_") + kind + "_" + std::to_string(i));
    for (int i = 1; i <= 4; ++i) sounds.push_back("orvella_voice_" + std::to_string(i));
    for (int i = 1; i <= 3; ++i) sounds.push_back("creak_" + std::to_string(i));
    for (int i = 1; i <= 2; ++i) {
        sounds.push_back("orvella_footstep_" + std::to_string(i));
        sounds.push_back("grandpa_voice_" + std::to_string(i));
    }
    // EXPECT lets the loops go on, so one run reports every missing name and not just the first.
    for (const auto& n : textures) EXPECT_TRUE(entries.count("textures/" + n + ".png")) << n;
    for (const auto& n : meshes) EXPECT_TRUE(entries.count("meshes/" + n + ".obj")) << n;
    for (const auto& n : sounds) EXPECT_TRUE(entries.count("sounds/" + n + ".wav")) << n;
}

TEST_F(GeneratedAssets, MeshesAreWellFormedAndMatchTheManifest) {
    for (const auto& [path, e] : entries) {
        // The kind "mesh" stands for the OBJ text. "mesh binary" is a kind of its own and is
        // skipped, as parseObj reads only text.
        if (e["kind"] != "mesh") continue;
        Obj obj = parseObj(readFile(kAssets / path));
        // A malformed file ends the test here, because the counts and bounds of a half-read mesh
        // would mean nothing.
        ASSERT_EQ(obj.error, "") << path;
        EXPECT_GT(obj.triangles, 0u) << path;
        // Positions lie flat in one list, three floats to a vertex.
        EXPECT_EQ(obj.positions.size() / 3, e["vertices"].get<size_t>()) << path;
        EXPECT_EQ(obj.triangles, e["triangles"].get<size_t>()) << path;
        for (int axis = 0; axis < 3; ++axis) {
            // Starts far outside the size of these meshes and the wrong way round, so the first
            // vertex replaces both values.
            float lo = 1e9f, hi = -1e9f;
            // Starts at the axis and goes on in threes: axis 1 visits 1, 4, 7 and so on, which are
            // the y values.
            for (size_t i = static_cast<size_t>(axis); i < obj.positions.size(); i += 3) {
                lo = std::min(lo, obj.positions[i]);
                hi = std::max(hi, obj.positions[i]);
            }
            EXPECT_NEAR(lo, e["bounds"]["min"][axis].get<float>(), 1e-4f) << path;
            EXPECT_NEAR(hi, e["bounds"]["max"][axis].get<float>(), 1e-4f) << path;
        }
    }
}

TEST_F(GeneratedAssets, MeshOriginsFollowThePlacementConventions) {
    // Takes the bounds from the manifest and not from the mesh; the test before this one ties the
    // two together. `which` is "min" or "max", and the axes are 0 for x, 1 for y and 2 for z.
    auto bounds = [&](const std::string& name, int axis, const char* which) {
        return entry("meshes/" + name + ".obj")["bounds"][which][axis].get<float>();
    };
    // Things that stand on the floor have their origin at the bottom centre.
    for (const char* name : {"bed", "closet", "table", "chair", "sofa", "bookcase", "piano", "clock", "car", "fridge",
                             "ghost_girl", "crow_body", "rat", "robot_body", "holiday_tree", "gift_box"}) {
        // The lowest point has to be at height 0, or the object would sink into the floor or float
        // above it when placed at floor level.
        EXPECT_NEAR(bounds(name, 1, "min"), 0.0f, 0.002f) << name;
        // The sum of both ends is twice the centre, so a tolerance of 0.02 allows the middle to be
        // off by 0.01. Only x is checked for these.
        EXPECT_NEAR(bounds(name, 0, "min") + bounds(name, 0, "max"), 0.0f, 0.02f) << name;
    }
    // Bodies carried by separate legs keep the origin on the floor between them.
    for (const char* name : {"orvella_body", "grandpa_body", "spider_body"}) {
        // The lowest vertex of the body must be clear of the floor, since the legs are meshes of
        // their own.
        EXPECT_GT(bounds(name, 1, "min"), 0.1f) << name;
        EXPECT_NEAR(bounds(name, 0, "min") + bounds(name, 0, "max"), 0.0f, 0.02f) << name;
    }
    // Small items are centred.
    for (const char* name : {"key", "padlock", "hammer", "shotgun", "crossbow", "gascan", "battery", "teddy", "bottle",
                             "vase", "book", "baton", "meat", "torch"})
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(bounds(name, axis, "min") + bounds(name, axis, "max"), 0.0f, 0.002f) << name;
    // Sizes the level layout depends on.
    EXPECT_NEAR(bounds("car", 2, "max") - bounds("car", 2, "min"), 3.8f, 0.15f);
    // Only the top edge is checked: 2.05 to 2.15 above the origin.
    EXPECT_NEAR(bounds("door", 1, "max"), 2.1f, 0.05f);
    // The bed's length runs along z, as does the long side of the crawl space checked for it
    // below.
    EXPECT_NEAR(bounds("bed", 2, "max") - bounds("bed", 2, "min"), 2.0f, 0.05f);
}

// A box of space that no vertex may enter (the mesh is hollow there).
struct Clearance {
    const char* mesh;
    // Opposite corners as x, y, z in the mesh's own coordinates; each lo must be smaller than its
    // hi, or no vertex could ever count as inside.
    float lo[3], hi[3];
};

TEST_F(GeneratedAssets, HidingPlacesAreLeftEmpty) {
    const Clearance cases[] = {
        {"bed", {-0.38f, 0.02f, -0.9f}, {0.38f, 0.34f, 0.9f}},      // crawl space under the frame
        {"closet", {-0.45f, 0.12f, -0.25f}, {0.45f, 1.6f, 0.32f}},  // room to stand inside
        {"coffin", {-0.2f, 0.08f, -0.9f}, {0.2f, 0.6f, 0.9f}},      // room to lie in
    };
    for (const Clearance& c : cases) {
        Obj obj = parseObj(readFile(kAssets / "meshes" / (std::string(c.mesh) + ".obj")));
        int inside = 0;
        for (size_t i = 0; i + 2 < obj.positions.size(); i += 3) {
            bool in = true;
            // A vertex is inside only if it is on all three axes. The comparisons are strict, so a
            // wall or floor that just touches the box is allowed.
            for (int a = 0; a < 3; ++a) in = in && obj.positions[i + a] > c.lo[a] && obj.positions[i + a] < c.hi[a];
            // Adds 1 for each vertex inside, so a failure shows how many are in the way.
            inside += in;
        }
        EXPECT_EQ(inside, 0) << c.mesh;
    }
}

TEST_F(GeneratedAssets, TexturesAreRgbaPngsOfPowerOfTwoSize) {
    for (const auto& [path, e] : entries) {
        if (e["kind"] != "texture") continue;
        std::string png = readFile(kAssets / path);
        // The signature takes 8 bytes and the IHDR chunk 25, its length, name, 13 bytes of data
        // and checksum. ASSERT, because the lines below read up to byte 25 without asking again.
        ASSERT_GE(png.size(), 33u) << path;
        // The first byte of the signature is not a letter, so the name starts at byte 1.
        ASSERT_EQ(png.substr(1, 3), "PNG") << path;
        ASSERT_EQ(png.substr(12, 4), "IHDR") << path;
        // The IHDR data begins at 16, after the signature, the chunk length and the chunk name.
        // Width and height are its first two numbers.
        uint32_t w = be32(png, 16), h = be32(png, 20);
        EXPECT_EQ(w, e["width"].get<uint32_t>()) << path;
        EXPECT_EQ(h, e["height"].get<uint32_t>()) << path;
        // A power of two has a single bit set, which w & (w - 1) removes: 512 & 511 is 0, but 384
        // & 383 is 256. Zero would pass that as well, and the lower bound of 8 keeps it out.
        EXPECT_TRUE(w >= 8 && (w & (w - 1)) == 0 && h >= 8 && (h & (h - 1)) == 0) << path;
        EXPECT_EQ(png[24], 8) << path << ": bit depth";
        EXPECT_EQ(png[25], 6) << path << ": colour type RGBA";
    }
}

// Nightmare mode swaps a material's texture for its "_nm" version: it must
// tile over the same faces at the same size, and must not be the original.
TEST_F(GeneratedAssets, EachNightmareTextureIsAnotherPictureOfItsOriginalsSize) {
    int found = 0;
    for (const auto& [path, e] : entries) {
        if (e["kind"] != "texture" || !path.ends_with("_nm.png")) continue;
        ++found;
        // "_nm.png" is seven characters long, so "brick_nm.png" gives "brick.png".
        const std::string original = path.substr(0, path.size() - 7) + ".png";
        // ASSERT, because at() on the next lines would throw for an original that is not listed.
        ASSERT_TRUE(entries.count(original)) << path;
        EXPECT_EQ(e["width"], entries.at(original)["width"]) << path;
        EXPECT_EQ(e["height"], entries.at(original)["height"]) << path;
        EXPECT_NE(readFile(kAssets / path), readFile(kAssets / original)) << path;
    }
    // The exact number also catches a run that found none. It has to be changed along with the set
    // of "_nm" textures.
    EXPECT_EQ(found, 9);
}

// A file that is not a WAV leaves the zeros in place, which is how callers can tell: no format, no
// channels, no data.
struct Wav {
    uint16_t format = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
    std::string data;
};

Wav parseWav(const std::string& b) {
    Wav w;
    // The four bytes between the two names are the size of the whole file by its own account. They
    // are not looked at.
    if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") return w;
    // Walks the chunks after the 12-byte header. Each starts with a 4-byte name and a 4-byte size,
    // so at least 8 bytes must be left for another one. Chunks with other names are stepped over.
    for (size_t at = 12; at + 8 <= b.size();) {
        std::string id = b.substr(at, 4);
        uint32_t size = le32(b, at + 4);
        if (id == "fmt ") {
            // The chunk's data starts at at + 8, which puts the format at 0 within it, the
            // channels at 2, the rate at 4 and the bits per sample at 14.
            w.format = le16(b, at + 8);
            w.channels = le16(b, at + 10);
            w.rate = le32(b, at + 12);
            w.bits = le16(b, at + 22);
        } else if (id == "data") {
            // substr stops at the end of the text, so a file cut short gives less data than its
            // header says, and the comparison with the manifest's frames shows it.
            w.data = b.substr(at + 8, size);
        }
        // RIFF fills a chunk of odd size with one byte that the size leaves out: a size of 5 moves
        // on by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return w;
}

TEST_F(GeneratedAssets, SoundsAre16BitPcmAtTheGameRateAndModest) {
    uintmax_t total = 0;
    for (const auto& [path, e] : entries) {
        if (e["kind"] != "sound") continue;
        total += fs::file_size(kAssets / path);
        Wav w = parseWav(readFile(kAssets / path));
        EXPECT_EQ(w.format, 1) << path;
        EXPECT_EQ(w.bits, 16) << path;
        EXPECT_EQ(w.rate, 22050u) << path;
        EXPECT_EQ(w.channels, e["channels"].get<uint16_t>()) << path;
        size_t frames = e["frames"].get<size_t>();
        EXPECT_GT(frames, 0u) << path;
        // A frame has one sample for each channel, two bytes each: 22050 stereo frames are 88200
        // bytes.
        EXPECT_EQ(w.data.size(), frames * w.channels * 2) << path;
        EXPECT_NEAR(e["seconds"].get<double>(), static_cast<double>(frames) / 22050.0, 1e-6) << path;
    }
    // The limit is on all sounds together, 40 MiB as they lie on disk.
    EXPECT_LT(total, 40u * 1024 * 1024);
}

// A loop's last sample must lead into its first as smoothly as any two
// neighbouring samples inside it, or it clicks every time round.
TEST_F(GeneratedAssets, LoopsJoinWithoutAClick) {
    for (const char* name :
         {"wind_loop", "house_ambience", "cellar_ambience", "attic_ambience", "outside_ambience", "music_house",
          "music_attic", "music_cellar", "music_outside", "menu_music", "chase_default", "chase_classic", "chase_alt2",
          "chase_alt3", "heartbeat", "car_engine_loop"}) {
        Wav w = parseWav(readFile(kAssets / "sounds" / (std::string(name) + ".wav")));
        // A file that could not be read has 0 channels, and the next line would divide by it.
        ASSERT_GT(w.channels, 0) << name;
        size_t frames = w.data.size() / (2u * w.channels);
        for (uint16_t c = 0; c < w.channels; ++c) {
            // The channels alternate, so frame f of channel c is sample f * channels + c: in
            // stereo, frame 10 of channel 1 starts at byte 42. The cast to int16_t gives the sign
            // back that le16 leaves out.
            auto sample = [&](size_t f) { return static_cast<int16_t>(le16(w.data, (f * w.channels + c) * 2)); };
            int steepest = 0;
            // The differences are worked out as int, since two 16-bit samples can lie up to 65535
            // apart, more than int16_t holds.
            for (size_t f = 1; f < frames; ++f) steepest = std::max(steepest, std::abs(sample(f) - sample(f - 1)));
            // The step from the last sample to the first is the one heard when the loop starts
            // again. The limit is taken from the same channel, so a quiet channel is not measured
            // against a loud one.
            EXPECT_LE(std::abs(sample(0) - sample(frames - 1)), steepest) << name << " channel " << c;
        }
    }
}

TEST_F(GeneratedAssets, ASecondRunWritesTheSameBytes) {
    fs::path generator = kBuild / "tools" / "assetgen" / "orv_assetgen";
    ASSERT_TRUE(fs::exists(generator));
    fs::path again = fs::temp_directory_path() / ("orv_assetgen_rerun_" + std::to_string(::getpid()));
    // Clears what an earlier run with the same process id may have left, so that old files cannot
    // stand in for ones the generator did not write.
    fs::remove_all(again);
    // The quotes keep paths with spaces in one piece.
    std::string command = "\"" + generator.string() + "\" \"" + again.string() + "\" > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(readFile(again / "manifest.json"), readFile(kAssets / "manifest.json"));
    // EXPECT_TRUE on the comparison and not EXPECT_EQ, which would print both files in full on a
    // difference; this way only the path is shown. A file the second run did not write reads as
    // empty and so differs.
    for (const auto& [path, e] : entries) EXPECT_TRUE(readFile(again / path) == readFile(kAssets / path)) << path;
    fs::remove_all(again);
}

}  // namespace
