#pragma once
// Assets (meshes, materials, textures, clips, sounds) by name.
//
// A name is looked up as <root>/<T::folder>/<name><ext> in each asset root in
// turn; names that would reach outside the roots (absolute, "..", odd
// characters) are refused. Loaded assets are cached and shared.
//
// An asset type T provides:
//   static constexpr const char* folder;                  e.g. "sounds"
//   static std::vector<std::string> extensions();          e.g. {".wav"}
//   static std::shared_ptr<T> loadFile(const std::filesystem::path&, AssetDatabase&, std::string& error);
//   std::string name;                                      set by the database
// and may provide static std::shared_ptr<T> builtin(std::string_view name)
// for assets made in code (the primitive meshes).
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Reflection.h"

namespace orv {

class AssetDatabase {
public:
    explicit AssetDatabase(std::vector<std::filesystem::path> roots = {});
    const std::vector<std::filesystem::path>& roots() const { return roots_; }

    static bool isSafeName(std::string_view name);
    // The file for the name, or nothing (with the reason in `error`).
    std::optional<std::filesystem::path> locate(std::string_view folder, std::string_view name,
                                                const std::vector<std::string>& extensions,
                                                std::string* error = nullptr) const;

    template <class T>
    std::shared_ptr<T> load(const std::string& name, std::string* error = nullptr);
    // Makes an asset made in code known under a name.
    template <class T>
    void add(const std::string& name, std::shared_ptr<T> asset) {
        asset->name = name;
        cache_[{typeid(T), name}] = asset;
    }

private:
    struct Key {
        std::type_index type;
        std::string name;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const { return k.type.hash_code() ^ std::hash<std::string>()(k.name); }
    };
    // The file is there and, links followed, inside the root.
    bool insideRoot(const std::filesystem::path& root, const std::filesystem::path& p) const;
    static bool resolvesInside(const std::filesystem::path& root, const std::filesystem::path& p);

    std::vector<std::filesystem::path> roots_;
    std::unordered_map<Key, std::shared_ptr<void>, KeyHash> cache_;
    mutable std::unordered_map<std::string, bool> folderInside_;  // by folder: it resolves inside its root
};

template <class T>
std::shared_ptr<T> AssetDatabase::load(const std::string& name, std::string* error) {
    Key key{typeid(T), name};
    if (auto it = cache_.find(key); it != cache_.end()) return std::static_pointer_cast<T>(it->second);
    std::shared_ptr<T> asset;
    if constexpr (requires { T::builtin(std::string_view{}); }) asset = T::builtin(name);
    if (!asset) {
        std::string why;
        auto path = locate(T::folder, name, T::extensions(), &why);
        if (path) asset = T::loadFile(*path, *this, why);
        if (!asset) {
            if (error) *error = why;
            return nullptr;
        }
    }
    asset->name = name;
    cache_[key] = asset;
    return asset;
}

template <class T>
concept AssetType = requires { T::folder; T::extensions(); };

// Asset fields are written in scene data as their names.
template <AssetType T>
struct FieldCodec<std::shared_ptr<T>> {
    static void read(std::shared_ptr<T>& v, const Json& j, LoadContext& ctx) {
        v = nullptr;
        if (j.is_null()) return;
        if (!j.is_string()) return ctx.error(std::string("expected the name of an asset in ") + T::folder);
        std::string why;
        v = ctx.assets().load<T>(j.get<std::string>(), &why);
        if (!v) ctx.error(why);
    }
    static Json write(const std::shared_ptr<T>& v) { return v ? Json(v->name) : Json(nullptr); }
};

}  // namespace orv
