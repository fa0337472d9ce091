// hollowpack's commands: build, list, extract and check the game's packed archives.
#include "tools/hollowpack_commands.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "resources/archive.h"
#include "resources/archive_build.h"

// Goes to the normal output when help was asked for, and to the error output when the command is
// missing or unknown.
static const char* usageText =
    "usage: hollowpack pack OUT.dat FILE...        pack files (entry name = base name)\n"
    "       hollowpack list ARCHIVE                index, name, size and offset of each entry\n"
    "       hollowpack extract ARCHIVE DIR [NAME...] write entries (all, or those named) into DIR\n"
    "       hollowpack verify ARCHIVE              check the directory against the file\n"
    "       hollowpack COMMAND --help\n";

// Column 0 is the command word and column 1 its help. The row order must match the commands array
// in runHollowpack, and each command also picks its own row by number when its arguments are
// wrong, so a new row in the middle shifts all of these.
static const char* helpTexts[][2] = {
    {"pack", "hollowpack pack OUT.dat FILE...\n"
             "  Packs the files, in the order given, into OUT.dat. Each entry is named by its\n"
             "  file's base name. Refuses names over 29 bytes, names extract would refuse,\n"
             "  more than 30 files and two files with the same base name. OUT.dat is\n"
             "  replaced only once it is complete.\n"},
    {"list", "hollowpack list ARCHIVE\n"
             "  Prints one line per entry: index, name, size in bytes, offset in the file.\n"
             "  Bytes outside printable ASCII and '\\' in names are shown as \\xNN. An entry\n"
             "  the file cuts short is marked, and the exit status is then 1.\n"},
    {"extract", "hollowpack extract ARCHIVE DIR [NAME...]\n"
                "  Writes every entry, or only the NAMEs, into the existing directory DIR.\n"
                "  Names that are empty, contain '/', '\\' or '..', or any byte outside\n"
                "  printable ASCII are refused, so nothing is ever written outside DIR and no\n"
                "  file name holds control bytes. An entry the file cuts short is not written.\n"
                "  Exit status 1 when any entry was refused, missing or cut short.\n"},
    {"verify", "hollowpack verify ARCHIVE\n"
               "  Checks the entry count, every name and every size against the file's length\n"
               "  and prints each problem. Exit status 1 when there is one, 0 when none.\n"},
};

// Starts after the command word and looks at every argument, so a file or entry literally called
// --help or -h cannot be given to a command in that form.
static bool wantsHelp(int argc, char** argv)
{
    for (int i = 2; i < argc; i++)
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) return true;
    return false;
}

// Appends to `out`, so the caller passes an empty vector. fread returns 0 both at the end of the
// file and on an error, and only ferror tells them apart. After a failed read `out` may hold part
// of the data.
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

