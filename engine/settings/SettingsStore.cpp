#include "engine/settings/SettingsStore.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/settings/SettingsFile.h"

namespace orv {

namespace {

namespace fs = std::filesystem;
using Values = SettingsStore::Values;

// Reads one flat object of numbers. A value that is not a 32-bit integer or a
// finite float drops only its key. Floats are parsed from their text as floats
// (parsing as double and narrowing could round twice).
class SettingsReader : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit SettingsReader(SettingsStore::Reading& out) : out_(out) {}

    bool start_object(std::size_t) override { return open(true); }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(false); }
    bool end_array() override { return close(); }
    bool key(string_t& k) override {
        if (depth_ == 1) key_ = std::move(k);
        return true;
    }
    bool number_integer(number_integer_t v) override {
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
            return drop("not a 32-bit integer");
        return put(static_cast<int32_t>(v));
    }
    bool number_unsigned(number_unsigned_t v) override {
        if (v > static_cast<number_unsigned_t>(std::numeric_limits<int32_t>::max()))
            return drop("not a 32-bit integer");
        return put(static_cast<int32_t>(v));
    }
    bool number_float(number_float_t, const string_t& text) override {
        // An integer too long for 64 bits also arrives here: still an integer.
        if (text.find_first_of(".eE") == string_t::npos) return drop("not a 32-bit integer");
        float f = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), f);
        if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(f))
            return drop("not a float");
        return put(f);
    }
    bool null() override { return drop("null"); }
    bool boolean(bool) override { return drop("true or false"); }
    bool string(string_t&) override { return drop("a text"); }
    bool binary(binary_t&) override { return drop("binary"); }
    bool parse_error(std::size_t at, const std::string&, const nlohmann::detail::exception&) override {
        if (out_.error.empty()) out_.error = "not valid JSON at byte " + std::to_string(at);
        return false;
    }

private:
    // The file is one object; anything nested in it is a bad value, skipped whole.
    bool open(bool object) {
        if (depth_ == 0 && !object) return notAnObject();
        if (depth_ == 1) drop(object ? "an object" : "a list");
        ++depth_;
        return true;
    }
    bool close() {
        --depth_;
        return true;
    }
    bool notAnObject() {
        out_.error = "not a JSON object";
        return false;
    }
    template <class T>
    bool put(T v) {
        if (depth_ == 0) return notAnObject();
        if (depth_ == 1) out_.values.insert_or_assign(std::move(key_), v);
        return true;
    }
    bool drop(const char* why) {
        if (depth_ == 0) return notAnObject();
        if (depth_ == 1) {
            // Quoted and escaped, so that any bytes make one readable log line.
            out_.dropped.push_back(nlohmann::json(key_).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) +
                                   " (" + why + ")");
            out_.values.erase(key_);
        }
        return true;
    }

    SettingsStore::Reading& out_;
    std::string key_;
    int depth_ = 0;
};

void appendFloat(std::string& out, float value) {
    std::array<char, 32> buffer;
    auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr;
    std::string_view text(buffer.data(), static_cast<size_t>(end - buffer.data()));
    out += text;
    // Keep it a float on reading: "1" would come back as an integer.
    if (text.find_first_of(".e") == std::string_view::npos) out += ".0";
}

void appendInt(std::string& out, int32_t value) {
    std::array<char, 16> buffer;
    auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr;
    out.append(buffer.data(), end);
}

template <class T>
bool sameValue(const std::variant<int32_t, float>& old, T value) {
    const T* held = std::get_if<T>(&old);
    // Bitwise, so that 0.0f and -0.0f count as different values.
    return held && std::memcmp(held, &value, sizeof(T)) == 0;
}

}  // namespace

SettingsStore::SettingsStore(std::filesystem::path file) : file_(std::move(file)) { load(); }

