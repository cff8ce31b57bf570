/*
 * Reads a whole file into a string through a single descriptor, so the checks judge the same file
 * that is then read. A non-empty `reason` doubles as the failure flag between those checks and the
 * read loop.
 */
#include "engine/core/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

namespace orv {

bool readTextFile(const std::filesystem::path& path, size_t maxBytes, bool regularOnly, std::string& out,
                  std::string& reason) {
    out.clear();
    reason.clear();
    // O_NONBLOCK lets the open of a pipe return without a writer, so that fstat can then refuse
    // it.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | (regularOnly ? O_NONBLOCK : 0));
    if (fd < 0) {
        reason = std::string("cannot read the file: ") + std::strerror(errno);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) reason = std::string("cannot read the file: ") + std::strerror(errno);
    else if (S_ISDIR(st.st_mode)) reason = "is a folder, not a file";
    else if (regularOnly && !S_ISREG(st.st_mode)) reason = "is not a regular file";
    bool ok = reason.empty();
    std::array<char, 65536> buffer;
    // Size is counted as the bytes arrive, since pipes and devices have no length to ask for
    // beforehand.
    while (ok) {
        ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) break;
        if (n < 0) {
            ok = false;
            reason = std::string("cannot read the file: ") + std::strerror(errno);
        } else if (out.size() + size_t(n) > maxBytes) {
            ok = false;
            reason = "is larger than " + std::to_string(maxBytes >> 20) + " MiB";
        } else {
            out.append(buffer.data(), size_t(n));
        }
    }
    ::close(fd);
    if (!ok) out.clear();
    return ok;
}

}  // namespace orv
