// Packed archives: directory reading, lookup by name and entry reads.
//
// The directory is trusted only as far as the file backs it: a count outside
// 0..30, a negative size or a file too short to hold its own directory empties
// the record (the archive then behaves as a missing one); an entry that runs
// past the end of the file keeps its name but reads as 0 bytes; a name field
// without a NUL is cut at 29 bytes. No size from the file drives an
// allocation or a read before it has been checked against the file length.
#include "resources/archive.h"

#include <cerrno>
#include <cstring>

#include "base/data_problems.h"
#include "base/little_endian.h"

PackedArchive graphicArchive;
PackedArchive soundArchive;
PackedArchive musicArchive;
PackedArchive dataArchive;

static long fileLength(FILE* file)
{
    if (std::fseek(file, 0, SEEK_END) != 0) return -1;
    long length = std::ftell(file);
    std::fseek(file, 0, SEEK_SET);
    return length;
}

long long archiveDirectoryBytes(int32_t count)
{
    return (long long)archiveHeaderBytes + (long long)archiveRecordBytes * count;
}

DirectoryShape decodeArchiveDirectory(const unsigned char* bytes, long long available, StoredDirectory& out)
{
    out.count = 0;
    if (available < archiveHeaderBytes) return directoryNoCount;
    out.count = readInt32LE(bytes);
    if (out.count < 0 || out.count > archiveCapacity) return directoryBadCount;
    if (available < archiveDirectoryBytes(out.count)) return directoryShort;
    for (int i = 0; i < out.count; i++) {
        const unsigned char* record = bytes + archiveHeaderBytes + archiveRecordBytes * i;
        for (int b = 0; b < archiveNameBytes; b++) out.names[i][b] = (char)(record[b] ^ archiveScrambleKey);
        out.sizes[i] = readInt32LE(record + archiveNameBytes);
        out.reserved[i] = readInt32LE(record + archiveNameBytes + 4);
    }
    return directoryRead;
}

bool readArchiveDirectoryFrom(FILE* file, PackedArchive& archive, int* entriesCut)
{
    archive = PackedArchive{};
    if (entriesCut != nullptr) *entriesCut = 0;
    long length = fileLength(file);
    if (length < 0) return false;
    // Bytes in hand fall short of the directory only where the file does, the read being capped at the longest.
    unsigned char bytes[archiveDirectoryMaxBytes];
    size_t got = std::fread(bytes, 1, sizeof bytes, file);
    StoredDirectory stored;
    if (decodeArchiveDirectory(bytes, (long long)got, stored) != directoryRead) return false;

    PackedArchive read{};
    read.count = stored.count;
    for (int i = 0; i < stored.count; i++) {
        std::memcpy(read.names[i], stored.names[i], archiveNameBytes);
        read.names[i][archiveNameBytes - 1] = '\0';
        read.entries[i].size = read.entries[i].declared = stored.sizes[i];
        read.entries[i].reserved = stored.reserved[i];
        if (read.entries[i].size < 0) return false;
    }

    const int32_t count = stored.count;
    long long offset = archiveDirectoryBytes(count);
    int cut = 0;
    for (int i = 0; i < count; i++) {
        read.offsets[i] = (int32_t)(offset < length ? offset : length);
        offset += read.entries[i].size;
        if (offset > length) {  // cut off by the end of the file
            read.entries[i].size = 0;
            cut++;
        }
    }
    archive = read;
    if (entriesCut != nullptr) *entriesCut = cut;
    return true;
}

// Opens `path` and reads its first byte, so that a folder in the file's place
// counts as unopenable too. Null, with errno set, when either fails.
static FILE* openReadable(const char* path)
{
    FILE* file = std::fopen(path, "rb");
    if (file == nullptr) return nullptr;
    std::fgetc(file);
    if (std::ferror(file)) {
        int error = errno;
        std::fclose(file);
        errno = error;
        return nullptr;
    }
    std::rewind(file);
    return file;
}

ArchiveStatus readArchiveDirectory(PackedArchive& archive, const char* path)
{
    if (path == nullptr) return archiveMissing;
    FILE* file = openReadable(path);
    if (file == nullptr) {
        noteDataProblem(problemMissing, path, nullptr, errno);
        return archiveMissing;
    }
    int cut = 0;
    bool wellFormed = readArchiveDirectoryFrom(file, archive, &cut);
    std::fclose(file);
    if (!wellFormed) {
        noteDataProblem(problemMalformed, path);
        return archiveMalformed;
    }
    archive.path = path;
    if (archive.count == 0) {
        noteDataProblem(problemEmpty, path);
        return archiveEmpty;
    }
    if (cut > 0) {
        noteDataProblem(problemCutShort, path, nullptr, 0, cut, archive.count);
        return archiveCutShort;
    }
    return archiveWhole;
}

int findArchiveEntry(const PackedArchive& archive, const char* name)
{
    if (name == nullptr) return 0;
    for (int i = 0; i < archive.count; i++)
        if (std::strncmp(archive.names[i], name, archiveNameBytes) == 0) return i;
    if (!archive.path.empty() && archive.count > 0) noteDataProblem(problemNoEntry, archive.path, name);
    return 0;
}

bool archiveHasEntry(const PackedArchive& archive, const char* name)
{
    return name != nullptr && archive.count > 0 &&
           std::strncmp(archive.names[findArchiveEntry(archive, name)], name, archiveNameBytes) == 0;
}

int archiveEntrySize(const PackedArchive& archive, const char* name)
{
    if (archive.count <= 0) return 0;
    return archive.entries[findArchiveEntry(archive, name)].size;
}

FILE* openArchiveFile(const PackedArchive& archive)
{
    if (archive.path.empty()) return nullptr;
    FILE* file = std::fopen(archive.path.c_str(), "rb");
    if (file == nullptr) noteDataProblem(problemMissing, archive.path, nullptr, errno);  // gone since loading began
    return file;
}

bool seekArchiveEntry(FILE* file, const PackedArchive& archive, int index)
{
    if (file == nullptr || index < 0 || index >= archive.count) return false;
    return std::fseek(file, archive.offsets[index], SEEK_SET) == 0;
}

static int readOpenEntry(FILE* file, const PackedArchive& archive, int index, char* buffer, int capacity)
{
    if (!seekArchiveEntry(file, archive, index)) return 0;
    int wanted = archive.entries[index].size < capacity ? archive.entries[index].size : capacity;
    if (wanted <= 0) return 0;
    return (int)std::fread(buffer, 1, (size_t)wanted, file);
}

int readArchiveEntry(const PackedArchive& archive, const char* name, char* buffer, int capacity)
{
    FILE* file = openArchiveFile(archive);
    if (file == nullptr) return 0;
    int read = readOpenEntry(file, archive, findArchiveEntry(archive, name), buffer, capacity);
    std::fclose(file);
    return read;
}

std::vector<char> readArchiveEntryFrom(FILE* file, const PackedArchive& archive, int index)
{
    std::vector<char> bytes;
    if (file == nullptr || index < 0 || index >= archive.count) return bytes;
    bytes.resize((size_t)archive.entries[index].size);
    bytes.resize((size_t)readOpenEntry(file, archive, index, bytes.data(), (int)bytes.size()));
    return bytes;
}

std::vector<char> readArchiveEntry(const PackedArchive& archive, const char* name)
{
    FILE* file = openArchiveFile(archive);
    if (file == nullptr) return {};
    std::vector<char> bytes = readArchiveEntryFrom(file, archive, findArchiveEntry(archive, name));
    std::fclose(file);
    return bytes;
}
