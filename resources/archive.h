// Packed archives: directory reading, lookup by name and entry reads.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "resources/archive_format.h"

struct ArchiveEntry {
    int32_t size;      // bytes; 0 for an entry the file cuts short
    int32_t reserved;  // stored, never used
    int32_t declared;  // bytes the directory gives, cut short or not
};

struct PackedArchive {
    std::string path;                                   // file reopened for every entry read, whole
    int32_t count;                                      // entries in use
    char names[archiveCapacity][archiveNameBytes];      // descrambled, always NUL-terminated
    ArchiveEntry entries[archiveCapacity];
    int32_t offsets[archiveCapacity];                   // start of each entry in the file
};

// The game's four archives; read during loading, alive for the run.
extern PackedArchive graphicArchive;
extern PackedArchive soundArchive;
extern PackedArchive musicArchive;
extern PackedArchive dataArchive;

// What reading an archive's directory found; anything but whole is also noted
// in the data problems, with the path.
enum ArchiveStatus { archiveWhole, archiveMissing, archiveMalformed, archiveEmpty, archiveCutShort };

// A directory as the file stores it, before anything is mended: the names
// descrambled but not cut, the sizes as given (negative ones too).
struct StoredDirectory {
    int32_t count;  // as stored, whenever the file holds one; the records only for a directory read
    char names[archiveCapacity][archiveNameBytes];
    int32_t sizes[archiveCapacity];
    int32_t reserved[archiveCapacity];
};

// What decoding a directory found: one that could be read, or why not.
enum DirectoryShape { directoryRead, directoryNoCount, directoryBadCount, directoryShort };

// Decodes the directory at the start of `bytes`, the first `available` bytes
// of the file (all of it, or at least archiveDirectoryMaxBytes). The one
// reading of the layout: the game's reader mends what it finds, verify reports it.
DirectoryShape decodeArchiveDirectory(const unsigned char* bytes, long long available, StoredDirectory& out);

// Bytes the directory of `count` entries takes, the count included.
long long archiveDirectoryBytes(int32_t count);

// Reads the directory of `path`. A file that cannot be opened leaves `archive`
// as it was; a malformed directory leaves it empty (see archive.cpp).
ArchiveStatus readArchiveDirectory(PackedArchive& archive, const char* path);

// The same for a file the caller opened (path left empty). False, with
// `archive` emptied, when the directory is malformed. With `entriesCut`, how
// many entries run past the end of the file (they read as 0 bytes).
bool readArchiveDirectoryFrom(FILE* file, PackedArchive& archive, int* entriesCut = nullptr);

// Index of the first entry named `name`; 0 when none matches. A name missing
// from one of the game's archives (path set, entries read) is noted as a data problem.
int findArchiveEntry(const PackedArchive& archive, const char* name);

// True when some entry is named exactly `name`, for loaders that must not take
// entry 0 in place of a missing one.
bool archiveHasEntry(const PackedArchive& archive, const char* name);

// Size in bytes of the entry that findArchiveEntry picks (0 for an empty archive).
int archiveEntrySize(const PackedArchive& archive, const char* name);

// Copies the entry into `buffer` (at most `capacity` bytes) and returns the
// number of bytes copied; 0 when the file cannot be opened.
int readArchiveEntry(const PackedArchive& archive, const char* name, char* buffer, int capacity);

// Convenience for loaders: the whole entry as a byte vector (empty on failure).
std::vector<char> readArchiveEntry(const PackedArchive& archive, const char* name);

// Positioned reading: open the archive once, then read several entries from it.
// An archive whose directory was read but whose file no longer opens is noted
// as a data problem.
FILE* openArchiveFile(const PackedArchive& archive);
bool seekArchiveEntry(FILE* file, const PackedArchive& archive, int index);
// Reads entry `index` from an open archive file; returns the bytes read.
std::vector<char> readArchiveEntryFrom(FILE* file, const PackedArchive& archive, int index);
