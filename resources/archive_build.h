// Building and checking archive files: used by hollowpack and by tests.
#pragma once
#include <string>
#include <vector>

struct PackInput {
    std::string name;         // entry name as stored (≤ 29 bytes)
    std::vector<char> bytes;  // entry contents
};

// True for a name an archive may hold: printable ASCII only, not empty, no '/',
// '\' or "..", so it extracts inside its directory under a plain name and can
// never steer a terminal it is printed on.
bool isSafeEntryName(const char* name);

// Empty when the entries can be packed; otherwise why not (too many entries,
// a name that is empty, too long or not safe, a duplicate name). The one
// rule for every archive written, by the game's tools and tests alike.
std::string packRefusal(const std::vector<PackInput>& entries);

// The archive file's bytes for these entries, in this order. Call only when
// packRefusal() is empty.
std::vector<char> buildArchiveImage(const std::vector<PackInput>& entries);

// Writes the archive through a temporary file and a rename, so that an old
// archive is never left half-written. Returns "" or an error message.
std::string writeArchiveFile(const char* path, const std::vector<PackInput>& entries);

// Every way the file's directory disagrees with the file itself; empty when
// the archive is sound. Unlike readArchiveDirectory it mends nothing.
std::vector<std::string> verifyArchiveFile(const char* path);
