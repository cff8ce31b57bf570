#pragma once
// The persistent store of integer and float keys: the game's only saved data.
//
// Kept as a small JSON object in a text file (see the README), keys sorted,
// integers written without and floats always with a decimal point. Saving is
// atomic (temporary file, flush, fsync, rename) and free when nothing changed.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json_fwd.hpp>

namespace orv {

class SettingsStore {
public:
    // Reads the file; a missing one gives an empty store, a corrupt one a
    // warning, an empty store and the bad file kept as "<name>.bad".
    explicit SettingsStore(std::filesystem::path file);
    // A store kept only in memory (tests that need no file).
    SettingsStore() = default;

    // A key of the other type reads as absent.
    int32_t readInt(std::string_view key, int32_t fallback = 0) const;
    float readFloat(std::string_view key, float fallback = 0) const;
    void writeInt(const std::string& key, int32_t value);
    void writeFloat(const std::string& key, float value);
    // Commits to the file. Returns false (after one warning per failing streak)
    // when it cannot be written; the game goes on with the values in memory.
    bool save();

    bool has(std::string_view key) const { return values_.find(key) != values_.end(); }
    const std::filesystem::path& path() const { return file_; }
    nlohmann::json toJson() const;

    // $XDG_DATA_HOME/orvella, or ~/.local/share/orvella.
    static std::filesystem::path userDataDir();
    static std::filesystem::path defaultPath() { return userDataDir() / "settings.json"; }
    // $XDG_CACHE_HOME/orvella, or ~/.cache/orvella: what the game can make again.
    static std::filesystem::path userCacheDir();

private:
    using Value = std::variant<int32_t, float>;
    std::string serialize() const;
    bool parse(const std::string& text);
    // Empties the store and moves the bad file aside, with one log line.
    void warnCorrupt(const std::string& what);

    std::filesystem::path file_;
    std::map<std::string, Value, std::less<>> values_;
    bool dirty_ = false;
    bool warnedWrite_ = false;
};

}  // namespace orv
