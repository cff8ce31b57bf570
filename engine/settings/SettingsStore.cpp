#include "engine/settings/SettingsStore.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace orv {

namespace {

namespace fs = std::filesystem;
using Values = std::map<std::string, std::variant<int32_t, float>, std::less<>>;

std::string errorText(int error) { return std::strerror(error); }

// Reads the whole file. Returns false with errno set when it cannot.
bool readFile(const fs::path& file, std::string& out) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    std::array<char, 4096> buffer;
    for (;;) {
        ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            int error = errno;
            ::close(fd);
            errno = error;
            return false;
        }
        if (n == 0) break;
        out.append(buffer.data(), static_cast<size_t>(n));
    }
    ::close(fd);
    return true;
}

bool writeAll(int fd, const std::string& text) {
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

bool syncDirectory(const fs::path& dir) {
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    int error = errno;
    ::close(fd);
    errno = error;
    return ok;
}

// Replaces the file so that, whenever the process dies, it holds either the old
// or the new text: write a sibling, make it durable, then rename over.
// On failure returns a one-line reason.
bool replaceFile(const fs::path& file, const std::string& text, std::string& reason) {
    const fs::path dir = file.parent_path();
    std::error_code ec;
    if (!dir.empty()) fs::create_directories(dir, ec);
    if (ec) {
        reason = "cannot create " + dir.string() + ": " + ec.message();
        return false;
    }
    fs::path tmp = file;
    tmp += ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        reason = "cannot create " + tmp.string() + ": " + errorText(errno);
        return false;
    }
    bool ok = writeAll(fd, text) && ::fsync(fd) == 0;
    int error = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(tmp.c_str(), file.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        reason = "cannot write " + file.string() + ": " + errorText(error);
        return false;
    }
    // The rename is only durable once the directory entry is.
    if (!syncDirectory(dir)) {
        reason = "cannot sync " + dir.string() + ": " + errorText(errno);
        return false;
    }
    return true;
}

// Accepts exactly one flat object of numbers. Floats are parsed from their
// text as floats (parsing as double and narrowing could round twice).
class FlatNumberReader : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit FlatNumberReader(Values& out) : out_(out) {}

    bool sawObject() const { return sawObject_; }

    bool start_object(std::size_t) override {
        if (depth_ != 0 || sawObject_) return false;
        depth_ = 1;
        sawObject_ = true;
        return true;
    }
    bool end_object() override {
        depth_ = 0;
        return true;
    }
    bool key(string_t& k) override {
        key_ = std::move(k);
        return true;
    }
    bool number_integer(number_integer_t v) override { return putInt(v); }
    bool number_unsigned(number_unsigned_t v) override {
        return v <= static_cast<number_unsigned_t>(std::numeric_limits<int32_t>::max()) &&
               putInt(static_cast<number_integer_t>(v));
    }
    bool number_float(number_float_t, const string_t& text) override {
        // An integer too long for 64 bits also arrives here: still an integer.
        if (text.find_first_of(".eE") == string_t::npos || depth_ != 1) return false;
        float f = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), f);
        if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(f)) return false;
        out_.insert_or_assign(std::move(key_), f);
        return true;
    }
    bool null() override { return false; }
    bool boolean(bool) override { return false; }
    bool string(string_t&) override { return false; }
    bool binary(binary_t&) override { return false; }
    bool start_array(std::size_t) override { return false; }
    bool end_array() override { return false; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

private:
    bool putInt(number_integer_t v) {
        if (depth_ != 1 || v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
            return false;
        out_.insert_or_assign(std::move(key_), static_cast<int32_t>(v));
        return true;
    }

    Values& out_;
    std::string key_;
    int depth_ = 0;
    bool sawObject_ = false;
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

SettingsStore::SettingsStore(std::filesystem::path file) : file_(std::move(file)) {
    std::string text;
    if (!readFile(file_, text)) {
        // No file yet (first run, or its folder does not exist): an empty store.
        if (errno == ENOENT || errno == ENOTDIR) return;
        warnCorrupt("unreadable (" + errorText(errno) + ")");
        return;
    }
    if (!parse(text)) warnCorrupt("corrupt");
}

void SettingsStore::warnCorrupt(const std::string& what) {
    values_.clear();
    fs::path bad = file_;
    bad += ".bad";
    std::error_code ec;
    fs::rename(file_, bad, ec);
    if (ec)
        log("settings: ", file_.string(), " is ", what, ", starting empty; cannot keep it as ",
            bad.string(), ": ", ec.message());
    else
        log("settings: ", file_.string(), " is ", what, ", starting empty; kept as ", bad.string());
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
    if (!replaceFile(file_, serialize(), reason)) {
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
    for (const auto& entry : values_)  // clang 14 lets no lambda capture a structured binding
        std::visit([&](auto v) { out[entry.first] = v; }, entry.second);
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

std::string SettingsStore::serialize() const {
    if (values_.empty()) return "{}\n";
    std::string out = "{\n";
    bool first = true;
    for (const auto& [key, value] : values_) {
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

bool SettingsStore::parse(const std::string& text) {
    Values read;
    FlatNumberReader reader(read);
    if (!nlohmann::json::sax_parse(text, &reader) || !reader.sawObject()) return false;
    values_ = std::move(read);
    return true;
}

}  // namespace orv
