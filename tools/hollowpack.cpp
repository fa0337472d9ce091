// hollowpack: builds, lists, extracts and checks the game's packed archives.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "resources/archive.h"
#include "resources/archive_build.h"

static const char* usageText =
    "usage: hollowpack pack OUT.dat FILE...        pack files (entry name = base name)\n"
    "       hollowpack list ARCHIVE                index, name, size and offset of each entry\n"
    "       hollowpack extract ARCHIVE DIR [NAME...] write entries (all, or those named) into DIR\n"
    "       hollowpack verify ARCHIVE              check the directory against the file\n"
    "       hollowpack COMMAND --help\n";

static const char* helpTexts[][2] = {
    {"pack", "hollowpack pack OUT.dat FILE...\n"
             "  Packs the files, in the order given, into OUT.dat. Each entry is named by its\n"
             "  file's base name. Refuses names over 29 bytes, more than 30 files and two files\n"
             "  with the same base name. OUT.dat is replaced only once it is complete.\n"},
    {"list", "hollowpack list ARCHIVE\n"
             "  Prints one line per entry: index, name, size in bytes, offset in the file.\n"},
    {"extract", "hollowpack extract ARCHIVE DIR [NAME...]\n"
                "  Writes every entry, or only the NAMEs, into the existing directory DIR.\n"
                "  Names containing '/', '\\', '..' or starting with '/' are refused, so\n"
                "  nothing is ever written outside DIR.\n"},
    {"verify", "hollowpack verify ARCHIVE\n"
               "  Checks the entry count, every name and every size against the file's length\n"
               "  and prints each problem. Exit status 1 when there is one, 0 when none.\n"},
};

static bool wantsHelp(int argc, char** argv)
{
    for (int i = 2; i < argc; i++)
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) return true;
    return false;
}

static bool readWholeFile(const char* path, std::vector<char>& out)
{
    FILE* file = std::fopen(path, "rb");
    if (file == nullptr) return false;
    char chunk[65536];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) out.insert(out.end(), chunk, chunk + n);
    bool ok = !std::ferror(file);
    std::fclose(file);
    return ok;
}

static std::string baseName(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// True for a name that can only ever land inside the extraction directory.
static bool isSafeEntryName(const char* name)
{
    return name[0] != '\0' && name[0] != '/' && std::strchr(name, '/') == nullptr &&
           std::strchr(name, '\\') == nullptr && std::strstr(name, "..") == nullptr;
}

static int packCommand(int argc, char** argv)
{
    if (argc < 4) {
        std::fputs(helpTexts[0][1], stderr);
        return 2;
    }
    std::vector<PackInput> entries;
    for (int i = 3; i < argc; i++) {
        PackInput input{baseName(argv[i]), {}};
        if (!readWholeFile(argv[i], input.bytes)) {
            std::fprintf(stderr, "hollowpack: cannot read %s\n", argv[i]);
            return 1;
        }
        entries.push_back(std::move(input));
    }
    std::string error = writeArchiveFile(argv[2], entries);
    if (!error.empty()) {
        std::fprintf(stderr, "hollowpack: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

// Reads ARCHIVE's directory with the game's own reader; null when it cannot.
static FILE* openArchive(const char* path, PackedArchive& archive)
{
    FILE* file = std::fopen(path, "rb");
    if (file == nullptr) {
        std::fprintf(stderr, "hollowpack: cannot open %s\n", path);
        return nullptr;
    }
    if (!readArchiveDirectoryFrom(file, archive)) {
        std::fprintf(stderr, "hollowpack: %s has a malformed directory (try verify)\n", path);
        std::fclose(file);
        return nullptr;
    }
    return file;
}

static int listCommand(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs(helpTexts[1][1], stderr);
        return 2;
    }
    static PackedArchive archive;
    FILE* file = openArchive(argv[2], archive);
    if (file == nullptr) return 1;
    std::fclose(file);
    std::printf("%5s  %-29s  %10s  %10s\n", "index", "name", "size", "offset");
    for (int i = 0; i < archive.count; i++)
        std::printf("%5d  %-29s  %10d  %10d\n", i, archive.names[i], archive.entries[i].size, archive.offsets[i]);
    return 0;
}

static int indexOfName(const PackedArchive& archive, const char* name)
{
    for (int i = 0; i < archive.count; i++)
        if (std::strcmp(archive.names[i], name) == 0) return i;
    return -1;
}

static bool extractEntry(FILE* file, const PackedArchive& archive, int index, const std::string& dir)
{
    const char* name = archive.names[index];
    if (!isSafeEntryName(name)) {
        std::fprintf(stderr, "hollowpack: refusing entry name '%s': it could write outside %s\n", name, dir.c_str());
        return false;
    }
    std::vector<char> bytes = readArchiveEntryFrom(file, archive, index);
    if ((int)bytes.size() != archive.entries[index].size) {
        std::fprintf(stderr, "hollowpack: %s: short read\n", name);
        return false;
    }
    std::string out = dir + "/" + name;
    FILE* target = std::fopen(out.c_str(), "wb");
    bool ok = target != nullptr && (bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), target) == bytes.size());
    if (target != nullptr) ok = std::fclose(target) == 0 && ok;
    if (!ok) std::fprintf(stderr, "hollowpack: cannot write %s\n", out.c_str());
    return ok;
}

static int extractCommand(int argc, char** argv)
{
    if (argc < 4) {
        std::fputs(helpTexts[2][1], stderr);
        return 2;
    }
    static PackedArchive archive;
    FILE* file = openArchive(argv[2], archive);
    if (file == nullptr) return 1;
    std::string dir = argv[3];
    bool ok = true;
    if (argc == 4) {
        for (int i = 0; i < archive.count; i++) ok = extractEntry(file, archive, i, dir) && ok;
    } else {
        for (int a = 4; a < argc; a++) {
            int index = isSafeEntryName(argv[a]) ? indexOfName(archive, argv[a]) : -1;
            if (!isSafeEntryName(argv[a]))
                std::fprintf(stderr, "hollowpack: refusing name '%s': it could write outside %s\n", argv[a], dir.c_str());
            else if (index < 0)
                std::fprintf(stderr, "hollowpack: no entry named '%s'\n", argv[a]);
            ok = index >= 0 && extractEntry(file, archive, index, dir) && ok;
        }
    }
    std::fclose(file);
    return ok ? 0 : 1;
}

static int verifyCommand(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs(helpTexts[3][1], stderr);
        return 2;
    }
    std::vector<std::string> problems = verifyArchiveFile(argv[2]);
    for (const std::string& p : problems) std::printf("%s: %s\n", argv[2], p.c_str());
    if (problems.empty()) std::printf("%s: ok\n", argv[2]);
    return problems.empty() ? 0 : 1;
}

int main(int argc, char** argv)
{
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
        std::fputs(usageText, argc < 2 ? stderr : stdout);
        return argc < 2 ? 2 : 0;
    }
    int (*commands[])(int, char**) = {packCommand, listCommand, extractCommand, verifyCommand};
    for (int c = 0; c < 4; c++) {
        if (std::strcmp(argv[1], helpTexts[c][0]) != 0) continue;
        if (wantsHelp(argc, argv)) {
            std::fputs(helpTexts[c][1], stdout);
            return 0;
        }
        return commands[c](argc, argv);
    }
    std::fprintf(stderr, "hollowpack: unknown command '%s'\n%s", argv[1], usageText);
    return 2;
}
