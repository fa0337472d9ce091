// Archive directories, lookups and reads, including malformed files.
#include <cerrno>
#include <climits>
#include <cstring>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "base/data_problems.h"
#include "resources/archive.h"
#include "resources/archive_build.h"
#include "support/test_support.h"

namespace {

// Checks the archive code from both sides: packArchive writes well-formed files, while rawArchive
// builds images whose counts and sizes may disagree with their contents. A typical test writes a
// file in a scratch directory, calls readArchiveDirectory to fill a PackedArchive, then finds
// entries by name or reads their bytes through that record. The directory has to be read first,
// since lookups work from the record while the bytes still come from the file. Tests of failures
// also watch the global list of data problems and empty it around their work. The last tests cover
// the builder's refusals and verifyArchiveFile.
struct RawRecord {
    std::string name;  // stored as given (up to 30 bytes, unterminated if 30)
    // The size the record claims, written as given: it may be negative or larger than the data
    // that follows.
    int32_t size;
};

// Appends v lowest byte first. The shift is done on the unsigned value, so a negative number gives
// its two's complement bytes: -1 becomes four 0xFF bytes.
void putInt(std::vector<char>& out, int32_t v)
{
    for (int b = 0; b < 4; b++) out.push_back((char)((uint32_t)v >> (8 * b)));
}

// An archive file written byte by byte, so it can lie about itself.
std::vector<char> rawArchive(int32_t count, const std::vector<RawRecord>& records, size_t dataBytes)
{
    std::vector<char> out;
    // The count is not compared with records.size(), which is how a test gets a directory that
    // promises more entries than it has.
    putInt(out, count);
    for (const RawRecord& r : records) {
        // The field starts as 30 zero bytes, so a name of up to 29 bytes ends in a NUL, while one
        // of 30 bytes leaves no room for it.
        char field[30] = {};
        std::memcpy(field, r.name.data(), r.name.size() < 30 ? r.name.size() : 30);
        // The whole field is scrambled, padding included, so a zero byte appears in the file as
        // the key itself.
        for (char c : field) out.push_back((char)(c ^ archiveScrambleKey));
        putInt(out, r.size);
        // The second number of a record is left at zero. Tests built on this image still expect
        // each entry's own bytes, so the reader must find positions without it.
        putInt(out, 0);
    }
    out.insert(out.end(), dataBytes, 'x');
    return out;
}

class ArchiveTest : public ::testing::Test {
protected:
    ScratchDir dir;
    PackedArchive archive{};
};

TEST_F(ArchiveTest, OffsetsFollowFromTheSizes)
{
    packArchive("a.dat", {{"ten", std::vector<char>(10, 'a')}, {"none", {}}, {"five", std::vector<char>(5, 'c')}});
    readArchiveDirectory(archive, "a.dat");
    ASSERT_EQ(archive.count, 3);
    EXPECT_EQ(archive.path, "a.dat");
    // The data begins after the count and three records of 38 bytes (30 for the name, two numbers
    // of 4): 4 + 3 * 38 = 118.
    EXPECT_EQ(archive.offsets[0], 118);
    EXPECT_EQ(archive.offsets[1], 128);
    // An entry without bytes takes no room, so "five" starts at the same place as "none": 118 + 10
    // + 0 = 128.
    EXPECT_EQ(archive.offsets[2], 128);
    EXPECT_EQ(archiveEntrySize(archive, "five"), 5);
    EXPECT_EQ(readArchiveEntry(archive, "five"), std::vector<char>(5, 'c'));
}

TEST_F(ArchiveTest, EmptyArchiveHasItsDataAtOffsetFour)
{
    packArchive("e.dat", {});
    EXPECT_EQ(readFile("e.dat").size(), 4u);
    readArchiveDirectory(archive, "e.dat");
    EXPECT_EQ(archive.count, 0);
    // With no entries the lookup still answers 0, so an index of 0 does not prove that entry 0
    // exists.
    EXPECT_EQ(findArchiveEntry(archive, "anything"), 0);
    EXPECT_EQ(archiveEntrySize(archive, "anything"), 0);
    // Filled with a marker so that a write into the buffer would show even though the read reports
    // 0 bytes.
    char buffer[4] = {'k', 'k', 'k', 'k'};
    EXPECT_EQ(readArchiveEntry(archive, "anything", buffer, 4), 0);
    EXPECT_EQ(buffer[0], 'k');
}

TEST_F(ArchiveTest, LookupsMatchWholeNamesFirstOneWinsAndMissingFallsBackToEntryZero)
{
    // No filler data here: the three bytes added below give each entry different contents, '1' for
    // b.png, '2' for the first a.png and '3' for its duplicate.
    std::vector<char> image = rawArchive(3, {{"b.png", 1}, {"a.png", 1}, {"a.png", 1}}, 0);
    image.push_back('1');
    image.push_back('2');
    image.push_back('3');
    writeFile("d.dat", image);
    readArchiveDirectory(archive, "d.dat");
    EXPECT_EQ(findArchiveEntry(archive, "a.png"), 1);
    EXPECT_EQ(findArchiveEntry(archive, "b.png"), 0);
    // Neither a shortened name nor a lengthened one matches. Both give 0, the same answer as the
    // real match for b.png above, so a.png sits at index 1 to keep a match apart from the
    // fallback.
    EXPECT_EQ(findArchiveEntry(archive, "a.pn"), 0);
    EXPECT_EQ(findArchiveEntry(archive, "a.png2"), 0);
    EXPECT_EQ(findArchiveEntry(archive, "missing"), 0);
    EXPECT_EQ(readArchiveEntry(archive, "missing"), bytesOf("1"));
    EXPECT_EQ(readArchiveEntry(archive, "a.png"), bytesOf("2"));
    // For loaders that must not take entry 0 in place of a missing one.
    EXPECT_TRUE(archiveHasEntry(archive, "a.png"));
    EXPECT_TRUE(archiveHasEntry(archive, "b.png"));
    EXPECT_FALSE(archiveHasEntry(archive, "missing"));
    EXPECT_FALSE(archiveHasEntry(archive, "a.pn"));
    EXPECT_FALSE(archiveHasEntry(PackedArchive{}, "a.png"));
}

TEST_F(ArchiveTest, TwentyNineByteNameFillsTheFieldAndTheScrambleCoversTheNul)
{
    // Another entry first: a lookup that fell back to entry 0 must not pass.
    std::string name(29, 'n');
    packArchive("n.dat", {{"first", bytesOf("f")}, {name, bytesOf("xy")}});
    std::vector<char> raw = readFile("n.dat");
    // Start of the second record: the 4-byte count, then one record of 38 bytes.
    const int record = 4 + 38;
    EXPECT_EQ((unsigned char)raw[record + 29], archiveScrambleKey);  // the NUL, scrambled
    EXPECT_EQ((unsigned char)raw[record], (unsigned char)('n' ^ archiveScrambleKey));
    readArchiveDirectory(archive, "n.dat");
    EXPECT_EQ(findArchiveEntry(archive, name.c_str()), 1);
    EXPECT_STREQ(archive.names[1], name.c_str());
    EXPECT_EQ(readArchiveEntry(archive, name.c_str()), bytesOf("xy"));
}

TEST_F(ArchiveTest, ReadsStopAtTheCallersCapacity)
{
    // Both entries are six bytes long, so taking the wrong one would show in the text ("zyx") and
    // not in the length.
    packArchive("c.dat", {{"d", bytesOf("zyxwvu")}, {"e", bytesOf("abcdef")}});
    readArchiveDirectory(archive, "c.dat");
    // Zeroed, so the byte after the three that are read ends the string. The comparison with "abc"
    // would also fail if a fourth byte were written.
    char buffer[8] = {};
    EXPECT_EQ(readArchiveEntry(archive, "e", buffer, 3), 3);
    EXPECT_STREQ(buffer, "abc");
}

TEST_F(ArchiveTest, MissingFileKeepsThePreviousDirectory)
{
    readArchiveDirectory(archive, "nothing.dat");
    EXPECT_EQ(archive.count, 0);
    EXPECT_EQ(archive.path, "");
    EXPECT_EQ(readArchiveEntry(archive, "x").size(), 0u);

    packArchive("a.dat", {{"x", bytesOf("123")}});
    readArchiveDirectory(archive, "a.dat");
    // A file that cannot be opened leaves the earlier successful reading in place, both its count
    // and its path.
    readArchiveDirectory(archive, "nothing.dat");
    EXPECT_EQ(archive.count, 1);
    EXPECT_EQ(archive.path, "a.dat");
}

TEST_F(ArchiveTest, FileRemovedAfterItsDirectoryWasReadReadsNothing)
{
    packArchive("gone.dat", {{"x", bytesOf("123")}});
    readArchiveDirectory(archive, "gone.dat");
    // On POSIX an unlinked file stays readable through a handle that is still open, so the empty
    // reads below also show that reading the directory leaves no such handle for later reads to
    // use.
    std::remove("gone.dat");
    char buffer[3] = {};
    EXPECT_EQ(readArchiveEntry(archive, "x", buffer, 3), 0);
    EXPECT_TRUE(readArchiveEntry(archive, "x").empty());
}

TEST_F(ArchiveTest, FileShortenedAfterItsDirectoryWasReadReportsOnlyWhatItRead)
{
    packArchive("s.dat", {{"w", bytesOf("1")}, {"x", std::vector<char>(100, 'q')}});
    readArchiveDirectory(archive, "s.dat");
    std::vector<char> raw = readFile("s.dat");
    // The file has 4 + 2 * 38 + 1 + 100 = 181 bytes and "x" starts at 81. Cutting 60 leaves 121
    // bytes, of which 40 belong to "x", while the record in memory still claims 100.
    raw.resize(raw.size() - 60);
    writeFile("s.dat", raw);
    EXPECT_EQ(readArchiveEntry(archive, "x").size(), 40u);
}

TEST_F(ArchiveTest, PositionedReadingTakesSeveralEntriesFromOneOpenFile)
{
    packArchive("p.dat", {{"one", bytesOf("1")}, {"two", bytesOf("22")}});
    readArchiveDirectory(archive, "p.dat");
    FILE* file = openArchiveFile(archive);
    ASSERT_NE(file, nullptr);
    // Entry 1 is read before entry 0, so each read has to seek for itself and cannot depend on
    // where the last one stopped.
    EXPECT_EQ(readArchiveEntryFrom(file, archive, 1), bytesOf("22"));
    EXPECT_EQ(readArchiveEntryFrom(file, archive, 0), bytesOf("1"));
    // Valid indexes here are 0 and 1. The count itself is already out of range and gives no bytes.
    EXPECT_TRUE(readArchiveEntryFrom(file, archive, 2).empty());
    EXPECT_FALSE(seekArchiveEntry(file, archive, -1));
    // The caller that opened the file closes it; the reads by position leave it open.
    std::fclose(file);
}

struct MalformedCase {
    const char* what;
    std::vector<char> bytes;
    int expectedCount;  // entries left after reading
};

// GoogleTest finds this overload through the namespace of MalformedCase and uses it to name a
// failing case, where it would otherwise dump the raw bytes of the object.
void PrintTo(const MalformedCase& c, std::ostream* os)
{
    *os << c.what;
}

class MalformedArchiveTest : public ::testing::TestWithParam<MalformedCase> {};

// Keeps the first bytes of an image. keep must not exceed the image's size, or resize would pad
// with zeros instead of cutting. Keeping 20 of a 42-byte image leaves the count and 16 bytes of
// the first name.
std::vector<char> truncated(std::vector<char> bytes, size_t keep)
{
    bytes.resize(keep);
    return bytes;
}

// Files that lie about themselves: nothing may be read outside the file or the
// record, and the record is either empty or holds only what the file backs.
INSTANTIATE_TEST_SUITE_P(Directories, MalformedArchiveTest, ::testing::Values(
    MalformedCase{"shorter than the count", bytesOf("\x01\x00"), 0},
    MalformedCase{"more than 30 entries", rawArchive(31, std::vector<RawRecord>(31, {"a", 0}), 0), 0},
    MalformedCase{"huge count", rawArchive(0x7FFFFFFF, {{"a", 0}}, 0), 0},
    MalformedCase{"negative count", rawArchive(-1, {{"a", 0}}, 0), 0},
    MalformedCase{"directory cut short", rawArchive(3, {{"a", 0}, {"b", 0}}, 0), 0},
    MalformedCase{"negative size", rawArchive(2, {{"a", 1}, {"b", -5}}, 10), 0},
    MalformedCase{"record cut in the middle", truncated(rawArchive(1, {{"a", 0}}, 0), 20), 0},
    MalformedCase{"thirty entries exactly", rawArchive(30, std::vector<RawRecord>(30, {"a", 1}), 30), 30}),
    [](const ::testing::TestParamInfo<MalformedCase>& info) {
        std::string name = info.param.what;
        // GoogleTest accepts letters, digits and underscores in these names, so "huge count"
        // becomes "huge_count". The cast is needed because isalnum is undefined for negative char
        // values.
        for (char& c : name) if (!isalnum((unsigned char)c)) c = '_';
        return name;
    });

TEST_P(MalformedArchiveTest, LeavesTheRecordEmptyOrSound)
{
    ScratchDir dir;
    writeFile("m.dat", GetParam().bytes);
    PackedArchive archive{};
    readArchiveDirectory(archive, "m.dat");
    EXPECT_EQ(archive.count, GetParam().expectedCount);
    // A refused directory must leave no path either, and a lookup of "a", which several of these
    // files do contain, must then read nothing.
    if (archive.count == 0) {
        EXPECT_EQ(archive.path, "");
        EXPECT_TRUE(readArchiveEntry(archive, "a").empty());
    }
}

TEST_F(ArchiveTest, EntryRunningPastTheEndReadsAsEmptyAndTheOthersStayReadable)
{
    // The image has 4 + 3 * 38 + 14 = 132 bytes. "a" takes 118 to 121, then "b" claims 1000 bytes
    // where 10 are left.
    std::vector<char> image = rawArchive(3, {{"a", 4}, {"b", 1000}, {"c", 0}}, 4 + 10);
    writeFile("t.dat", image);
    readArchiveDirectory(archive, "t.dat");
    ASSERT_EQ(archive.count, 3);
    EXPECT_EQ(archiveEntrySize(archive, "a"), 4);
    EXPECT_EQ(archiveEntrySize(archive, "b"), 0);
    EXPECT_EQ(readArchiveEntry(archive, "a"), bytesOf("xxxx"));
    EXPECT_TRUE(readArchiveEntry(archive, "b").empty());
    // Adding up the claimed sizes would put "c" at 1122, so the offset after an oversized entry
    // has to be held within the 132 bytes of the file.
    EXPECT_LE(archive.offsets[2], (int)image.size());
}

TEST_F(ArchiveTest, NameWithoutNulIsCutAtTwentyNineBytes)
{
    std::string thirty(30, 'z');
    // A first entry with other contents makes the fallback to entry 0 visible: it would read "ab"
    // where "cd" is expected.
    std::vector<char> image = rawArchive(2, {{"first", 2}, {thirty, 2}}, 0);
    for (char c : std::string("abcd")) image.push_back(c);
    writeFile("z.dat", image);
    readArchiveDirectory(archive, "z.dat");
    ASSERT_EQ(archive.count, 2);
    EXPECT_EQ(std::strlen(archive.names[1]), 29u);
    EXPECT_FALSE(archiveHasEntry(archive, thirty.c_str())) << "the thirtieth byte is gone";
    EXPECT_EQ(findArchiveEntry(archive, std::string(29, 'z').c_str()), 1);
    EXPECT_EQ(readArchiveEntry(archive, std::string(29, 'z').c_str()), bytesOf("cd"));
}

// Any path the system opens is read and kept whole for the entries' reads; one
// it refuses is noted with the whole path, so the file's name is still there.
TEST_F(ArchiveTest, PathsOfAnyLengthTheSystemOpensAreRead)
{
    std::string folder;
    // Each folder adds 201 characters with its slash, so the loop ends at 20 * 201 = 4020, still
    // short enough for mkdir to accept the whole path.
    while (folder.size() < 4000) {  // folders of 200 characters, each within NAME_MAX
        folder += std::string(200, 'd') + "/";
        ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    }
    struct Case {
        size_t length;  // of the whole path
        ArchiveStatus status;
    };
    const Case cases[] = {
        {600, archiveWhole},                 // past what a 512-byte field held
        {PATH_MAX - 1, archiveWhole},        // the longest the system opens
        {PATH_MAX + 40, archiveMissing},     // the system refuses it
    };
    for (const Case& c : cases) {
        forgetDataProblems();
        // Searching back from 40 characters before the end leaves the file's name between 39 and
        // 239 characters. For 600 the cut is at 402 and the name has 198. No single name is too
        // long, so a refusal can only come from the length of the whole path.
        const size_t cut = folder.rfind('/', c.length - 40) + 1;  // a folder of it, room for the file's name
        const std::string path = folder.substr(0, cut) + std::string(c.length - cut - 4, 'f') + ".dat";
        ASSERT_EQ(path.size(), c.length);
        if (c.status == archiveWhole) {  // the writer's own temporary name would not fit: packed, then moved
            packArchive("x.dat", {{"x", bytesOf("1")}});
            ASSERT_EQ(std::rename("x.dat", path.c_str()), 0) << c.length;
        }
        PackedArchive read{};
        EXPECT_EQ(readArchiveDirectory(read, path.c_str()), c.status) << c.length;
        if (c.status == archiveWhole) {
            EXPECT_EQ(read.path, path);
            EXPECT_EQ(readArchiveEntry(read, "x"), bytesOf("1")) << c.length;
            EXPECT_EQ(dataProblemCount, 0) << c.length;
        } else {
            ASSERT_EQ(dataProblemCount, 1) << c.length;
            EXPECT_EQ(dataProblems[0].path, path) << "the whole path, its file's name with it";
            EXPECT_EQ(dataProblems[0].error, ENAMETOOLONG);
        }
    }
    forgetDataProblems();
}

// The reader says what it found and notes it with the path; it writes nothing
// itself: what the player is told is decided elsewhere.
TEST_F(ArchiveTest, ReadingReturnsWhatWentWrongAndNotesItWithoutASay)
{
    forgetDataProblems();
    writeFile("whole.dat", rawArchive(1, {{"a", 2}}, 2));
    // Zero bytes read as a count of 0: a directory without entries, which has a status of its own
    // apart from the malformed ones.
    writeFile("empty.dat", std::vector<char>(64, 0));
    // After "a" takes two of the four data bytes, "b" has two left for the nine it claims.
    writeFile("cut.dat", rawArchive(2, {{"a", 2}, {"b", 9}}, 4));
    writeFile("bad.dat", rawArchive(-1, {}, 0));
    // A folder exists under the name but cannot be read as a file. It counts as missing, and the
    // noted error tells it apart from a name that is not there.
    mkdir("folder.dat", 0755);
    struct Case {
        const char* path;
        ArchiveStatus status;
        DataProblemKind kind;
    };
    const Case cases[] = {
        {"whole.dat",   archiveWhole,     problemMissing},  // kind unused: nothing is noted
        {"empty.dat",   archiveEmpty,     problemEmpty},
        {"cut.dat",     archiveCutShort,  problemCutShort},
        {"bad.dat",     archiveMalformed, problemMalformed},
        {"none.dat",    archiveMissing,   problemMissing},
        {"folder.dat",  archiveMissing,   problemMissing},
    };
    testing::internal::CaptureStderr();
    for (const Case& c : cases) {
        // Problems pile up over the cases, so each one is checked against the number noted before
        // it.
        int before = dataProblemCount;
        PackedArchive read{};
        EXPECT_EQ(readArchiveDirectory(read, c.path), c.status) << c.path;
        if (c.status == archiveWhole) {
            EXPECT_EQ(dataProblemCount, before) << c.path;
            // The lookup notes the missing name itself, although its returned index looks like an
            // ordinary answer.
            findArchiveEntry(read, "zz");  // a name it lacks
            ASSERT_EQ(dataProblemCount, before + 1);
            EXPECT_EQ(dataProblems[before].kind, problemNoEntry);
            EXPECT_STREQ(dataProblems[before].entry, "zz");
            continue;
        }
        ASSERT_EQ(dataProblemCount, before + 1) << c.path;
        EXPECT_EQ(dataProblems[before].kind, c.kind) << c.path;
        EXPECT_EQ(dataProblems[before].path, c.path);
    }
    // Index 2, because the first note is the missed lookup in whole.dat and the second is
    // empty.dat.
    EXPECT_EQ(dataProblems[2].count, 1) << "one of two entries runs past the end";
    EXPECT_EQ(dataProblems[2].total, 2);
    EXPECT_EQ(dataProblems[dataProblemCount - 1].error, EISDIR);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    forgetDataProblems();
}

TEST(ArchiveBuild, RefusesWhatTheDirectoryCannotHold)
{
    struct Case {
        const char* what;
        std::vector<PackInput> entries;
        const char* refusal;  // substring, or "" when packing is fine
    };
    std::vector<PackInput> thirtyOne;
    for (int i = 0; i < 31; i++) thirtyOne.push_back({"e" + std::to_string(i), {}});
    // The first thirty of the same entries, so the two cases differ by one entry and pin the limit
    // itself.
    std::vector<PackInput> thirty(thirtyOne.begin(), thirtyOne.begin() + 30);
    const Case cases[] = {
        {"thirty entries", thirty, ""},
        {"thirty-one entries", thirtyOne, "too many"},
        {"29-byte name", {{std::string(29, 'a'), {}}}, ""},
        {"30-byte name", {{std::string(30, 'a'), {}}}, "too long"},
        {"empty name", {{"", {}}}, "empty"},
        {"duplicate", {{"a", {}}, {"b", {}}, {"a", {}}}, "duplicate"},
        // Names extract would refuse: no archive is written that it cannot unpack.
        {"a control byte", {{"a.png", {}}, {"bell\x07", {}}}, "extract would refuse"},
        {"a byte above ASCII", {{"\x83X\x83\x89\x83" "C\x83\x80", {}}}, "extract would refuse"},
        {"a slash", {{"sub/a.png", {}}}, "extract would refuse"},
        {"a backslash", {{"back\\slash", {}}}, "extract would refuse"},
        {"two dots", {{"a..b", {}}}, "extract would refuse"},
        {"printable ASCII", {{"bg_title.jpg", {}}, {"~A-z 0!.ogg", {}}}, ""},
    };
    for (const Case& c : cases) {
        std::string refusal = packRefusal(c.entries);
        if (c.refusal[0] == '\0') EXPECT_EQ(refusal, "") << c.what;
        else EXPECT_NE(refusal.find(c.refusal), std::string::npos) << c.what << ": " << refusal;
    }
}

TEST(ArchiveBuild, VerifyReportsEveryProblemAndPassesASoundArchive)
{
    ScratchDir dir;
    packArchive("ok.dat", {{"a", bytesOf("12")}, {"b", bytesOf("3")}});
    EXPECT_TRUE(verifyArchiveFile("ok.dat").empty());

    std::vector<char> cut = readFile("ok.dat");
    // Removes the one byte of "b", the last entry, so just that entry runs past the end.
    cut.pop_back();
    writeFile("cut.dat", cut);
    std::vector<std::string> problems = verifyArchiveFile("cut.dat");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("past the end"), std::string::npos);

    writeFile("bad.dat", rawArchive(3, {{std::string(30, 'q'), 1}, {"d", -1}, {"d", 1}}, 1));
    problems = verifyArchiveFile("bad.dat");
    EXPECT_EQ(problems.size(), 4u);  // no NUL, negative size, duplicate, past the end

    std::vector<char> extra = readFile("ok.dat");
    extra.push_back('!');
    writeFile("extra.dat", extra);
    // Bytes that belong to no entry are a problem too, so the file's length must match its
    // directory exactly.
    EXPECT_EQ(verifyArchiveFile("extra.dat").size(), 1u);
    // A file that cannot be opened is reported as a problem, so an empty list does not hide a
    // failed opening.
    EXPECT_EQ(verifyArchiveFile("missing.dat").size(), 1u);
}

}  // namespace
