// Fuzz target: an archive file's directory and entries, read as the game reads them.
#include <cstring>

#include "fuzz_support.h"
#include "resources/archive.h"

// Writes the input to a.dat, parses its directory into a record, then checks each entry against
// the input bytes themselves. One open handle serves the reads by index, while the lookups and the
// small-buffer read go by name, the latter reopening the file. A broken expectation aborts through
// fuzzFail.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    enterFuzzScratchDir();
    writeFuzzFile("a.dat", data, size);
    static PackedArchive archive;
    // The static record outlives an input, and readArchiveDirectory leaves it untouched when the
    // file cannot be opened.
    archive = PackedArchive{};
    readArchiveDirectory(archive, "a.dat");
    if (archive.count < 0 || archive.count > archiveCapacity) fuzzFail("entry count outside 0..30");

    // Null after a malformed directory, whose path stays empty; count is then 0 as well, so the
    // loop is skipped.
    FILE* file = openArchiveFile(archive);
    long long total = 0;
    for (int i = 0; i < archive.count; i++) {
        if (std::memchr(archive.names[i], '\0', archiveNameBytes) == nullptr) fuzzFail("name without its NUL");
        // An offset equal to `size` is legal: entries cut off by the end of the file may be
        // clamped there, with size 0.
        if (archive.entries[i].size < 0 || archive.offsets[i] < 0 || (size_t)archive.offsets[i] > size)
            fuzzFail("entry outside the file");
        total += archive.entries[i].size;
        std::vector<char> bytes = readArchiveEntryFrom(file, archive, i);
        if (bytes.size() != (size_t)archive.entries[i].size) fuzzFail("entry read differs from its size");
        if (!bytes.empty() && std::memcmp(bytes.data(), data + archive.offsets[i], bytes.size()) != 0)
            fuzzFail("entry bytes differ from the file");

        // Lookups by name must find the first entry of that name.
        int found = findArchiveEntry(archive, archive.names[i]);
        // With duplicate names `found` is below i.
        if (found > i || std::strcmp(archive.names[found], archive.names[i]) != 0) fuzzFail("lookup missed its entry");
        if (!archiveHasEntry(archive, archive.names[i])) fuzzFail("archiveHasEntry missed a present name");
        char small[7];
        int read = readArchiveEntry(archive, archive.names[i], small, (int)sizeof small);
        if (read < 0 || read > (int)sizeof small) fuzzFail("read beyond the caller's capacity");
    }
    if (file != nullptr) std::fclose(file);
    if (total > (long long)size) fuzzFail("entries hold more than the file");
    if (archiveHasEntry(archive, "\x01 not a name \x02")) fuzzFail("archiveHasEntry found an absent name");
    (void)readArchiveEntry(archive, "missing");
    return 0;
}
