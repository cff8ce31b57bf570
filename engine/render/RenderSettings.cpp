/*
 * Turns a scene's "render" settings into a RenderSettings value and keeps the current one in a
 * service of the world. When a scene loads, the service passes that section to the reader, which
 * starts from the struct's defaults, overwrites the fields whose keys are present and collects
 * complaints, and the service then logs them. A bad entry never stops the load. Callers get a
 * reference to the service's own copy, so their changes last until the next scene load replaces
 * it.
 */
#include "engine/render/RenderSettings.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace orv {

// Initialising this static is what runs the registration; the factory makes one service for the
// world it is given.
static const bool registered = ServiceRegistry::add(
    {"renderSettings", 5, false, [](World& w) { return std::make_unique<RenderSettingsService>(w); }});

namespace {
// The render section names assets only, never scene objects.
class SectionContext : public LoadContext {
public:
    // Keeps only a reference, so the database must outlive the context; read() uses it as a local
    // for one call.
    explicit SectionContext(AssetDatabase& db) : db_(db) {}
    SceneObject* resolveObject(const Json&) override {
        error("the render settings cannot refer to scene objects");
        return nullptr;
    }
    AssetDatabase& assets() override { return db_; }
    bool templateExists(const std::string&) override { return false; }

private:
    AssetDatabase& db_;
};

// A missing key leaves `into` untouched, which is how the defaults in the struct survive a partial
// section.
template <class T>
void readKey(const Json& section, const char* key, T& into, LoadContext& ctx) {
    if (auto it = section.find(key); it != section.end()) FieldCodec<T>::read(into, *it, ctx);
}
}  // namespace

RenderSettings RenderSettings::read(const Json& section, AssetDatabase& assets, std::vector<std::string>& problems) {
    RenderSettings s;
    // A scene with no render section is normal: it gets the defaults and no complaint.
    if (section.is_null()) return s;
    SectionContext ctx(assets);
    ctx.file = "render settings";
    if (!section.is_object()) {
        ctx.error("expected an object");
        problems.insert(problems.end(), ctx.errors.begin(), ctx.errors.end());
        return s;
    }
    ctx.line = section.value("__line", 0);
    // Each key read below must also be listed here, or it is reported as unknown. "__line" is no
    // setting, but it is taken from the section above, so it is listed too.
    static const char* known[] = {"fog", "fogColor", "fogMode", "fogStartDistance", "fogEndDistance",
                                  "ambientMode", "ambientLight", "ambientSkyColor", "ambientEquatorColor",
                                  "ambientGroundColor", "ambientIntensity", "skybox", "defaultReflectionMode",
                                  "lightmaps", "lightmapIntensity", "__line"};
    for (auto& [key, value] : section.items())
        if (std::find(std::begin(known), std::end(known), key) == std::end(known))
            ctx.error("unknown key '" + key + "'");
    readKey(section, "fog", s.fog, ctx);
    readKey(section, "fogColor", s.fogColor, ctx);
    readKey(section, "fogMode", s.fogMode, ctx);
    // The complaint does not reset the field: the rejected text stays in fogMode.
    if (s.fogMode != "linear") ctx.error("fogMode '" + s.fogMode + "': only \"linear\" fog is drawn");
    readKey(section, "fogStartDistance", s.fogStartDistance, ctx);
    readKey(section, "fogEndDistance", s.fogEndDistance, ctx);
    readKey(section, "ambientMode", s.ambientMode, ctx);
    if (s.ambientMode != "flat" && s.ambientMode != "trilight" && s.ambientMode != "skybox")
        ctx.error("ambientMode '" + s.ambientMode + "': expected flat, trilight or skybox");
    readKey(section, "ambientLight", s.ambientLight, ctx);
    readKey(section, "ambientSkyColor", s.ambientSkyColor, ctx);
    readKey(section, "ambientEquatorColor", s.ambientEquatorColor, ctx);
    readKey(section, "ambientGroundColor", s.ambientGroundColor, ctx);
    readKey(section, "ambientIntensity", s.ambientIntensity, ctx);
    readKey(section, "skybox", s.skybox, ctx);
    readKey(section, "defaultReflectionMode", s.defaultReflectionMode, ctx);
    readKey(section, "lightmaps", s.lightmapsEnabled, ctx);
    readKey(section, "lightmapIntensity", s.lightmapIntensity, ctx);
    problems.insert(problems.end(), ctx.errors.begin(), ctx.errors.end());
    return s;
}

vec3 RenderSettings::ambientAt(float up) const {
    vec3 c;
    if (ambientMode == "trilight") {
        vec3 sky(ambientSkyColor), equator(ambientEquatorColor), ground(ambientGroundColor);
        // With the default colours, up = 0.5 gives a red of 0.16, midway between equator 0.11 and
        // sky 0.21. Below the horizon the sign is flipped to get a weight: up = -0.25 is three
        // quarters equator and one quarter ground.
        c = up >= 0 ? glm::mix(equator, sky, up) : glm::mix(equator, ground, -up);
    } else if (ambientMode == "skybox" && skybox) {
        c = vec3(skybox->color);
    } else {
        c = vec3(ambientLight);
    }
    return c * ambientIntensity;
}

void RenderSettingsService::sceneLoading(Scene& scene) {
    std::vector<std::string> problems;
    const Json* section = nullptr;
    if (scene.settings.is_object())
        if (auto it = scene.settings.find("render"); it != scene.settings.end()) section = &*it;
    // The whole struct is replaced, so nothing set during the previous scene carries over; a null
    // section brings back the defaults.
    settings_ = RenderSettings::read(section ? *section : Json(), world_.assets(), problems);
    for (auto& p : problems) log("scene '", scene.name(), "': ", p);
}

RenderSettings& RenderSettings::of(Scene& scene) {
    World& world = scene.world();
    auto* service = world.service<RenderSettingsService>();
    if (!service) {
        // A world made without services (tests): the settings come with the first ask.
        world.addService(std::make_unique<RenderSettingsService>(world));
        service = world.service<RenderSettingsService>();
        // The service was only just added, so the scene is read by hand here; later calls find the
        // service and skip this, keeping run-time changes.
        service->sceneLoading(scene);
    }
    return service->settings();
}

}  // namespace orv