void SettingsStore::load() {
    const fs::path target = settingsfile::throughLinks(file_);
    settingsfile::removeStaleTemporaries(target);
    std::string text;
    int error = 0;
    Reading reading;
    bool move = false;
    switch (settingsfile::read(target, maxFileSize, text, error)) {
        case settingsfile::ReadResult::Missing:  // the first run, or its folder does not exist yet
            return;
        case settingsfile::ReadResult::NotRegular:
            // Never read (a pipe would block, a device never end) nor replaced.
            log("settings: ", file_.string(), " is not a regular file; starting empty, not saving there");
            return;
        case settingsfile::ReadResult::TooLarge:
            reading.error = "larger than " + std::to_string(maxFileSize) + " bytes";
            move = true;
            break;
        case settingsfile::ReadResult::Unreadable:
            reading.error = std::string("unreadable: ") + std::strerror(error);
            move = true;
            break;
        case settingsfile::ReadResult::Ok:
            reading = parse(text);
            break;
    }
    if (reading.clean()) {
        values_ = std::move(reading.values);
        return;
    }
    values_ = std::move(reading.values);
    // The next save writes the keys that were read back, clean.
    dirty_ = true;

    std::string problems = reading.error;
    const size_t listed = std::min<size_t>(reading.dropped.size(), 8);
    if (listed > 0) problems += std::string(problems.empty() ? "" : "; ") + "dropped ";
    for (size_t i = 0; i < listed; ++i) problems += (i ? ", " : "") + reading.dropped[i];
    if (reading.dropped.size() > listed)
        problems += " and " + std::to_string(reading.dropped.size() - listed) + " more";
    std::string reason;
    const fs::path kept = settingsfile::keepAside(target, text, move, reason);
    log("settings: ", file_.string(), ": ", problems, "; kept ", values_.size(), values_.size() == 1 ? " key" : " keys",
        kept.empty() ? "; " + reason : "; the original is kept as " + kept.string());
}

int32_t SettingsStore::readInt(std::string_view key, int32_t fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const int32_t* v = std::get_if<int32_t>(&it->second);
    return v ? *v : fallback;
}

float SettingsStore::readFloat(std::string_view key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : fallback;
}

void SettingsStore::writeInt(const std::string& key, int32_t value) {
    auto it = values_.find(key);
    if (it != values_.end() && sameValue(it->second, value)) return;
    values_.insert_or_assign(key, value);
    dirty_ = true;
}

void SettingsStore::writeFloat(const std::string& key, float value) {
    // JSON has no NaN or infinity, and a non-finite setting is always a bug
    // upstream (a slider dividing by zero): refuse it and keep the old value.
    if (!std::isfinite(value)) {
        log("settings: refused non-finite value for ", key);
        return;
    }
    auto it = values_.find(key);
    if (it != values_.end() && sameValue(it->second, value)) return;
    values_.insert_or_assign(key, value);
    dirty_ = true;
}

bool SettingsStore::save() {
    // A store without a file has nothing to commit to.
    if (!dirty_ || file_.empty()) return true;
    std::string reason;
    if (!settingsfile::replace(settingsfile::throughLinks(file_), format(values_), reason)) {
        if (!warnedWrite_) log("settings: not saved, keeping values in memory: ", reason);
        warnedWrite_ = true;
        return false;
    }
    dirty_ = false;
    warnedWrite_ = false;
    return true;
}

nlohmann::json SettingsStore::toJson() const {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [key, value] : values_)
        out[key] = std::visit([](auto v) { return nlohmann::json(v); }, value);
    return out;
}

// $VARIABLE/orvella when it holds an absolute path (as XDG asks), else ~/FALLBACK/orvella.
static fs::path xdgDir(const char* variable, const fs::path& fallback) {
    const char* xdg = std::getenv(variable);
    if (xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "orvella";
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        const passwd* user = ::getpwuid(::getuid());
        home = user ? user->pw_dir : "";
    }
    return fs::path(home) / fallback / "orvella";
}

std::filesystem::path SettingsStore::userDataDir() { return xdgDir("XDG_DATA_HOME", fs::path(".local") / "share"); }

std::filesystem::path SettingsStore::userCacheDir() { return xdgDir("XDG_CACHE_HOME", ".cache"); }

std::string SettingsStore::format(const Values& values) {
    if (values.empty()) return "{}\n";
    std::string out = "{\n";
    bool first = true;
    for (const auto& [key, value] : values) {
        if (!first) out += ",\n";
        first = false;
        out += "  ";
        // Escapes quotes and control characters; bad UTF-8 is replaced, not thrown.
        out += nlohmann::json(key).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        out += ": ";
        if (const int32_t* i = std::get_if<int32_t>(&value))
            appendInt(out, *i);
        else
            appendFloat(out, std::get<float>(value));
    }
    out += "\n}\n";
    return out;
}

SettingsStore::Reading SettingsStore::parse(std::string_view text) {
    Reading reading;
    SettingsReader reader(reading);
    nlohmann::json::sax_parse(text, &reader);
    return reading;
}

}  // namespace orv
