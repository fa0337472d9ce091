// Building and checking archive files: used by hollowpack and by tests.
#include "resources/archive_build.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <set>

#include "resources/archive.h"
#include "resources/archive_format.h"

// Packs named byte blocks into one archive file and checks existing files against the same layout:
// an entry count, one fixed-size record per entry, then the entries' bytes back to back in record
// order. Writing passes through packRefusal, buildArchiveImage and a temporary file, in that
// order. Checking decodes the directory with decodeArchiveDirectory and adds up the sizes to find
// where each entry starts, as no offsets are stored. Problems come back as text, so an empty
// string or list means success.
static void putInt32(std::vector<char>& out, int32_t value)
{
    // Low byte first on any machine: 300 goes out as 2C 01 00 00.
    for (int b = 0; b < 4; b++) out.push_back((char)((uint32_t)value >> (8 * b) & 0xFF));
}

bool isSafeEntryName(const char* name)
{
    // ".." is refused anywhere in the name, so "a..b" fails too.
    if (name[0] == '\0' || std::strstr(name, "..") != nullptr) return false;
    for (const char* p = name; *p != '\0'; p++) {
        unsigned char c = (unsigned char)*p;
        // Bytes from 0x7F up fail as well, so a name must be printable ASCII.
        if (c < 0x20 || c >= 0x7F || c == '/' || c == '\\') return false;  // controls could steer a terminal
    }
    return true;
}

std::string packRefusal(const std::vector<PackInput>& entries)
{
    if (entries.size() > (size_t)archiveCapacity)
        return "too many entries: " + std::to_string(entries.size()) + " (at most " + std::to_string(archiveCapacity) + ")";
    std::set<std::string> seen;
    for (const PackInput& e : entries) {
        if (e.name.empty()) return "an entry has an empty name";
        if (e.name.size() > (size_t)archiveNameBytes - 1)
            return "name too long (over " + std::to_string(archiveNameBytes - 1) + " bytes): " + e.name;
        // Must come before the c_str() call below, which would see only the part ahead of the NUL.
        if (e.name.find('\0') != std::string::npos) return "name contains a NUL byte: " + e.name;
        if (!isSafeEntryName(e.name.c_str())) return "name extract would refuse: " + e.name;
        if (!seen.insert(e.name).second) return "duplicate name: " + e.name;
        // The size is stored as a signed 32-bit value; a larger one would read back as negative.
        if (e.bytes.size() > 0x7FFFFFFFu) return "entry too large: " + e.name;
    }
    return "";
}

// Checks nothing itself: the entries must have passed packRefusal, or a long name would overrun
// the fixed field.
std::vector<char> buildArchiveImage(const std::vector<PackInput>& entries)
{
    std::vector<char> out;
    putInt32(out, (int32_t)entries.size());
    for (const PackInput& e : entries) {
        char field[archiveNameBytes] = {};
        std::memcpy(field, e.name.data(), e.name.size());
        // The zero padding is scrambled along with the name, so unused bytes hold the key itself.
        for (char c : field) out.push_back((char)((unsigned char)c ^ archiveScrambleKey));
        putInt32(out, (int32_t)e.bytes.size());
        putInt32(out, 0);
    }
    for (const PackInput& e : entries) out.insert(out.end(), e.bytes.begin(), e.bytes.end());
    return out;
}

std::string writeArchiveFile(const char* path, const std::vector<PackInput>& entries)
{
    std::string refusal = packRefusal(entries);
    if (!refusal.empty()) return refusal;
    std::vector<char> image = buildArchiveImage(entries);
    // An existing archive at the path stays whole until the complete image is on disk.
    std::string temp = std::string(path) + ".tmp";
    FILE* file = std::fopen(temp.c_str(), "wb");
    if (file == nullptr) return "cannot write " + temp;
    bool ok = std::fwrite(image.data(), 1, image.size(), file) == image.size();
    // fclose comes first in the expression so the file is closed even after a short write; it can
    // also report a failed flush.
    ok = std::fclose(file) == 0 && ok;
    if (!ok || std::rename(temp.c_str(), path) != 0) {
        std::remove(temp.c_str());
        return std::string("cannot write ") + path;
    }
    return "";
}

std::vector<std::string> verifyArchiveFile(const char* path)
{
    std::vector<std::string> problems;
    FILE* file = std::fopen(path, "rb");
    if (file == nullptr) return {std::string("cannot open ") + path};
    std::vector<char> bytes;
    char chunk[65536];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.insert(bytes.end(), chunk, chunk + n);
    std::fclose(file);

    long long length = (long long)bytes.size();
    const unsigned char* data = reinterpret_cast<const unsigned char*>(bytes.data());
    StoredDirectory stored;
    const DirectoryShape shape = decodeArchiveDirectory(data, length, stored);
    if (shape == directoryNoCount)
        return {"file is " + std::to_string(length) + " bytes, too short for the entry count"};
    const int32_t count = stored.count;
    if (shape == directoryBadCount)
        return {"entry count " + std::to_string(count) + " is outside 0.." + std::to_string(archiveCapacity)};
    long long directoryEnd = archiveDirectoryBytes(count);
    if (shape == directoryShort)
        return {"directory of " + std::to_string(count) + " entries needs " + std::to_string(directoryEnd) +
                " bytes, file has " + std::to_string(length)};

    std::set<std::string> seen;
    long long offset = directoryEnd;
    for (int i = 0; i < count; i++) {
        char name[archiveNameBytes];
        std::memcpy(name, stored.names[i], archiveNameBytes);
        std::string label = "entry " + std::to_string(i);
        // The decoder leaves names uncut, so the copy is terminated here before it is used as a
        // string.
        if (std::memchr(name, '\0', archiveNameBytes) == nullptr) {
            problems.push_back(label + ": name field has no NUL");
            name[archiveNameBytes - 1] = '\0';
        }
        label += " (" + std::string(name) + ")";
        if (name[0] == '\0') problems.push_back(label + ": empty name");
        else if (!seen.insert(name).second) problems.push_back(label + ": duplicate name, only the first is reachable");
        int32_t size = stored.sizes[i];
        // Adds nothing to the offset, so later entries are checked as if this one took no bytes.
        if (size < 0) {
            problems.push_back(label + ": negative size " + std::to_string(size));
            continue;
        }
        if (offset + size > length)
            problems.push_back(label + ": " + std::to_string(size) + " bytes at offset " + std::to_string(offset) +
                               " run past the end of the file (" + std::to_string(length) + " bytes)");
        // Advances past an overrun too: in a 100-byte file, 20 bytes at offset 90 move it to 110,
        // and even an empty entry after that is reported.
        offset += size;
    }
    // Leftover bytes mean something only when every size was usable, hence the check for earlier
    // problems.
    if (problems.empty() && offset < length)
        problems.push_back(std::to_string(length - offset) + " bytes after the last entry belong to no entry");
    return problems;
}
