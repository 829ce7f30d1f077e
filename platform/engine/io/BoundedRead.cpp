/*
 * Opens the file, judges its kind and size on the open descriptor, then reads it into one vector.
 * The fstat size only sets the first buffer; the read loop checks the cap again against the bytes
 * that really arrive, so a file that grows meanwhile is still refused. Each failure fills `error`
 * and leaves `out` empty.
 */
#include "engine/io/BoundedRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace engine {

bool readRegularFile(const std::string& path, std::size_t maxBytes, std::vector<unsigned char>& out,
                     std::string& error) {
    out.clear();
    // O_NONBLOCK: opening a pipe with no writer must not hang before the kind is known.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    struct stat st {};
    bool ok = false;
    if (::fstat(fd, &st) != 0) {
        error = std::strerror(errno);
    } else if (S_ISDIR(st.st_mode)) {
        error = "is a folder, not a file";
    } else if (!S_ISREG(st.st_mode)) {
        error = "is not a regular file";
    } else if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        error = "is larger than " + std::to_string(maxBytes) + " bytes";
    } else {
        // Read one byte past the cap, in case the file grew since fstat.
        out.resize(static_cast<std::size_t>(st.st_size) + 1);
        // A 10-byte file has an 11-byte buffer: one read can bring all 10 bytes, and the next
        // returns 0 and ends the loop.
        std::size_t have = 0;
        ok = true;
        while (have < out.size()) {
            const ssize_t n = ::read(fd, out.data() + have, out.size() - have);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                error = std::strerror(errno);
                ok = false;
                break;
            }
            if (n == 0) break;
            have += static_cast<std::size_t>(n);
            if (have > maxBytes) {
                error = "is larger than " + std::to_string(maxBytes) + " bytes";
                ok = false;
                break;
            }
            // `have` is at most maxBytes here, so the new size is larger than `have`, and its last
            // step leaves room for the one byte that shows the cap is passed.
            if (have == out.size()) out.resize(std::min(out.size() * 2, maxBytes + 1));
        }
        out.resize(ok ? have : 0);
    }
    ::close(fd);
    if (!ok) out.clear();
    return ok;
}

}  // namespace engine
