/*
 * Stores a navigation bake as one binary file, named after the scene and a hash of the bake's
 * input. Writing builds the whole image in memory, ends it with a checksum, and puts it in place
 * by a rename before older caches are deleted. Reading verifies the checksum first, then parses
 * the fields in the order they were written, and returns nothing on any mismatch. The two sides
 * must therefore change together, with kFormat raised.
 */
#include "engine/nav/NavCache.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <unistd.h>
#include <vector>

namespace orv {

namespace {

constexpr char kMagic[8] = {'O', 'R', 'V', 'N', 'A', 'V', 'C', 'H'};
// Raise whenever the bake makes different layers (or tiles) from the same input, or the
// file's layout changes: old files then rebake.
constexpr uint32_t kFormat = 2;

uint64_t checksum(const unsigned char* p, size_t n) { return navHash(p, n); }

// Values are copied in the machine's own byte order and width, so what is written needs a type of
// fixed size, hence the uint32_t casts on the counts.
struct Writer {
    std::vector<unsigned char> out;
    void bytes(const void* p, size_t n) {
        auto* b = static_cast<const unsigned char*>(p);
        out.insert(out.end(), b, b + n);
    }
    template <class T>
    void value(const T& v) { bytes(&v, sizeof v); }
};

// Reads in order up to `end`; once anything is missing every later read fails too.
struct Reader {
    const std::vector<unsigned char>& in;
    size_t end;
    size_t at = 0;
    bool ok = true;
    bool bytes(void* p, size_t n) {
        // `at` never passes `end`, so the subtraction cannot wrap, whereas `at + n` could overflow
        // for a huge n.
        ok = ok && n <= end - at;
        if (ok) std::memcpy(p, in.data() + at, n);
        if (ok) at += n;
        return ok;
    }
    template <class T>
    bool value(T& v) { return bytes(&v, sizeof v); }
};

// Path separators are replaced too: "levels/day 1" becomes "levels_day_1" and stays a single file
// name.
std::string fileSafe(const std::string& name) {
    std::string s = name;
    for (char& c : s)
        if (!std::isalnum((unsigned char)c) && c != '_' && c != '-' && c != '.') c = '_';
    return s;
}

std::string hex16(uint64_t v) {
    static const char digits[] = "0123456789abcdef";
    std::string s(16, '0');
    // Fills from the last digit back and keeps leading zeros; removeStaleCaches counts on the
    // fixed width of 16.
    for (int i = 15; i >= 0; --i, v >>= 4) s[size_t(i)] = digits[v & 15];
    return s;
}

// Other caches of the same scene: "<scene>-<16 hex digits>.bin".
void removeStaleCaches(const std::filesystem::path& kept) {
    const std::string stem = kept.stem().string();
    // Cutting the 16 hash digits off the stem leaves "<scene>-".
    const std::string prefix = stem.substr(0, stem.size() - 16);
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(kept.parent_path(), ec)) {
        const std::filesystem::path& p = entry.path();
        // Equal length keeps the scene "day" from deleting the caches of "day-night", which share
        // its prefix "day-". Temporaries are spared because their extension is not ".bin".
        const std::string s = p.stem().string();
        if (p.extension() == ".bin" && p != kept && s.size() == stem.size() && s.compare(0, prefix.size(), prefix) == 0 &&
            s.find_first_not_of("0123456789abcdef", prefix.size()) == std::string::npos)
            std::filesystem::remove(p, ec);
    }
}

}  // namespace

uint64_t navHash(const void* data, size_t size, uint64_t h) {
    auto* p = static_cast<const unsigned char*>(data);
    auto mix = [&h](uint64_t word) {
        h = (h ^ word) * 0x9e3779b97f4a7c15ull;
        h ^= h >> 31;
    };
    for (; size >= 8; p += 8, size -= 8) {
        uint64_t word;
        std::memcpy(&word, p, 8);
        mix(word);
    }
    // The last 0 to 7 bytes form a zero-padded word with their count in the top byte, so "a" and
    // "a" followed by a zero byte hash differently.
    uint64_t tail = 0;
    std::memcpy(&tail, p, size);
    mix(tail ^ (uint64_t(size) << 56));
    return h;
}