// Only '/' separates directories: "art/a.png" gives "a.png", and a path ending in '/' gives an
// empty name.
static std::string baseName(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string escapedName(const std::string& name)
{
    std::string out;
    // The unsigned type matters: as a signed char, a byte such as 0xE3 would be negative and print
    // as \xFFFFFFE3. The backslash is escaped as well, so a name that really contains the
    // characters \x41 cannot be mistaken for an escaped byte. A newline between a and b comes out
    // as a\x0Ab.
    for (unsigned char c : name) {
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            out += (char)c;
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    return out;
}

static int packCommand(int argc, char** argv, FILE* out, FILE* err)
{
    (void)out;
    if (argc < 4) {
        std::fputs(helpTexts[0][1], err);
        return 2;
    }
    std::vector<PackInput> entries;
    // At this point the entries carry names and no bytes, in argument order, so entry i - 3
    // belongs to argv[i] in the reading loop below.
    for (int i = 3; i < argc; i++) entries.push_back({baseName(argv[i]), {}});
    // The writer's own rule, asked before any file is read.
    std::string refusal = packRefusal(entries);
    if (!refusal.empty()) {
        std::fprintf(err, "hollowpack: %s\n", escapedName(refusal).c_str());
        return 1;
    }
    for (int i = 3; i < argc; i++) {
        if (!readWholeFile(argv[i], entries[i - 3].bytes)) {
            std::fprintf(err, "hollowpack: cannot read %s\n", escapedName(argv[i]).c_str());
            return 1;
        }
    }
    // All inputs are in memory by now, so OUT.dat may also be one of the files packed. An empty
    // string means success; any other text is the reason for the failure.
    std::string error = writeArchiveFile(argv[2], entries);
    if (!error.empty()) {
        std::fprintf(err, "hollowpack: %s\n", escapedName(error).c_str());
        return 1;
    }
    return 0;
}

// Reads ARCHIVE's directory with the game's own reader; null when it cannot.
static FILE* openArchive(const char* path, PackedArchive& archive, FILE* err)
{
    // On success the file stays open and the caller must close it, as the entries are read through
    // it later. On failure the message has already been printed and the file closed, so callers
    // just return 1.
    FILE* file = std::fopen(path, "rb");
    if (file == nullptr) {
        std::fprintf(err, "hollowpack: cannot open %s\n", escapedName(path).c_str());
        return nullptr;
    }
    if (!readArchiveDirectoryFrom(file, archive)) {
        std::fprintf(err, "hollowpack: %s has a malformed directory (try verify)\n", escapedName(path).c_str());
        std::fclose(file);
        return nullptr;
    }
    return file;
}

// True when the file holds fewer bytes than entry `index` declares: the game's
// reader keeps 0 for it, which would hide the cut; the declared size stays.
static bool isCutShort(const PackedArchive& archive, int index)
{
    return archive.entries[index].size != archive.entries[index].declared;
}

static int listCommand(int argc, char** argv, FILE* out, FILE* err)
{
    if (argc != 3) {
        std::fputs(helpTexts[1][1], err);
        return 2;
    }
    // Static keeps the struct off the stack. It is one object for all calls in the process, so it
    // holds whatever the latest openArchive left in it. extractCommand has its own.
    static PackedArchive archive;
    FILE* file = openArchive(argv[2], archive, err);
    if (file == nullptr) return 1;
    int cut = 0;
    std::fprintf(out, "%5s  %-29s  %10s  %10s\n", "index", "name", "size", "offset");
    for (int i = 0; i < archive.count; i++) {
        // Escaping comes before the padding, so a name with escaped bytes can be wider than its 29
        // column field and push the numbers to the right.
        std::string name = escapedName(archive.names[i]);
        if (!isCutShort(archive, i)) {
            std::fprintf(out, "%5d  %-29s  %10d  %10d\n", i, name.c_str(), archive.entries[i].size, archive.offsets[i]);
            continue;
        }
        // A cut entry is listed with its declared size and does not end the listing; the count
        // decides the exit status once all rows are out.
        cut++;
        std::fprintf(out, "%5d  %-29s  %10d  %10d  cut short: the file ends first\n", i, name.c_str(),
                     archive.entries[i].declared, archive.offsets[i]);
    }
    std::fclose(file);
    if (cut > 0) std::fprintf(err, "hollowpack: %s: %d entries cut short (try verify)\n", escapedName(argv[2]).c_str(), cut);
    return cut > 0 ? 1 : 0;
}

// Returns the first match. If an archive repeats a name, the later entries cannot be picked by
// name; extracting everything writes them in index order, so the last one is what remains on disk.
static int indexOfName(const PackedArchive& archive, const char* name)
{
    for (int i = 0; i < archive.count; i++)
        if (std::strcmp(archive.names[i], name) == 0) return i;
    return -1;
}

// Writes one entry and returns false, with a message, when it cannot. The name, the declared
// length and the bytes read are all checked before the target is opened, so an entry turned down
// by these checks neither creates nor empties a file in `dir`.
static bool extractEntry(FILE* file, const PackedArchive& archive, int index, const std::string& dir, FILE* err)
{
    const char* name = archive.names[index];
    std::string shown = escapedName(name);
    if (!isSafeEntryName(name)) {
        std::fprintf(err, "hollowpack: refusing entry name '%s': it could write outside %s or holds control bytes\n",
                     shown.c_str(), escapedName(dir).c_str());
        return false;
    }
    if (isCutShort(archive, index)) {
        std::fprintf(err, "hollowpack: %s: cut short, the file ends %d bytes into its %d (not written)\n", shown.c_str(),
                     archive.entries[index].size, archive.entries[index].declared);
        return false;
    }
    std::vector<char> bytes = readArchiveEntryFrom(file, archive, index);
    // Catches a read that fails after the directory was accepted. A genuine empty entry has size 0
    // and passes.
    if ((int)bytes.size() != archive.entries[index].size) {
        std::fprintf(err, "hollowpack: %s: short read\n", shown.c_str());
        return false;
    }
    std::string out = dir + "/" + name;
    FILE* target = std::fopen(out.c_str(), "wb");
    // An entry of no bytes still creates its file. The write is skipped for it because data() of
    // an empty vector may be null.
    bool ok = target != nullptr && (bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), target) == bytes.size());
    // fclose stands on the left so that it runs even after a failed write. Its result counts too,
    // since buffered bytes may reach the disk only here and a full disk can show up at this point.
    if (target != nullptr) ok = std::fclose(target) == 0 && ok;
    if (!ok) std::fprintf(err, "hollowpack: cannot write %s\n", escapedName(out).c_str());
    return ok;
}

