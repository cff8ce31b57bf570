// The visual options in the shipped game scene: flashlight mode (the torch in
// the player's hand, the lights it leaves about the house and the objects
// that adapt to it), nightmare textures, the special effects and the holiday
// decorations, each with its option on and off.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>

#include "engine/core/Assets.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "game/Days.h"
#include "game/FlashTorch.h"
#include "game/FlashTorch1.h"
#include "game/FlashlightLogic.h"
#include "game/HolidaySeason.h"
#include "game/Paused.h"
#include "game/PlayerStatus.h"
#include "game/SettingsKeys.h"
#include "game/SpecialEffectsManager.h"
#include "game/Texture_Changing.h"
#include "player/MobileFPS.h"
#include "support/TestWorld.h"

namespace orv::test {
namespace {

// Lowest height allowed for a holiday decoration in the last test.
constexpr float kGround = 13.7f;

// One test may call load several times. Each call replaces the world, so pointers into the scene
// taken before it must not be used after it.
class ShippedVisualModes : public testing::Test {
protected:
    std::unique_ptr<World> world;

    // The shipped game scene with the options, before its first frame.
    Scene& load(const std::map<std::string, int>& options) {
        // The pause flag is static and outlives any world, so it is cleared before the new scene
        // can read it.
        Paused::IsPaused = false;
        world = makeWorld(true);
        world->settings().writeInt(keys::Orvella, 0);  // nobody comes to catch the player
        world->settings().writeInt(keys::Diff, 0);
        // The test's options are written after the two defaults, so a test can override those, and
        // before the scene loads, so that components already find them as they start.
        for (const auto& [key, value] : options) world->settings().writeInt(key, value);
        std::vector<std::string> errors;
        // An EXPECT, because GoogleTest's ASSERT macros can only be used in functions that return
        // void.
        EXPECT_TRUE(world->loadSceneNow("Scene", &errors)) << testing::PrintToString(errors);
        return *world->scene();
    }
    Scene& scene() { return *world->scene(); }
    SceneObject& named(const char* name) {
        SceneObject* o = scene().findIncludingInactive(name);
        EXPECT_TRUE(o) << name;
        return *o;
    }
    // Waits for the player to be free after the morning's wake-up.
    void untilFree(float day) {
        auto* days = scene().findComponent<Days>(true);
        SceneObject& player = named("Player");
        auto* fps = player.get<MobileFPS>();
        // All three must hold in the same frame: the expected day has come, the player object is
        // shown, and movement is allowed. The day alone would be too early, since it can be set
        // while the player is still in bed.
        auto free = [&] { return days->CurrentDay == day && player.activeInHierarchy() && fps->isAllowedToMove; };
        // runUntil gives a negative number when the 40 seconds pass without success. The ASSERT
        // leaves only this helper: the calling test records the failure and carries on.
        ASSERT_GE(runUntil(*world, free, 40), 0)
            << "day " << day << " never let the player go";
    }
    void TearDown() override {
        // The world goes first, while the pause flag is still as the test left it; then the flag
        // is cleared for the next test in the same process.
        world.reset();
        Paused::IsPaused = false;
    }
};

// "wall_old_4x2" is of the family "wall_old": its variants differ only in their tiling.
std::string familyOf(const std::string& material) {
    // The whole name has to match, so "wood_floor_dark", which does not end in a size such as 4x2,
    // is its own family and is returned unchanged.
    static const std::regex variant("(.*)_[0-9]+x[0-9]+");
    std::smatch m;
    return std::regex_match(material, m, variant) ? m[1].str() : material;
}

// The root's own light counts too, and lights on inactive objects are included, so callers that
// want only lit ones must check activeInHierarchy.
std::vector<Light*> lightsUnder(SceneObject& root) {
    std::vector<Light*> out;
    for (Light* l : root.scene().findComponents<Light>(true))
        if (&l->object() == &root || l->object().isChildOf(root)) out.push_back(l);
    return out;
}

TEST_F(ShippedVisualModes, FlashlightModeGivesTheTorchAndLightsInTheDarkenedHouse) {
    // Both settings go through the same checks on a freshly loaded scene, with most expectations
    // written as "equals flash == 1", so the off case is tested as strictly as the on case.
    for (int flash : {1, 0}) {
        SCOPED_TRACE("FlashL " + std::to_string(flash));
        load({{keys::FlashL, flash}});
        SceneObject& torch = named("Flashlight");
        Camera* camera = named("Player").getInChildren<Camera>(true);
        ASSERT_TRUE(camera);
        EXPECT_TRUE(torch.isChildOf(camera->object())) << "the torch turns with the view";
        EXPECT_EQ(scene().findComponent<Days>(true)->FlashActiv.get(), &torch);
        untilFree(1);

        EXPECT_EQ(torch.activeInHierarchy(), flash == 1);
        std::vector<Light*> beam = lightsUnder(torch);
        auto spot = std::find_if(beam.begin(), beam.end(), [](Light* l) { return l->lightType == LightType::Spot; });
        ASSERT_NE(spot, beam.end());
        // The beam has to be a realtime light: a baked one would vanish with the lightmaps that
        // this mode turns off.
        EXPECT_TRUE((*spot)->enabled() && !(*spot)->baked && (*spot)->intensity > 0);

        // The house's own lamps are baked: they go out with the lightmaps.
        const RenderSettings& rs = RenderSettings::of(scene());
        EXPECT_EQ(rs.lightmapsEnabled, flash != 1);
        EXPECT_EQ(rs.ambientLight == vec4(0, 0, 0, 1), flash == 1) << "the ambient light is black only in the mode";
        SceneObject& looks = named("HouseLooks");
        int houseLamps = 0, modeLights = 0;
        for (Light* l : lightsUnder(named("House"))) {
            // Lights under HouseLooks are left out of both the count and the baked rule.
            if (l->object().isChildOf(looks)) continue;
            ++houseLamps;
            EXPECT_TRUE(l->baked) << l->object().path();
        }
        // Without a minimum count the loop above would also pass if it had found no lamps at all.
        EXPECT_GT(houseLamps, 20);
        // What the mode leaves lit about the house: candles on every level and a torch.
        for (Light* l : lightsUnder(named("FlashlightMode"))) {
            EXPECT_FALSE(l->baked) << l->object().path();
            if (l->object().activeInHierarchy()) ++modeLights;
        }
        EXPECT_EQ(modeLights > 15, flash == 1) << modeLights << " lights of flashlight mode shown";
        EXPECT_EQ(named("DroppedTorch").activeInHierarchy(), flash == 1) << "the torch dropped in the spider cellar";
        // The catch below concerns a torch that is in use, so the run without the mode ends here.
        if (flash == 0) continue;

        // A catch puts the torch away; the next morning gives it back.
        scene().findComponent<PlayerStatus>(true)->KnockDeath();
        world->step(1.0f / 60);
        // The torch's own flag is checked, not activeInHierarchy, so a hidden player or camera
        // above it cannot make this pass.
        EXPECT_FALSE(torch.activeSelf());
        untilFree(2);
        EXPECT_TRUE(torch.activeInHierarchy());
    }
}

// Runs all four pairs of the two options, since the flashlight option decides whether a material
// is replaced and the nightmare option decides how glossy and bumpy the replacement is.
TEST_F(ShippedVisualModes, FlashlightLogicGivesItsObjectsAMaterialOfTheirOwnOnlyInFlashlightMode) {
    struct Case {
        int flash, nightmare;
    } table[] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    for (const Case& c : table) {
        SCOPED_TRACE("FlashL " + std::to_string(c.flash) + ", Textures " + std::to_string(c.nightmare));
        load({{keys::FlashL, c.flash}, {keys::Textures, c.nightmare}});
        std::vector<FlashlightLogic*> marked = scene().findComponents<FlashlightLogic>(true);
        ASSERT_GE(marked.size(), 10u);
        // A record of each object before the first frame. It keeps the renderer and not the
        // FlashlightLogic, which may have removed itself by the time of the checks, and so the
        // Whiteis flag is copied too. The shared pointer keeps the first material alive after the
        // renderer drops it, and the copied colour and gloss reveal a change made in place.
        struct Seen {
            MeshRenderer* renderer;
            std::shared_ptr<Material> shared;
            vec4 sharedColor;
            float sharedGloss;
            bool white;
        };
        std::vector<Seen> seen;
        for (FlashlightLogic* f : marked) {
            auto* r = f->object().get<MeshRenderer>();
            ASSERT_TRUE(r && r->material) << f->object().path();
            seen.push_back({r, r->material, r->material->color, r->material->getFloat("_Glossiness", -1), f->Whiteis});
        }
        // Time for the components to start, and either replace their material or remove
        // themselves.
        runFor(*world, 0.5);
        EXPECT_EQ(scene().findComponents<FlashlightLogic>(true).empty(), c.flash != 1)
            << "out of flashlight mode the component removes itself";
        int whites = 0;
        for (const Seen& s : seen) {
            SCOPED_TRACE(s.renderer->object().path());
            const Material& now = *s.renderer->material;
            // The shared material is never touched: other objects and later games keep it.
            EXPECT_EQ(s.shared->color, s.sharedColor);
            EXPECT_EQ(s.shared->getFloat("_Glossiness", -1), s.sharedGloss);
            if (c.flash != 1) {
                // The same material object, not merely an equal one: outside the mode no copy may
                // be made.
                EXPECT_EQ(s.renderer->material, s.shared);
                continue;
            }
            EXPECT_NE(s.renderer->material, s.shared);
            EXPECT_EQ(now.shader, "Standard");
            EXPECT_EQ(now.mainTexture, s.shared->mainTexture);
            // Objects marked white lose their tint and become plain white; the others keep the
            // shared colour. The texture is carried over in both cases.
            EXPECT_EQ(now.color, s.white ? vec4(1) : s.sharedColor);
            whites += s.white;
            EXPECT_FLOAT_EQ(now.getFloat("_Glossiness", -1), c.nightmare == 1 ? 0.9f : 0.0f);
            // -1 is the fallback passed to getFloat, so outside nightmare mode this expects that
            // no bump scale was set on the new material. Gloss, by contrast, is set in both cases:
            // 0.9 or 0.
            EXPECT_FLOAT_EQ(now.getFloat("_BumpScale", -1), c.nightmare == 1 ? 0.1f : -1.0f);
        }
        if (c.flash == 1) {
            // Makes sure the white branch was really exercised by at least one object.
            EXPECT_GT(whites, 0);
        }
    }
}

// The swap happens on the materials that renderers share, so one component changes every surface
// using its material. The test checks the components first, then the renderers, and last the
// switch back and forth while the game runs.
TEST_F(ShippedVisualModes, NightmareTexturesChangeEverySurfaceOfTheirMaterialsWhileTheOptionIsOn) {
    load({{keys::Textures, 1}});
    std::vector<Texture_Changing*> changers = scene().findComponents<Texture_Changing>(true);
    ASSERT_GE(changers.size(), 7u);
    std::vector<MeshRenderer*> renderers = scene().findComponents<MeshRenderer>(true);
    // Counts renderers by the material's address, so a copy with the same name does not count as a
    // user.
    auto usersOf = [&](const Material* m) {
        return std::count_if(renderers.begin(), renderers.end(), [&](MeshRenderer* r) { return r->material.get() == m; });
    };
    runFor(*world, 0.1);
    std::map<std::string, const Texture_Changing*> byTexture;  // the normal texture's name
    for (const Texture_Changing* t : changers) {
        SCOPED_TRACE(t->object().name());
        ASSERT_TRUE(t->Material_ && t->Default && t->DefaultNM);
        // The pairs are tied by name: "wallpaper_old" must go with "wallpaper_old_nm", which
        // catches a component wired to another surface's texture.
        EXPECT_EQ(t->DefaultNM->name, t->Default->name + "_nm");
        EXPECT_EQ(t->Material_->mainTexture, t->DefaultNM);
        EXPECT_GT(usersOf(t->Material_.get()), 0) << "a material that the house uses";
        byTexture[t->Default->name] = t;
    }
    // Every wall, floor and bed of a changed family is changed, whatever its variant.
    const std::set<std::string> families = {"wall_old", "wall_green",      "wall_nursery", "wood_floor",
                                            "tiles",    "wood_floor_dark", "fabric_bed"};
    int changed = 0;
    for (MeshRenderer* r : renderers) {
        const Material& m = *r->material;
        // Grouping by family brings in tiling variants: a material "wall_old_4x2" is checked under
        // "wall_old", so a variant that no component changes is found here.
        if (!families.count(familyOf(m.name))) continue;
        EXPECT_TRUE(m.mainTexture && m.mainTexture->name.ends_with("_nm")) << r->object().path() << " " << m.name;
        ++changed;
    }
    // Guards against the loop passing because renamed materials no longer match any family.
    EXPECT_GT(changed, 100);

    // It follows the option every frame, both ways.
    const Texture_Changing* wallpaper = byTexture["wallpaper_old"];
    ASSERT_TRUE(wallpaper);
    world->settings().writeInt(keys::Textures, 0);
    // One frame has to be enough for the new setting to show.
    run(*world, 1);
    EXPECT_EQ(wallpaper->Material_->mainTexture, wallpaper->Default);
    EXPECT_EQ(wallpaper->Material_->mainTexture->name, "wallpaper_old");
    world->settings().writeInt(keys::Textures, 1);
    run(*world, 1);
    EXPECT_EQ(wallpaper->Material_->mainTexture, wallpaper->DefaultNM);
}

TEST_F(ShippedVisualModes, WithoutNightmareModeTheHouseKeepsItsTextures) {
    load({{keys::Textures, 0}});
    runFor(*world, 0.1);
    for (const Texture_Changing* t : scene().findComponents<Texture_Changing>(true)) {
        EXPECT_EQ(t->Material_->mainTexture, t->Default) << t->object().name();
        // Ties Default to the asset of that name. The check before it only compares two fields,
        // and would also pass if both held the same wrong texture.
        EXPECT_EQ(t->Material_->mainTexture, world->assets().load<Texture>(t->Default->name));
    }
}

// Where each special effect belongs, by the object it rises from.
vec3 positionOf(Scene& s, const char* name) { return s.findIncludingInactive(name)->position(); }

TEST_F(ShippedVisualModes, SpecialEffectsAndHolidayDecorationsShowOnlyWithTheirOptionAtOne) {
    // The value 2 is there to show that the options count as on at exactly 1, and not at any
    // number other than 0.
    for (int value : {0, 1, 2}) {
        SCOPED_TRACE("SPE and Holiday " + std::to_string(value));
        load({{keys::SPE, value}, {keys::Holiday, value}});
        auto* effects = scene().findComponent<SpecialEffectsManager>(true);
        auto* holiday = scene().findComponent<HolidaySeason>(true);
        ASSERT_TRUE(effects && holiday);
        // Particles need time to be emitted and to climb before they can be counted and measured.
        runFor(*world, 3);
        const bool on = value == 1;

        // Pairs each effect with the object it belongs to. The list is built anew for each value,
        // as its pointers belong to the scene just loaded.
        struct Effect {
            SceneObject* object;
            vec3 at;
        } list[] = {{effects->Coffin1.get(), positionOf(scene(), "CoffinAttic")},
                    {effects->Coffin2.get(), positionOf(scene(), "CoffinBackyard")},
                    {effects->MomEff.get(), positionOf(scene(), "MomSpiderPos")},
                    {effects->ToiletEff.get(), positionOf(scene(), "BathUF_Toilet")}};
        for (const Effect& e : list) {
            ASSERT_TRUE(e.object);
            SCOPED_TRACE(e.object->name());
            EXPECT_EQ(e.object->activeInHierarchy(), on);
            // Only the distance across the floor counts, within half a unit; the effect may sit
            // higher or lower than its object.
            EXPECT_LT(glm::length(vec2(e.object->position().x - e.at.x, e.object->position().z - e.at.z)), 0.5f);
            auto* particles = e.object->get<ParticleSystem>();
            ASSERT_TRUE(particles);
            EXPECT_EQ(particles->particleCount() > 0, on);
            // With the effect off there are no particles, and the average below would divide by
            // zero.
            if (!on) continue;
            // The mist and vapours rise from their place.
            float rise = 0;
            for (const ParticleSystem::Particle& p : particles->particles()) rise += p.position.y - e.object->position().y;
            // The average height above the emitter is tested, so single particles may still be
            // low: two at 0.02 and 0.12 average 0.07 and pass.
            EXPECT_GT(rise / float(particles->particleCount()), 0.05f);
        }

        ASSERT_GE(holiday->HolidayStuff.size(), 10u);
        int trees = 0, garlands = 0, presents = 0;
        for (const Ref<SceneObject>& d : holiday->HolidayStuff) {
            ASSERT_TRUE(d);
            SCOPED_TRACE(d->name());
            EXPECT_EQ(d->activeInHierarchy(), on);
            // In the living room and the hall.
            const vec3 p = d->position();
            // The box reaches from the floor at 13.7 up to, but not including, 16.3. Positions are
            // checked with the option off as well, since hidden decorations keep their place.
            EXPECT_TRUE(p.x > 0 && p.x < 10.5f && p.z > 0 && p.z < 12 && p.y >= kGround && p.y < kGround + 2.6f);
            const std::string& n = d->name();
            // Each comparison adds 1 or 0, so the kinds are counted by a word in the object's
            // name. Renaming a decoration can therefore fail the totals below.
            trees += n.find("Tree") != std::string::npos;
            garlands += n.find("Garland") != std::string::npos;
            presents += n.find("Present") != std::string::npos;
        }
        EXPECT_EQ(trees, 1);
        EXPECT_GE(garlands, 4);
        EXPECT_GE(presents, 3);
    }
}

}  // namespace
}  // namespace orv::test
