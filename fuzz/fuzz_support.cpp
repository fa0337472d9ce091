// What the fuzz harnesses share: a scratch working directory and file writing.
#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

// Gives the harnesses a working directory, whole-file writes, a fatal failure report and an input
// splitter. The directory is entered once per process, so files written under bare names stay
// there from one input to the next until replaced.
void enterFuzzScratchDir()
{
    static bool entered = false;
    if (entered) return;
    // A writable array, because mkdtemp replaces the X's in place.
    char pattern[] = "/tmp/hollowfuzz-XXXXXX";
    if (mkdtemp(pattern) == nullptr || chdir(pattern) != 0) fuzzFail("cannot make a scratch directory");
    entered = true;
}

void writeFuzzFile(const char* path, const uint8_t* data, size_t size)
{
    FILE* file = std::fopen(path, "wb");
    if (file == nullptr) fuzzFail("cannot write a scratch file");
    if (size > 0 && std::fwrite(data, 1, size, file) != size) fuzzFail("short write of a scratch file");
    std::fclose(file);
}

void fuzzFail(const char* what)
{
    std::fprintf(stderr, "fuzz harness: %s\n", what);
    std::abort();
}

void splitFuzzInput(const uint8_t* data, size_t size, uint8_t marker, std::vector<char>& first,
                    std::vector<char>& second)
{
    size_t cut = 0;
    while (cut < size && data[cut] != marker) cut++;
    first.assign((const char*)data, (const char*)data + cut);
    // The marker itself lands in neither part.
    if (cut < size) second.assign((const char*)data + cut + 1, (const char*)data + size);
    else second.clear();
}
