#pragma once
// The persistent store of integer and float keys: the game's only saved data.
//
// Kept as a small JSON object in a text file (see the README), keys sorted,
// integers written without and floats always with a decimal point. Saving is
// atomic (a temporary file of this process's own beside it, flush, fsync,
// rename) and free when nothing changed. A settings file that is a symbolic
// link is read and written through the link.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace orv {

class SettingsStore {
public:
    using Value = std::variant<int32_t, float>;
    using Values = std::map<std::string, Value, std::less<>>;

    // What one settings text holds: every key that reads as a 32-bit integer
    // or a finite float, and what could not be read.
    struct Reading {
        Values values;
        std::vector<std::string> dropped;  // "\"KEY\" (why)" for each key left out
        std::string error;                 // why the text stops making sense, or empty
        bool clean() const { return dropped.empty() && error.empty(); }
    };

    // A bigger file is no settings file: it is refused whole (and kept aside).
    static constexpr size_t maxFileSize = 1 << 20;

    // Reads the file. A missing one gives an empty store. A file with bad parts
    // keeps every key that reads, logs one line and leaves a copy of itself as
    // "<name>.bad" (or ".bad.2", ".bad.3", ... beside earlier copies); the next
    // save rewrites it clean. Anything that is not a regular file (a folder, a
    // pipe, a device) is neither read nor written over: the game runs from memory.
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

    static Reading parse(std::string_view text);
    // The file's text for these values.
    static std::string format(const Values& values);

    // $XDG_DATA_HOME/orvella, or ~/.local/share/orvella.
    static std::filesystem::path userDataDir();
    static std::filesystem::path defaultPath() { return userDataDir() / "settings.json"; }
    // $XDG_CACHE_HOME/orvella, or ~/.cache/orvella: what the game can make again.
    static std::filesystem::path userCacheDir();

private:
    void load();

    std::filesystem::path file_;
    Values values_;
    bool dirty_ = false;
    bool warnedWrite_ = false;
};

}  // namespace orv