static int extractCommand(int argc, char** argv, FILE* out, FILE* err)
{
    (void)out;
    if (argc < 4) {
        std::fputs(helpTexts[2][1], err);
        return 2;
    }
    static PackedArchive archive;
    FILE* file = openArchive(argv[2], archive, err);
    if (file == nullptr) return 1;
    std::string dir = argv[3];
    bool ok = true;
    if (argc == 4) {
        // The call comes before `&& ok`. The other way round, the first failure would skip all
        // later entries; like this the rest are still written and the failure is kept for the exit
        // status.
        for (int i = 0; i < archive.count; i++) ok = extractEntry(file, archive, i, dir, err) && ok;
    } else {
        for (int a = 4; a < argc; a++) {
            // A refused name is never looked up and shares the -1 of an absent one, so the rule is
            // asked again below to choose the message.
            int index = isSafeEntryName(argv[a]) ? indexOfName(archive, argv[a]) : -1;
            if (!isSafeEntryName(argv[a]))
                std::fprintf(err, "hollowpack: refusing name '%s': it could write outside %s or holds control bytes\n",
                             escapedName(argv[a]).c_str(), escapedName(dir).c_str());
            else if (index < 0)
                std::fprintf(err, "hollowpack: no entry named '%s'\n", escapedName(argv[a]).c_str());
            // The index test must come first, as -1 would read before the start of the arrays.
            // `ok` comes last so that one bad name does not stop the ones after it.
            ok = index >= 0 && extractEntry(file, archive, index, dir, err) && ok;
        }
    }
    std::fclose(file);
    return ok ? 0 : 1;
}

static int verifyCommand(int argc, char** argv, FILE* out, FILE* err)
{
    if (argc != 3) {
        std::fputs(helpTexts[3][1], err);
        return 2;
    }
    // Takes the path itself instead of going through openArchive, which gives up on a malformed
    // directory with a single message.
    std::vector<std::string> problems = verifyArchiveFile(argv[2]);
    std::string path = escapedName(argv[2]);
    // The problems are this command's result, so they go to the normal output, one per line with
    // the path in front.
    for (const std::string& p : problems) std::fprintf(out, "%s: %s\n", path.c_str(), escapedName(p).c_str());
    if (problems.empty()) std::fprintf(out, "%s: ok\n", path.c_str());
    return problems.empty() ? 0 : 1;
}

int runHollowpack(int argc, char** argv, FILE* out, FILE* err)
{
    // The count is tested first because argv[1] may be null without arguments. A missing command
    // is a usage error with status 2, while asking for help is a success with status 0.
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
        std::fputs(usageText, argc < 2 ? err : out);
        return argc < 2 ? 2 : 0;
    }
    // Entry c here belongs to row c of helpTexts, and the loop's bound of 4 must change along with
    // both.
    int (*commands[])(int, char**, FILE*, FILE*) = {packCommand, listCommand, extractCommand, verifyCommand};
    for (int c = 0; c < 4; c++) {
        if (std::strcmp(argv[1], helpTexts[c][0]) != 0) continue;
        // Help is looked for before the command counts its arguments, so "hollowpack pack --help"
        // prints the help with status 0 instead of failing with 2.
        if (wantsHelp(argc, argv)) {
            std::fputs(helpTexts[c][1], out);
            return 0;
        }
        return commands[c](argc, argv, out, err);
    }
    // Reached when no command word matched. The word is escaped because it is echoed to the
    // terminal.
    std::fprintf(err, "hollowpack: unknown command '%s'\n%s", escapedName(argv[1]).c_str(), usageText);
    return 2;
}
