// The music manager's fades, zones, music toggle and every-frame save.
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>

#include "atmosphere/BGManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/ui/Selectable.h"
#include "game/SettingsKeys.h"
#include "player/WindowJumping.h"
#include "support/TestWorld.h"

namespace orv::test {
namespace {

// Fades the music manager's sources in a small hand-built scene and checks where their volumes end
// up. make() builds a new world, settings first and components after; a test then sets flags
// straight on bg, steps the world at a fixed 60 frames a second and reads the sources back. scene
// and bg point into the current world, so pointers taken before another make() must not be used
// after it. The settings file belongs to the whole test, not to one world, and carries stored
// values from one make() to the next unless it is removed.
class MusicManager : public testing::Test {
protected:
    static constexpr float dt = 1.0f / 60;
    // The process id in the name keeps test processes that run side by side out of each other's
    // settings.
    std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("orvella-music-" + std::to_string(getpid()) + ".json");
    std::unique_ptr<World> world;
    Scene* scene = nullptr;
    BGManager* bg = nullptr;
    std::shared_ptr<AudioClip> loop = AudioClip::fromSamples("loop", 1, 100, std::vector<float>(400, 0.1f));

    void SetUp() override {
        std::filesystem::remove(file);
        make();
    }
    void TearDown() override {
        // The world goes before its file, so nothing it does on the way out can leave a settings
        // file behind.
        world.reset();
        std::filesystem::remove(file);
    }
    void make(std::function<void(SettingsStore&)> settings = {}) {
        WorldConfig c = testConfig(true);
        c.settingsPath = file;
        world = std::make_unique<World>(c);
        // Stored values go in before the manager exists, so it finds them when it starts.
        if (settings) settings(world->settings());
        scene = &world->emptyScene("Scene");
        bg = scene->create("MusicManager")->add<BGManager>();
        bg->WJ = scene->create("WindowJumping")->add<WindowJumping>();
        bg->CanFade = true;
        bg->Speed = 0.5f;
        bg->FadeBackBG = 0.5f;
        bg->Attic = source("Attic");
        bg->House = source("House");
        bg->Outside = source("Outside");
        bg->Cellar = source("Cellar");
        bg->MusicG = scene->create("MusicG");
        bg->HouseMusic = source("HouseMusic");
        bg->CellarMusic = source("CellarMusic");
        // The two chases do not play on awake, so a test that sees one playing knows the manager
        // started it.
        bg->ChaseNormal = source("ChaseNormal", false);
        bg->ChaseMom = source("ChaseMom", false);
        bg->FanNoise = source("Fan");
        bg->Music = scene->create("MusicToggle")->add<Toggle>();
    }
    AudioSource* source(const char* name, bool playing = true) {
        auto* s = scene->create(name)->add<AudioSource>();
        s->clip = loop;
        // A looping source does not run out, so isPlaying() turning false means that it was
        // stopped.
        s->loop = true;
        s->volume = 0;
        s->playOnAwake = playing;
        return s;
    }
    // Adding 0.5 rounds to the nearest whole frame: 0.4 s gives 24 frames, where plain truncation
    // could give 23 after a rounding error.
    void runFor(double seconds) { run(*world, int(seconds / dt + 0.5), dt); }
};

TEST_F(MusicManager, AChaseFadesInThenOutInPointFourSecondsAndStops) {
    AudioSource* chase = bg->ChaseNormal.get();
    bg->OrvellaHunting = true;
    run(*world, 1);
    EXPECT_TRUE(chase->isPlaying());
    runFor(1);
    EXPECT_NEAR(chase->volume, 0.8f, 2 * dt + 1e-4) << "up to MaxOrvella, at most a step past it";
    // Taken while the hunt is still on, because the house music is free to come back as soon as
    // the flag drops.
    const float houseMusic = bg->HouseMusic->volume;

    bg->OrvellaHunting = false;
    // The fade-in may end a step past 0.8, which would shift the frame count below, so the
    // fade-out starts from exactly 0.8.
    chase->volume = 0.8f;
    // 23 frames take off 23 * 2/60 = 0.767, which leaves about 0.033: still audible, so still
    // playing.
    run(*world, 23);
    EXPECT_GT(chase->volume, 0);
    EXPECT_TRUE(chase->isPlaying());
    run(*world, 2);  // 0.4 s at 2 a second, within a frame
    EXPECT_EQ(chase->volume, 0);
    EXPECT_FALSE(chase->isPlaying()) << "stopped at volume 0";
    EXPECT_LE(houseMusic, 0.0f + 1e-6) << "no house music during the chase";
    runFor(8);
    EXPECT_NEAR(bg->HouseMusic->volume, bg->MaxHouseMusic, 0.01) << "the house music comes back";
}

// Both beds start at 0.2, which is none of the expected levels, so a bed that is not moved fails
// its row. The last two rows differ only in who hunts: in the cellar the mom chase silences the
// cellar bed, while Orvella's hunt leaves it at 0.4.
TEST_F(MusicManager, MusicBedsFollowTheCellarAndTheHunts) {
    struct Case {
        bool inCellar, orvella, mom;
        float house, cellar;  // where the two beds end up from 0.2 each
    } table[] = {
        {false, false, false, 0.3f, 0}, {false, true, false, 0, 0}, {true, false, false, 0, 0.4f},
        {true, false, true, 0, 0},      {true, true, false, 0, 0.4f},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(std::string(c.inCellar ? "cellar" : "house") + (c.orvella ? ", hunted" : "") +
                     (c.mom ? ", mom chase" : ""));
        make();
        bg->InCellar = c.inCellar;
        bg->OrvellaHunting = c.orvella;
        bg->MomHunting = c.mom;
        bg->HouseMusic->volume = bg->CellarMusic->volume = 0.2f;
        runFor(10);
        EXPECT_NEAR(bg->HouseMusic->volume, c.house, 0.01);
        EXPECT_NEAR(bg->CellarMusic->volume, c.cellar, 0.01);
    }
}

// The zone also tells the window jump which side of the window the player is
// on; with no zone it is left as it was.
TEST_F(MusicManager, TheFirstZoneWinsTheAmbience) {
    // Each of the first three rows sets two neighbouring zones at once, which pins the order
    // attic, house, outside, cellar one pair at a time.
    struct Case {
        bool attic, house, outside, cellar;
        const char* loud;  // null: no zone, nothing moves
        bool wentOutside;
    } table[] = {{true, true, false, false, "Attic", false},  {false, true, true, false, "House", false},
                 {false, false, true, true, "Outside", true}, {false, false, false, true, "Cellar", false},
                 {false, false, false, false, nullptr, true}};
    for (const Case& c : table) {
        make();
        bg->InAttic = c.attic;
        bg->InHouse = c.house;
        bg->InOutside = c.outside;
        bg->InCellar = c.cellar;
        // With a zone the flag starts as the opposite of what is expected, so the zone has to
        // write it. Without one it starts as expected, so a stray write shows.
        bg->WJ->WentOutside = c.loud ? !c.wentOutside : c.wentOutside;
        // 0.3 is neither silence nor a maximum, so rising, falling and staying put can be told
        // apart.
        for (auto* s : {bg->Attic.get(), bg->House.get(), bg->Outside.get(), bg->Cellar.get()}) s->volume = 0.3f;
        runFor(6);
        for (auto* s : {bg->Attic.get(), bg->House.get(), bg->Outside.get(), bg->Cellar.get()}) {
            const std::string name = s->object().name();
            const float max = name == "Cellar" ? 0.5f : 0.7f;
            // In the third row Outside must reach 0.7 and the other three 0, the cellar included
            // although its flag is set too.
            const float expected = !c.loud ? 0.3f : name == c.loud ? max : 0;
            EXPECT_NEAR(s->volume, expected, 0.01) << name << " with " << (c.loud ? c.loud : "no zone");
        }
        // The fan is heard in the attic alone; having no zone mutes it as well, even though the
        // ambience volumes stay as they were.
        EXPECT_EQ(bg->FanNoise->mute, !c.attic);
        EXPECT_EQ(bg->WJ->WentOutside, c.wentOutside) << (c.loud ? c.loud : "no zone");
    }
}

TEST_F(MusicManager, WithoutCanFadeOnlyTheChasesMove) {
    bg->CanFade = false;
    bg->InHouse = true;
    bg->MomHunting = true;
    runFor(2);
    EXPECT_EQ(bg->House->volume, 0);
    EXPECT_EQ(bg->HouseMusic->volume, 0);
    EXPECT_NEAR(bg->ChaseMom->volume, 0.7f, 2 * dt + 1e-4);
}

TEST_F(MusicManager, TheToggleStartsFromTheStoreAndIsWrittenAndSavedEveryFrame) {
    struct Case {
        int stored;
        bool on;  // the toggle after the first frame (it starts on)
    } table[] = {{1, true}, {0, false}, {5, true}};
    for (const Case& c : table) {
        SCOPED_TRACE("Music " + std::to_string(c.stored));
        // The row before left its own value on disk, so each row starts from an empty store.
        std::filesystem::remove(file);
        make([&](SettingsStore& s) { s.writeInt(keys::Music, c.stored); });
        run(*world, 1);
        EXPECT_EQ(bg->Music->isOn, c.on);
        EXPECT_EQ(bg->MusicG->activeSelf(), c.on);
        // A second store opened on the same file shows what is on disk, not what the world holds
        // in memory. The fallback of -1 keeps a missing key from passing as 0.
        EXPECT_EQ(SettingsStore(file).readInt(keys::Music, -1), c.on ? 1 : 0) << "a stray value is repaired";
    }
    // The last row, stored as 5, left the toggle on, so this is a real change.
    bg->Music->SetIsOn(false);
    world->settings().writeFloat(keys::Coins, 2.5f);  // another part's write, not saved by it
    run(*world, 1);
    EXPECT_FALSE(bg->MusicG->activeSelf());
    SettingsStore saved(file);
    EXPECT_EQ(saved.readInt(keys::Music, -1), 0);
    // The save writes the whole store, so the coins reach the disk along with the music setting.
    EXPECT_EQ(saved.readFloat(keys::Coins), 2.5f);
}

}  // namespace
}  // namespace orv::test
