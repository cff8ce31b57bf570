/*
 * Reads, replaces and sets aside a settings file with plain POSIX calls. A save writes a temporary
 * sibling, syncs it, renames it over the file and syncs the directory, in that order. The
 * temporary's name carries the process id, which later lets the cleanup tell leftovers of dead
 * processes from saves still running. Errors come back as errno values or one-line reasons, so
 * errno is saved before any clean-up call that could change it.
 */
#include "engine/settings/SettingsFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>

namespace orv::settingsfile {

namespace fs = std::filesystem;

namespace {

std::string errorText(int error) { return std::strerror(error); }

// write may take only part of the text: after 7 of 10 bytes the loop goes on with the last 3. On
// failure errno is left for the caller.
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

// "settings.json.tmp." followed by the saving process's id and its own count.
std::string temporaryPrefix(const fs::path& file) { return file.filename().string() + ".tmp."; }

// Creates a temporary file no other process or save uses, beside `file`.
int createTemporary(const fs::path& file, fs::path& tmp) {
    // Atomic, so that two threads saving at once get different names, such as
    // "settings.json.tmp.4711.0" and "settings.json.tmp.4711.1".
    static std::atomic<unsigned> count{0};
    for (;;) {
        tmp = file;
        tmp.replace_filename(temporaryPrefix(file) + std::to_string(::getpid()) + "." + std::to_string(count++));
        int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        // Left behind by a killed process of the same id: take the next name.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
}

}  // namespace

fs::path throughLinks(fs::path path) {
    // As many hops as the system follows itself before giving up.
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        // symlink_status looks at the link itself. A missing path is no link either and is
        // returned as it is, so a file yet to be created works too.
        if (!fs::is_symlink(fs::symlink_status(path, ec))) return path;
        fs::path target = fs::read_symlink(path, ec);
        if (ec) return path;
        // A relative target counts from the link's own directory: /a/s.json pointing to
        // ../b/s.json becomes /a/../b/s.json.
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return path;
}

// Use `out` only after Ok: a failed open leaves its old content, and a later failure may leave
// part of the file in it.
ReadResult read(const fs::path& file, size_t maxBytes, std::string& out, int& error) {
    // Non-blocking: opening a pipe would otherwise wait for a writer forever.
    int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        // ENOTDIR means a parent in the path is not a directory, so the file can't exist either.
        return error == ENOENT || error == ENOTDIR ? ReadResult::Missing : ReadResult::Unreadable;
    }
    struct stat st {};
    ReadResult result = ReadResult::Ok;
    if (::fstat(fd, &st) != 0) {
        error = errno;
        result = ReadResult::Unreadable;
    } else if (!S_ISREG(st.st_mode)) {
        result = ReadResult::NotRegular;
    } else if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        result = ReadResult::TooLarge;
    }
    out.clear();
    std::array<char, 4096> buffer;
    // The size seen above may be stale (or zero, for some system files): the
    // reading stops one byte past the limit all the same.
    while (result == ReadResult::Ok) {
        ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = errno;
            result = ReadResult::Unreadable;
        } else if (n == 0) {
            // End of file. Exactly `maxBytes` is still accepted; one byte more is TooLarge.
            break;
        } else if (out.size() + static_cast<size_t>(n) > maxBytes) {
            result = ReadResult::TooLarge;
        } else {
            out.append(buffer.data(), static_cast<size_t>(n));
        }
    }
    ::close(fd);
    return result;
}

bool replace(const fs::path& file, const std::string& text, std::string& reason) {
    const fs::path dir = file.parent_path();
    std::error_code ec;
    if (!dir.empty()) fs::create_directories(dir, ec);
    if (ec) {
        reason = "cannot create " + dir.string() + ": " + ec.message();
        return false;
    }
    struct stat st {};
    // lstat doesn't follow links, so a symbolic link is refused here: resolve it with throughLinks
    // first. A file that doesn't exist yet passes.
    if (::lstat(file.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        reason = file.string() + " is not a regular file";
        return false;
    }
    fs::path tmp;
    int fd = createTemporary(file, tmp);
    if (fd < 0) {
        reason = "cannot create " + tmp.string() + ": " + errorText(errno);
        return false;
    }
    // The sync must come before the rename, or a power loss could leave the new name on incomplete
    // content.
    bool ok = writeAll(fd, text) && ::fsync(fd) == 0;
    int error = errno;
    // close can report a write error too, but it must not hide an earlier one.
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
        // The rename has already happened: the file holds the new text, though this returns false.
        reason = "cannot sync " + dir.string() + ": " + errorText(errno);
        return false;
    }
    return true;
}

// Only names with a process id after the prefix are considered: "settings.json.tmp.4711.3" is
// removed if process 4711 is gone. Signal 0 just tests for the process, and failures other than
// ESRCH, such as EPERM for another user's process, keep the file.
void removeStaleTemporaries(const fs::path& file) {
    const std::string prefix = temporaryPrefix(file);
    std::error_code ec;
    const fs::path dir = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(prefix)) continue;
        const char* first = name.data() + prefix.size();
        const char* last = name.data() + name.size();
        pid_t pid = 0;
        auto [dot, parsed] = std::from_chars(first, last, pid);
        // Zero and negative ids must not reach kill, where they address process groups.
        if (parsed != std::errc() || dot == last || *dot != '.' || pid <= 0) continue;
        // Another process still saving owns its file; only the dead leave theirs.
        if (::kill(pid, 0) == 0 || errno != ESRCH) continue;
        std::error_code ignored;
        fs::remove(it->path(), ignored);
    }
}

fs::path keepAside(const fs::path& file, const std::string& text, bool move, std::string& reason) {
    for (int n = 1; n <= 1000; ++n) {
        fs::path bad = file;
        bad += n == 1 ? std::string(".bad") : ".bad." + std::to_string(n);
        // Claims the name: an earlier copy, or another process's, is never replaced.
        int fd = ::open(bad.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) {
            reason = "cannot create " + bad.string() + ": " + errorText(errno);
            return {};
        }
        // For a move the claimed file stays empty; the rename below replaces it in one step, and
        // `text` goes unused.
        bool ok = move || writeAll(fd, text);
        int error = errno;
        ::close(fd);
        if (ok && move && ::rename(file.c_str(), bad.c_str()) != 0) {
            ok = false;
            error = errno;
        }
        // Gives the claimed name back, so that a failure leaves no empty or partial copy.
        if (!ok) {
            ::unlink(bad.c_str());
            reason = "cannot keep it as " + bad.string() + ": " + errorText(error);
            return {};
        }
        return bad;
    }
    reason = "a thousand bad copies are already kept beside it";
    return {};
}

}  // namespace orv::settingsfile
