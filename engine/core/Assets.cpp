/*
 * Turns an asset name into a file path while keeping lookups within the configured roots. A name
 * must first pass a purely textual check. Candidate paths are then built root by root, and each
 * must exist as a regular file and resolve inside its root. Verdicts on folders are remembered in
 * a map that the const lookups share and fill, so a folder's links are followed once.
 */
#include "engine/core/Assets.h"

namespace orv {

namespace fs = std::filesystem;

AssetDatabase::AssetDatabase(std::vector<fs::path> roots) : roots_(std::move(roots)) {}

bool AssetDatabase::isSafeName(std::string_view name) {
    if (name.empty() || name.size() > 200 || name.front() == '/' || name.back() == '/') return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '_' || c == '-' || c == ' ' || c == '.' || c == '(' || c == ')' || c == '/';
        if (!ok) return false;
    }
    // No path segment may be empty, "." or "..".
    size_t start = 0;
    // The bound includes size() so that the last segment is checked too: for "a/b", start goes 0,
    // 2, 4 and the loop ends after "b".
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        auto seg = name.substr(start, end - start);
        if (seg.empty() || seg == "." || seg == "..") return false;
        start = end + 1;
    }
    return true;
}

bool AssetDatabase::insideRoot(const fs::path& root, const fs::path& p) const {
    std::error_code ec;
    // The common case, a plain file: only its folder can lead elsewhere, and
    // folders are few, so each is resolved once.
    if (fs::is_regular_file(fs::symlink_status(p, ec))) {
        // symlink_status does not follow a final link, so a linked file skips this branch and is
        // resolved itself below, on each call.
        auto [it, fresh] = folderInside_.try_emplace(p.parent_path().string(), false);
        if (fresh) it->second = resolvesInside(root, p.parent_path());
        return it->second;
    }
    return fs::is_regular_file(p, ec) && resolvesInside(root, p);
}

bool AssetDatabase::resolvesInside(const fs::path& root, const fs::path& p) {
    std::error_code ec;
    fs::path real = fs::weakly_canonical(p, ec);
    fs::path base = fs::weakly_canonical(root, ec);
    auto rel = real.lexically_relative(base);
    // For base /data/assets, a file in /data/other gives ../other/..., whose first element shows
    // that it left the root. An empty result means no relative path exists.
    return !rel.empty() && *rel.begin() != "..";
}

std::optional<fs::path> AssetDatabase::locate(std::string_view folder, std::string_view name,
                                              const std::vector<std::string>& extensions,
                                              std::string* error) const {
    if (!isSafeName(name)) {
        if (error) *error = "'" + std::string(name) + "' is not an asset name (letters, digits, _ - . ( ) space, / between folders)";
        return std::nullopt;
    }
    // Roots are the outer loop, so an earlier root wins with any extension over a later one. The
    // extension is appended as text, which keeps dots in the name.
    for (const fs::path& root : roots_) {
        for (const std::string& ext : extensions) {
            fs::path p = root / folder / (std::string(name) + ext);
            // A link inside the folder must not lead out of the root either.
            if (insideRoot(root, p)) return p;
        }
    }
    if (error) *error = "no asset '" + std::string(name) + "' in " + std::string(folder);
    return std::nullopt;
}

}  // namespace orv