bool removeOldNavCache(const std::filesystem::path& userDataDir) {
    std::error_code ec;
    const std::filesystem::path old = userDataDir / "navcache";
    // An empty userDataDir would otherwise name a "navcache" folder in the working directory.
    if (userDataDir.empty() || !std::filesystem::is_directory(old, ec)) return false;
    // On an error remove_all returns the largest value, not 0, so the count alone would pass for
    // success.
    return std::filesystem::remove_all(old, ec) > 0 && !ec;
}

std::filesystem::path navCachePath(const std::filesystem::path& cacheDir, const std::string& scene, uint64_t hash) {
    return cacheDir / "navcache" / (fileSafe(scene) + "-" + hex16(hash) + ".bin");
}

std::optional<NavBake> readNavCache(const std::filesystem::path& path, uint64_t hash) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) return std::nullopt;
    // The file was opened at its end, so tellg gives the size; its -1 on failure is clamped to 0.
    std::vector<unsigned char> data(size_t(std::max<std::streamoff>(0, file.tellg())));
    file.seekg(0);
    if (!file.read(reinterpret_cast<char*>(data.data()), std::streamsize(data.size()))) return std::nullopt;
    // Without room for the checksum the subtraction below would wrap.
    if (data.size() < sizeof(kMagic) + sizeof(uint64_t)) return std::nullopt;
    const size_t body = data.size() - sizeof(uint64_t);
    uint64_t sum = 0;
    std::memcpy(&sum, data.data() + body, sizeof sum);
    if (sum != checksum(data.data(), body)) return std::nullopt;

    Reader r{data, body};
    char magic[sizeof kMagic];
    uint32_t format = 0, layerCount = 0;
    uint64_t storedHash = 0;
    NavBake bake;
    r.bytes(magic, sizeof magic);
    r.value(format);
    r.value(storedHash);
    r.bytes(bake.origin.data(), sizeof(float) * 3);
    r.value(bake.tilesX);
    r.value(bake.tilesZ);
    r.value(layerCount);
    // The hash is compared although the file name carries it, so a renamed or copied file is not
    // taken for another input's bake.
    if (!r.ok || std::memcmp(magic, kMagic, sizeof magic) != 0 || format != kFormat || storedHash != hash) return std::nullopt;
    // Every blob takes at least its size field: a count beyond that is damage.
    auto readBlobs = [&r, body](std::vector<std::vector<unsigned char>>& blobs, uint32_t count) {
        // With 100 bytes left, a count of 26 is refused before the resize, as 25 size fields would
        // already fill them.
        if (count > (body - r.at) / sizeof(uint32_t)) return false;
        blobs.resize(count);
        for (auto& blob : blobs) {
            uint32_t size = 0;
            if (!r.value(size) || size > body - r.at) return false;
            blob.resize(size);
            r.bytes(blob.data(), size);
        }
        return r.ok;
    };
    uint32_t tileCount = 0;
    // Evaluation from left to right keeps the file's order: layers, tile count, tiles. Bytes left
    // over reject the file as well.
    if (!readBlobs(bake.layers, layerCount) || !r.value(tileCount) || !readBlobs(bake.tiles, tileCount) ||
        r.at != body)
        return std::nullopt;
    return bake;
}

bool writeNavCache(const std::filesystem::path& path, uint64_t hash, const NavBake& bake) {
    Writer w;
    w.bytes(kMagic, sizeof kMagic);
    w.value(kFormat);
    w.value(hash);
    w.bytes(bake.origin.data(), sizeof(float) * 3);
    w.value(bake.tilesX);
    w.value(bake.tilesZ);
    for (const auto* blobs : {&bake.layers, &bake.tiles}) {
        w.value(uint32_t(blobs->size()));
        for (const auto& blob : *blobs) {
            w.value(uint32_t(blob.size()));
            w.bytes(blob.data(), blob.size());
        }
    }
    // The sum is computed before value() appends it, so it covers everything ahead of itself.
    w.value(checksum(w.out.data(), w.out.size()));

    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    // Unique per process: two games loading the same scene never share a temporary.
    std::filesystem::path temp = path;
    temp += ".tmp-" + std::to_string(::getpid());
    {
        std::ofstream file(temp, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(w.out.data()), std::streamsize(w.out.size()));
        // Stream errors stick, so this one test catches a failed open, write or flush. The block
        // then closes the file before the rename.
        if (!file.flush()) {
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        return false;
    }
    // Reached only after the rename succeeded: a failed write leaves the older caches in place.
    removeStaleCaches(path);
    return true;
}

}  // namespace orv
