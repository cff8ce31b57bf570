// What the day cycle applies once when the game scene starts (difficulty
// groups, fog, sky, chase music, nightmare, arachnophobia, flashlight mode)
// and its house operations (closing the openables, clearing noise objects
// and ragdolls, the field of view).
#include <map>

#include "GameFlowWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "game/SettingsKeys.h"

namespace orv::test {

// An openable as the day cycle sees it: anything with an AttemptClose.
class OpenableProbe : public Component {
public:
    // Shared by all probes, because the day cycle reaches them without knowing the test. A test
    // points it at its own local list and must set it back to null before that list goes out of
    // scope; while it is null, AttemptClose records nothing.
    static inline std::vector<std::string>* closed = nullptr;
    void AttemptClose() {
        if (closed) closed->push_back(object().name());
    }
    // Days cannot name this type, which exists only in this test, so the probe offers its
    // operation through reflection under the name AttemptClose. Renaming the string would leave
    // the probe unclosed and its list empty.
    static void reflect(Reflector<OpenableProbe>& r) { r.op("AttemptClose", &OpenableProbe::AttemptClose); }
};
ORV_COMPONENT(OpenableProbe);

namespace {

// Each name serves as the scene object's name, as the key in groups and as the label in failure
// messages. A name added here also needs its own assignment in makeGroups, or Days never gets the
// object.
const char* const kGroups[] = {"Codes",       "Batteries",     "NormalLock",     "ExtremeLock",       "HardLock",
                               "EasyFeature", "NormalFeature", "ExtremeFeature", "ImpossibleFeature", "NoiseTRN"};

// A day cycle alone in a scene made in code, with its difficulty groups.
class DayOptions : public testing::Test {
protected:
    // Members are initialised in the order they are declared, and each of these needs the one
    // above it, so the order must stay. Scene, Days and the groups are plain pointers into the
    // world: a test that replaces the world has to fetch them all again.
    std::unique_ptr<World> world = makeWorld(true);
    Scene* scene = &world->emptyScene("Scene");
    Days* days = scene->create("Days")->add<Days>();
    std::map<std::string, SceneObject*> groups;

