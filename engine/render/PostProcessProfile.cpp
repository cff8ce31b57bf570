/*
 * Loads the post-processing settings from a JSON file and supplies the defaults when that fails.
 * loadFile() walks the top-level effects, and an EffectReader copies the known keys of each into
 * the profile through FieldCodec, while errors gather in the ProfileContext. Any error there
 * rejects the whole file, so a half-read profile is not returned. shared() goes through the
 * world's asset database and stores its fallback there too.
 */
#include "engine/render/PostProcessProfile.h"

#include <algorithm>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/World.h"

namespace orv {

namespace {
// Reading fields needs a LoadContext. This one offers only assets and refuses scene objects,
// because a profile belongs to no scene.
class ProfileContext : public LoadContext {
public:
    explicit ProfileContext(AssetDatabase& db) : db_(db) {}
    SceneObject* resolveObject(const Json&) override {
        error("a post-processing profile cannot refer to scene objects");
        return nullptr;
    }
    AssetDatabase& assets() override { return db_; }
    bool templateExists(const std::string&) override { return false; }

private:
    AssetDatabase& db_;
};

// Reads the keys of one effect's object; each key is a field of the effect.
struct EffectReader {
    const Json& effect;
    ProfileContext& ctx;
    // Starts with "__line", which loadFile() reads for its messages, so that checkUnknown() does
    // not report it.
    std::vector<std::string> seen{"__line"};

    template <class T>
    EffectReader& key(const char* name, T& into) {
        seen.push_back(name);
        // A missing key leaves the default in place.
        if (auto it = effect.find(name); it != effect.end()) FieldCodec<T>::read(into, *it, ctx);
        return *this;
    }
    void checkUnknown(const std::string& effectName) {
        // Relies on the key() calls having run first, since they fill the list. A misspelt
        // "treshold" is reported here instead of silently leaving the default.
        for (auto& [k, v] : effect.items())
            if (std::find(seen.begin(), seen.end(), k) == seen.end())
                ctx.error("unknown key '" + k + "' in " + effectName);
    }
};
}  // namespace

std::shared_ptr<PostProcessProfile> PostProcessProfile::loadFile(const std::filesystem::path& path,
                                                                 AssetDatabase& db, std::string& error) {
    Json j;
    if (!SceneLoader::parseFile(path, j, error)) return nullptr;
    auto p = std::make_shared<PostProcessProfile>();
    ProfileContext ctx(db);
    ctx.file = path.string();
    for (auto& [name, effect] : j.items()) {
        if (name == "__line") continue;
        // Only an object can be asked for a key, so for anything else the line falls back to 0.
        ctx.line = effect.is_object() ? effect.value("__line", 0) : 0;
        if (!effect.is_object()) {
            ctx.error("'" + name + "' is not an object");
            continue;
        }
        EffectReader r{effect, ctx};
        if (name == "bloom") {
            r.key("enabled", p->bloom.enabled).key("intensity", p->bloom.intensity).key("threshold", p->bloom.threshold);
        } else if (name == "chromaticAberration") {
            r.key("enabled", p->chromaticAberration.enabled).key("intensity", p->chromaticAberration.intensity);
        } else if (name == "vignette") {
            r.key("enabled", p->vignette.enabled).key("intensity", p->vignette.intensity);
            r.key("smoothness", p->vignette.smoothness).key("color", p->vignette.color);
        } else if (name == "colorGrading") {
            auto& g = p->colorGrading;
            r.key("enabled", g.enabled).key("colorFilter", g.colorFilter).key("saturation", g.saturation);
            r.key("contrast", g.contrast).key("postExposure", g.postExposure);
        } else {
            ctx.error("unknown effect '" + name + "'");
            continue;
        }
        r.checkUnknown(name);
    }
    if (!ctx.errors.empty()) {
        // All effects have been gone through by now, but the caller gets only the first message.
        error = ctx.errors.front();
        return nullptr;
    }
    return p;
}

std::shared_ptr<PostProcessProfile> PostProcessProfile::shared(World& world) {
    std::string error;
    auto p = world.assets().load<PostProcessProfile>("Default", &error);
    // A message that starts with "no asset" stands for an absent file, which is allowed and so not
    // logged.
    if (!p) {
        // No file (or a broken one, reported once): the defaults above, kept under the name.
        if (error.rfind("no asset", 0) != 0) log("post-processing profile: ", error);
        p = std::make_shared<PostProcessProfile>();
        world.assets().add("Default", p);
    }
    return p;
}

}  // namespace orv
