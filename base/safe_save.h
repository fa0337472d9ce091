// Saving a small file so that a crash or a power cut leaves the old one or the new one, whole.
#pragma once
#include <cstddef>
#include <string>

// Writes `size` bytes into a new temporary file in the same folder as `path`
// (created with O_EXCL and O_NOFOLLOW, mode 0644 less the umask), syncs it,
// renames it over `path` and syncs the folder. A file or link already at a
// temporary name is never opened; two games saving at once each use their own,
// and the last rename wins. False, with errno set and no temporary file left,
// when any step fails; the old file is then as it was, unless only the
// folder's sync failed.
bool saveFileSafely(const std::string& path, const void* bytes, size_t size);