    // The starting state is a parameter because one state alone cannot tell a group that was
    // switched from one that was left as it was.
    void makeGroups(bool initiallyActive) {
        for (const char* name : kGroups) {
            SceneObject* g = scene->create(name);
            g->setActive(initiallyActive);
            groups[name] = g;
        }
        // The map's index operator inserts a null for an unknown key, so a misspelled name here
        // would compile and quietly hand Days a null group.
        days->Codes = groups["Codes"];
        days->Batteries = groups["Batteries"];
        days->NormalLock = groups["NormalLock"];
        days->ExtremeLock = groups["ExtremeLock"];
        days->HardLock = groups["HardLock"];
        days->EasyFeature = groups["EasyFeature"];
        days->NormalFeature = groups["NormalFeature"];
        days->ExtremeFeature = groups["ExtremeFeature"];
        days->ImpossibleFeature = groups["ImpossibleFeature"];
        days->NoiseTRN = groups["NoiseTRN"];
    }
    // Looks the settings up from the current scene on each call, so it stays right after a test
    // has put another scene in place.
    RenderSettings& render() { return RenderSettings::of(*scene); }
    // One frame is enough for the options to be applied. Settings, groups and render settings have
    // to be in place before this call.
    void startDays() { run(*world, 1); }
};

enum Fog { Off, Near, VeryNear };

TEST_F(DayOptions, DifficultySwitchesItsGroupsAndFog) {
    // The four numbers are written to the settings of the same names, version going to CURVERSION.
    // Groups listed in neither on nor off are expected to keep the state they started with.
    struct Case {
        int el, version, diff, dark;
        std::vector<std::string> on, off;
        Fog fog;
    };
    const std::vector<std::string> allLocks = {"ExtremeLock", "HardLock", "NormalLock", "Codes", "Batteries"};
    // Takes its list by value, so it can append the five locks and return the result without
    // touching allLocks. For example, locksAnd({"ExtremeFeature"}) gives six names.
    auto locksAnd = [&](std::vector<std::string> more) {
        more.insert(more.end(), allLocks.begin(), allLocks.end());
        return more;
    };
    const std::vector<std::string> v0Off = {"ExtremeFeature", "ImpossibleFeature", "ExtremeLock", "HardLock"};
    // In these rows the fog depends only on Diff and Dark: Diff 4 gives VeryNear even when Dark is
    // 1, Diff 3 gives Near, and Dark 1 gives Near at the other difficulties, the out of range -1
    // included.
    const Case table[] = {
        // Extra locks with a newer house version.
        {1, 2, 0, 0, allLocks, {"NormalFeature", "ExtremeFeature", "ImpossibleFeature"}, Off},
        {1, 1, 1, 0, allLocks, {"ExtremeFeature", "ImpossibleFeature"}, Off},
        {1, 2, 2, 0, allLocks, {"EasyFeature", "ExtremeFeature", "ImpossibleFeature"}, Off},
        {1, 2, 3, 0, locksAnd({"ExtremeFeature"}), {"NormalFeature", "EasyFeature", "ImpossibleFeature"}, Near},
        {1, 2, 4, 1, locksAnd({"ExtremeFeature", "ImpossibleFeature"}), {"NormalFeature", "EasyFeature"}, VeryNear},
        // The first house version ignores the extra locks.
        {1, 0, 2, 0, {"Codes"}, v0Off, Off},
        {0, 0, 3, 0, {"Codes"}, v0Off, Near},
        {0, 0, 4, 0, {"Codes"}, v0Off, VeryNear},
        {0, 0, 0, 1, {"Codes"}, v0Off, Near},
        // The newer versions without extra locks.
        {0, 2, 0, 0, {},
         {"NormalLock", "NormalFeature", "ExtremeFeature", "ImpossibleFeature", "ExtremeLock", "HardLock"}, Off},
        {0, 2, 1, 0, {"Codes"}, {"ExtremeFeature", "ImpossibleFeature", "ExtremeLock", "HardLock"}, Off},
        {0, 2, 1, 1, {"Codes"}, {"ExtremeFeature", "ImpossibleFeature", "ExtremeLock", "HardLock"}, Near},
        {0, 2, 2, 0, {"HardLock", "Codes", "Batteries"},
         {"EasyFeature", "ExtremeFeature", "ImpossibleFeature", "ExtremeLock"}, Off},
        {0, 1, 3, 0, {"ExtremeFeature", "ExtremeLock", "HardLock", "Codes", "Batteries"},
         {"NoiseTRN", "EasyFeature", "NormalFeature", "ImpossibleFeature"}, Near},
        {0, 2, 4, 1, {"ExtremeFeature", "ImpossibleFeature", "Codes", "Batteries", "ExtremeLock", "HardLock"},
         {"NoiseTRN", "EasyFeature", "NormalFeature"}, VeryNear},
        // A difficulty out of range switches nothing.
        {0, 2, 7, 0, {}, {}, Off},
        {0, 2, -1, 1, {}, {}, Near},
    };
    // Each row runs twice, with all groups shown and with all hidden, so both switching on and
    // switching off have to be real actions in at least one of the passes.
    for (const Case& c : table)
        for (bool initial : {true, false}) {
            SCOPED_TRACE("EL " + std::to_string(c.el) + ", version " + std::to_string(c.version) + ", Diff " +
                         std::to_string(c.diff) + ", Dark " + std::to_string(c.dark) +
                         (initial ? ", groups shown" : ", groups hidden"));
            // A new world per pass keeps settings and switched groups from leaking into the next
            // one. The assignment destroys the old world, so scene, days and groups must be
            // renewed before anything uses them.
            world = makeWorld(true);
            scene = &world->emptyScene("Scene");
            days = scene->create("Days")->add<Days>();
            groups.clear();
            makeGroups(initial);
            SettingsStore& s = world->settings();
            // The settings are written before the first frame, since that is when the day cycle
            // applies them; written after startDays they would not affect this pass.
            s.writeInt(keys::EL, c.el);
            s.writeInt(keys::CURVERSION, c.version);
            s.writeInt(keys::Diff, c.diff);
            s.writeInt(keys::Dark, c.dark);
            render().fog = true;  // so that "off" is seen to switch it off
            startDays();

            for (const char* name : kGroups) {
                // Starts from the untouched state and lets the two lists override it. In the row
                // with version 2 and Diff 0, Codes is in neither list, so it must stay shown in
                // the first pass and hidden in the second, while HardLock must be hidden in both.
                bool expected = initial;
                if (std::find(c.on.begin(), c.on.end(), name) != c.on.end()) expected = true;
                if (std::find(c.off.begin(), c.off.end(), name) != c.off.end()) expected = false;
                EXPECT_EQ(groups[name]->activeSelf(), expected) << name;
            }
            EXPECT_EQ(render().fog, c.fog != Off);
            // The distances are compared only when fog is expected; for Off rows they may hold
            // anything.
            if (c.fog == Near) {
                EXPECT_EQ(render().fogStartDistance, 5);
                EXPECT_EQ(render().fogEndDistance, 13.5f);
            } else if (c.fog == VeryNear) {
                EXPECT_EQ(render().fogStartDistance, 2.1f);
                EXPECT_EQ(render().fogEndDistance, 7.4f);
            }
        }
}

// With Arachno 1 the webs, the wall and both spider renderers go off and the two sprays come on;
// with 0 everything stays the other way round.
TEST_F(DayOptions, ArachnophobiaSwapsTheSpidersForSprays) {
    for (int arachno : {0, 1}) {
        SCOPED_TRACE("Arachno " + std::to_string(arachno));
        world = makeWorld(true);
        scene = &world->emptyScene("Scene");
        days = scene->create("Days")->add<Days>();
        days->SpiderWebs = scene->create("Webs");
        days->SpiderWall_ = scene->create("Wall");
        SceneObject* momSpray = scene->create("MomSpray");
        SceneObject* atticSpray = scene->create("AtticSpray");
        // The sprays start hidden, so in the pass with Arachno 1 they can only be visible if the
        // day cycle switched them on.
        momSpray->setActive(false);
        atticSpray->setActive(false);
        days->SpiderMomSpray = momSpray;
        days->SpiderAtticSpray = atticSpray;
        days->SpiderMomSMR = scene->create("Mom")->add<SkinnedMeshRenderer>();
        days->SpiderAtticSMR = scene->create("Attic")->add<SkinnedMeshRenderer>();
        world->settings().writeInt(keys::Arachno, arachno);
        startDays();
        const bool on = arachno == 1;
        EXPECT_EQ(days->SpiderWebs->activeSelf(), !on);
        EXPECT_EQ(days->SpiderWall_->activeSelf(), !on);
        // The spiders are judged by their renderer's enabled flag, not by whether their object is
        // active, so the option is expected to hide the mesh.
        EXPECT_EQ(days->SpiderMomSMR->enabled(), !on);
        EXPECT_EQ(days->SpiderAtticSMR->enabled(), !on);
        EXPECT_EQ(momSpray->activeSelf(), on);
        EXPECT_EQ(atticSpray->activeSelf(), on);
    }
}

TEST_F(DayOptions, FlashlightModeErasesBakedLightOnlyWhereThereIsSome) {
    // The case worth noting is FlashL 1 without lightmaps: the mode is on, yet the ambient light
    // has to stay as it was, because there is no baked light to erase.
    struct Case {
        int flash;
        bool lightmaps;
        bool erased;
    } table[] = {{1, true, true}, {1, false, false}, {0, true, false}};
    for (const Case& c : table) {
        SCOPED_TRACE("FlashL " + std::to_string(c.flash) + (c.lightmaps ? " with lightmaps" : " without"));
        world = makeWorld(true);
        scene = &world->emptyScene("Scene");
        days = scene->create("Days")->add<Days>();
        SceneObject* flashlight = scene->create("Flashlight");
        flashlight->setActive(false);
        days->FlashActiv = flashlight;
        world->settings().writeInt(keys::FlashL, c.flash);
        RenderSettings& rs = render();
        rs.lightmapsEnabled = c.lightmaps;
        // The ambient values are deliberately unlike the erased ones, flat and black, so that both
        // an erasure and a wrongly skipped one show up.
        rs.ambientMode = "trilight";
        rs.ambientLight = vec4(0.3f, 0.3f, 0.3f, 1);
        startDays();
        // Lightmaps stay on only if they were on and were not erased: the three rows give false,
        // false and true.
        EXPECT_EQ(rs.lightmapsEnabled, c.lightmaps && !c.erased);
        EXPECT_EQ(rs.ambientMode, c.erased ? "flat" : "trilight");
        EXPECT_EQ(rs.ambientLight, c.erased ? vec4(0, 0, 0, 1) : vec4(0.3f, 0.3f, 0.3f, 1));
        // The test never sets the reflection mode itself, so "skybox" is what a scene is left with
        // when nothing is erased.
        EXPECT_EQ(rs.defaultReflectionMode, c.erased ? "custom" : "skybox");
        // The flashlight comes on with the player, at the end of the wake-up.
        run(*world, int(17 / (1.0f / 60)));
        EXPECT_FALSE(flashlight->activeSelf());
        // About 17 s have run before this and about 18 s after it, so the switch must fall within
        // this one second. Without FlashL 1 the flashlight has to stay off at both ends.
        run(*world, 60);
        EXPECT_EQ(flashlight->activeSelf(), c.flash == 1);
    }
}

// Options 0 to 7 give 60 degrees plus 5 for each step, so 4 gives 60 + 20 = 80 and 7 gives 95.
// Values outside that range, here 8 and -1, leave the camera alone.
TEST_F(DayOptions, FieldOfViewFollowsTheOption) {
    struct Case {
        int option;
        float degrees;
    } table[] = {{0, 60}, {1, 65}, {4, 80}, {7, 95}, {8, 42}, {-1, 42}};
    auto* camera = scene->create("PlayerCamera")->add<Camera>();
    // Days is given the camera's object, not the Camera component, and so has to find the
    // component on it.
    days->CamN = &camera->object();
    for (const Case& c : table) {
        // 42 is not a value any valid option produces, so finding it afterwards proves that
        // nothing was written. It is set again for each case because the one before may have
        // changed it.
        camera->fieldOfView = 42;
        world->settings().writeInt(keys::FOV, c.option);
        // Called directly with no frame run: the operation has to read the setting and change the
        // camera at once.
        days->CamFOVReset();
        EXPECT_EQ(camera->fieldOfView, c.degrees) << "FOV " << c.option;
    }
}

TEST_F(DayOptions, DoorsCloseClosesTheOpenablesInOrder) {
    std::vector<std::string> closed;
    // Must be set before DoorsClose runs, or the probes would drop their reports.
    OpenableProbe::closed = &closed;
    auto openable = [&](const char* name) {
        SceneObject* o = scene->create(name);
        o->add<OpenableProbe>();
        return o;
    };
    days->Drawer1 = openable("Drawer1");
    days->Door12 = openable("Door12");
    days->Closet3 = openable("Closet3");
    days->OldCabinet = openable("OldCabinet");
    // An object without the operation must be passed over without stopping the rest, and it must
    // add nothing to the list.
    days->Fridge = scene->create("NotOpenable");  // nothing to close on it
    days->DoorsClose();
    // Closet3 is expected before Door12 although it was created and assigned after it, so the
    // order is that of DoorsClose itself and not of the scene.
    EXPECT_EQ(closed, (std::vector<std::string>{"Drawer1", "Closet3", "Door12", "OldCabinet"}));
    // The list is a local of this test; a pointer left behind would dangle for any later probe.
    OpenableProbe::closed = nullptr;
}

TEST_F(DayOptions, NoiseObjectsAndRagdollsAreClearedAtANewDay) {
    auto tagged = [&](const char* name, const char* tag) {
        SceneObject* o = scene->create(name);
        o->setTag(tag);
        return o;
    };
    // Both spellings of the noise tag count, and every object with one of these tags has to go,
    // not just the first found: each of the trap and gun tags is on two objects.
    std::vector<SceneObject*> gone = {tagged("Noise", "noiseobject"), tagged("Noise2", "noiseobiect"),
                                      tagged("Trap", "BearTrapActivated"), tagged("Trap2", "BearTrapActivated"),
                                      tagged("Gun", "Shotgun2"), tagged("Gun2", "Shotgun2")};
    for (const char* name : {"OrvellaFreezeDoll(Clone)", "GrandpaFreezeDoll(Clone)", "OrvellaRagdoll(Clone)",
                             "GranpaRagdoll(Clone)"})
        gone.push_back(scene->create(name));
    // Only the first of two ragdolls of a name goes; other things stay.
    SceneObject* secondDoll = scene->create("OrvellaRagdoll(Clone)");
    SceneObject* keep = tagged("Cup", "Item");
    // References are taken while the objects still exist, because a plain pointer could not be
    // asked afterwards whether its object is gone.
    Ref<SceneObject> secondRef = secondDoll, keepRef = keep;
    std::vector<Ref<SceneObject>> goneRefs(gone.begin(), gone.end());

    days->NoiseObjectsKilled();
    days->KillRagdolls();
    // The references are looked at only after a frame, so the removals need not take effect within
    // the calls themselves.
    run(*world, 1);
    for (auto& r : goneRefs) EXPECT_FALSE(r) << "still there";
    EXPECT_TRUE(secondRef);
    EXPECT_TRUE(keepRef);
    // Nothing of the kind left: nothing happens.
    days->KillRagdolls();
    // Called twice with no frame between, while one doll is still left over from before. The pair
    // has to remove that doll and do no harm to the untagged-for-removal cup.
    days->KillRagdolls();
    run(*world, 1);
    EXPECT_FALSE(secondRef);
    EXPECT_TRUE(keepRef);
}

// The real template's sounds and skies for the nightmare and chase options.
class DayLook : public GameFlowTest {};

TEST_F(DayLook, ChaseMusicSkyAndNightmare) {
    // With Textures 0 the Chase option picks the clip and an unknown value such as 7 falls back to
    // the default; only chase_classic there plays at pitch 1.1. Textures 1 maps the same options
    // to other clips, all at pitch 1. Diff 3 or 4, or Dark 1, leaves no sky in either mode.
    struct Case {
        int textures, chase, diff, dark;
        const char* hunt;
        float pitch;
        const char* sky;  // null: none
    } table[] = {
        {0, 0, 1, 0, "chase_default", 1, "sky/night"},     {0, 1, 1, 0, "chase_classic", 1.1f, "sky/night"},
        {0, 2, 2, 0, "chase_alt2", 1, "sky/night"},        {0, 3, 0, 0, "chase_alt3", 1, "sky/night"},
        {0, 7, 1, 0, "chase_default", 1, "sky/night"},     {0, 0, 3, 0, "chase_default", 1, nullptr},
        {0, 0, 1, 1, "chase_default", 1, nullptr},         {1, 0, 1, 0, "chase_alt3", 1, "sky/nightmare"},
        {1, 1, 1, 0, "chase_alt3", 1, "sky/nightmare"},    {1, 2, 1, 0, "chase_classic", 1, "sky/nightmare"},
        {1, 3, 4, 0, "chase_default", 1, nullptr},         {1, 0, 1, 1, "chase_alt3", 1, nullptr},
    };
    for (const Case& c : table) {
        SCOPED_TRACE("Textures " + std::to_string(c.textures) + ", Chase " + std::to_string(c.chase) + ", Diff " +
                     std::to_string(c.diff) + ", Dark " + std::to_string(c.dark));
        // Every row builds a world of its own, and the callback writes its settings before the
        // scene is loaded, so the scene starts with them already in place.
        start(kGameScene, [&](SettingsStore& s) {
            s.writeInt(keys::Textures, c.textures);
            s.writeInt(keys::Chase, c.chase);
            s.writeInt(keys::Diff, c.diff);
            s.writeInt(keys::Dark, c.dark);
            s.writeInt(keys::Music, 1);
        });
        frame();
        auto* hunt = at("GameFlow/MusicManager/ChaseNormal")->get<AudioSource>();
        EXPECT_EQ(hunt->clip->name, c.hunt);
        EXPECT_EQ(hunt->pitch, c.pitch);
        auto& sky = RenderSettings::of(scene()).skybox;
        // A null sky is turned into the word "none" on both sides, so a missing skybox can be
        // compared and printed like a named one.
        EXPECT_EQ(sky ? sky->name : "none", c.sky ? c.sky : "none");

        const bool nightmare = c.textures == 1;
        EXPECT_EQ(at("GameFlow/MusicManager/SeeEnemy")->get<AudioSource>()->clip->name,
                  nightmare ? "sting_jumpscare" : "sting_caught");
        auto* outside = at("GameFlow/MusicManager/Ambience/Outside")->get<AudioSource>();
        EXPECT_EQ(outside->clip->name, nightmare ? "music_outside" : "outside_ambience");
        auto* ingame = at("GameFlow/MusicManager/MusicG/HouseMusic")->get<AudioSource>();
        EXPECT_EQ(ingame->clip->name, nightmare ? "music_attic" : "music_house");
        EXPECT_EQ(active("GameFlow/Decoration/NMStuff"), nightmare);
        EXPECT_EQ(active("GameFlow/Decoration/OldWater"), !nightmare);
        // The in-game music is heard from the wake-up on, in either mode.
        runFor(8);
        // Fatal on purpose, since the next check goes through the playing voice. The clip on the
        // voice is checked apart from the one on the source: the swap must have reached the sound
        // that is actually heard.
        ASSERT_TRUE(ingame->isPlaying());
        EXPECT_EQ(ingame->mainVoice()->clip->name, nightmare ? "music_attic" : "music_house");
    }
}

}  // namespace
}  // namespace orv::test
