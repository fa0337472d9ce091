// Fuzz target: hollowpack list, extract and verify on any archive bytes, in-process.
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include "fuzz_support.h"
#include "base/little_endian.h"
#include "resources/archive.h"
#include "tools/hollowpack_commands.h"

static int run(std::vector<const char*> args)
{
    static FILE* sink = std::fopen("/dev/null", "w");
    if (sink == nullptr) fuzzFail("cannot open /dev/null");
    args.insert(args.begin(), "hollowpack");
    return runHollowpack((int)args.size(), const_cast<char**>(args.data()), sink, sink);
}

// Empties "out" and returns how many files extract had left there; every one
// must carry a name extract accepts.
static int emptyOutDir()
{
    DIR* dir = opendir("out");
    if (dir == nullptr) fuzzFail("the extraction directory went missing");
    int files = 0;
    while (dirent* e = readdir(dir)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
        if (!isSafeEntryName(e->d_name)) fuzzFail("extract wrote a file under a refused name");
        std::string path = std::string("out/") + e->d_name;
        if (unlink(path.c_str()) != 0) fuzzFail("extract made something other than a file");
        files++;
    }
    closedir(dir);
    return files;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    enterFuzzScratchDir();
    mkdir("out", 0755);
    writeFuzzFile("x.dat", data, size);

    int verify = run({"verify", "x.dat"});
    int list = run({"list", "x.dat"});
    int extract = run({"extract", "x.dat", "out"});
    int written = emptyOutDir();
    int one = run({"extract", "x.dat", "out", "a.png"});
    emptyOutDir();

    // verify judges the file's structure; extract also refuses names, so only an
    // archive whose names it accepts must extract cleanly.
    static PackedArchive archive;
    bool namesAccepted = true;
    if (FILE* file = std::fopen("x.dat", "rb")) {
        if (readArchiveDirectoryFrom(file, archive))
            for (int i = 0; i < archive.count; i++) namesAccepted = namesAccepted && isSafeEntryName(archive.names[i]);
        std::fclose(file);
    }
    if (verify == 0 && list != 0) fuzzFail("list complained about an archive verify passes");
    if (verify == 0 && namesAccepted && extract != 0) fuzzFail("a sound archive with plain names failed to extract");
    if (!namesAccepted && extract == 0) fuzzFail("extract passed an archive with a refused name");
    // A sound archive's names are distinct, so a clean extract writes one file per entry.
    int32_t count = size >= 4 ? readInt32LE(data) : -1;
    if (extract == 0 && verify == 0 && written != count) fuzzFail("extract wrote a file per entry only in part");
    if (one != 0 && one != 1) fuzzFail("extract of one name exited with neither 0 nor 1");
    // Nothing outside "out" may appear.
    DIR* dir = opendir(".");
    while (dirent* e = readdir(dir)) {
        const char* n = e->d_name;
        if (std::strcmp(n, ".") && std::strcmp(n, "..") && std::strcmp(n, "out") && std::strcmp(n, "x.dat"))
            fuzzFail("extract wrote outside its directory");
    }
    closedir(dir);
    return 0;
}
