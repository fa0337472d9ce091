// Saving a small file so that a crash or a power cut leaves the old one or the new one, whole.
#include "base/safe_save.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

constexpr int temporaryNameTries = 100;  // names already taken by stale files before giving up

// A new file beside `path`, named after this process so that two games never
// share one. O_EXCL refuses whatever is there already (a file left by a crash,
// a planted link), and the next name is tried. -1 with errno set on failure.
static int openTemporary(const std::string& path, std::string& temporary)
{
    for (int attempt = 0; attempt < temporaryNameTries; attempt++) {
        temporary = path + "." + std::to_string(getpid()) + "-" + std::to_string(attempt) + ".tmp";
        int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;  // errno is EEXIST
}

static bool writeAll(int fd, const char* bytes, size_t size)
{
    while (size > 0) {
        ssize_t written = write(fd, bytes, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            if (written == 0) errno = EIO;
            return false;
        }
        bytes += written;
        size -= (size_t)written;
    }
    return true;
}

// The rename is only kept across a power cut once the folder holding it is synced.
static bool syncFolderOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool synced = fsync(fd) == 0 || errno == EINVAL;  // a file system that cannot sync folders has nothing to do
    int error = errno;
    close(fd);
    errno = error;
    return synced;
}

bool saveFileSafely(const std::string& path, const void* bytes, size_t size)
{
    std::string temporary;
    int fd = openTemporary(path, temporary);
    if (fd < 0) return false;
    bool written = writeAll(fd, (const char*)bytes, size) && fsync(fd) == 0;
    int error = errno;
    if (close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (written && std::rename(temporary.c_str(), path.c_str()) == 0) return syncFolderOf(path);
    if (written) error = errno;
    unlink(temporary.c_str());
    errno = error;
    return false;
}
