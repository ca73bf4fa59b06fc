/*
 * Runs qmlib's list, extract, unpack, pack, record and strings commands in-process. Libraries come
 * in two kinds: single files built with BuildMegaLibrary, and folder libraries from
 * FolderLibraryWriter or hand-made files. The tests check listings, the exact bytes a pack writes,
 * pack-unpack round trips, and canonical file names. They also check that each refusal gives
 * status 1, one stderr line starting "qmlib: ", and no output left on disk.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

#include "engine/resources/BigEndian.h"
#include "engine/resources/MegaFormat.h"
#include "platform/files/Files.h"
#include "tests/support/FolderLibraryWriter.h"
#include "tests/support/LibraryFixtures.h"
#include "tests/support/TestEnv.h"
#include "tests/support/ToolRun.h"
#include "tools/QmLib.h"

namespace fs = std::filesystem;

namespace {

using qmtest::Bytes;
using qmtest::ToolRun;

std::string ReadFile(const fs::path& path) { return qmtest::ReadWholeFile(path); }

void WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes) { qmtest::WriteFile(path, bytes); }

ToolRun QmLib(const std::vector<std::string>& args) { return qmtest::RunTool(RunQmLib, args); }

// A single-file library with an absent entry (size 0) and a negative number.
fs::path SampleLibrary()
{
    // "minus five" is 10 bytes and "Out of memory\n" is 14. The binary entry is built with an
    // explicit length of 7 so its NUL byte is kept. CBM 5 has no bytes, which makes it absent.
    const fs::path path = qmtest::TempDir() / "sample.qmd";
    WriteBytes(path, BuildMegaLibrary({{"CBM", -5, Bytes("minus five")},
                                       {"CBM", 5, {}},
                                       {"CBM", 123, Bytes(std::string("bin\0ary", 7))},
                                       {"STR", 8, Bytes("Out of memory\n")}},
                                      20, 0));
    return path;
}

} // namespace

TEST(QmLib, ListsPresentResourcesOfASingleFileLibraryInDirectoryOrder)
{
    const ToolRun r = QmLib({"list", SampleLibrary().string()});
    EXPECT_EQ(r.status, 0) << r.err;
    // Each line is type, id and byte count. The absent CBM 5 is not listed.
    EXPECT_EQ(r.out, "CBM -5 10\nCBM 123 7\nSTR 8 14\n");
    EXPECT_EQ(r.err, "");
}

TEST(QmLib, ExtractsTheBytesWhateverTheCaseOfTheType)
{
    const fs::path lib = SampleLibrary();
    const ToolRun r = QmLib({"extract", lib.string(), "cbm", "123"});
    EXPECT_EQ(r.status, 0) << r.err;
    // The bytes go to stdout raw, including the embedded NUL.
    EXPECT_EQ(r.out, std::string("bin\0ary", 7));
    EXPECT_EQ(QmLib({"extract", lib.string(), "Str", "8"}).out, "Out of memory\n");
}

TEST(QmLib, ErrorsAreOneLineAndStatusOne)
{
    const fs::path lib = SampleLibrary();
    const fs::path corrupt = qmtest::TempDir() / "corrupt.qmd";
    auto bytes = BuildMegaLibrary({{"CBM", 1, Bytes("x")}}, 20, 0);
    // Header bytes 12-15 hold the directory offset, as the packed header in a later test shows
    // (0x2e = 46 = 20 + 26).
    PutBigEndian32(&bytes[12], 0x7FFFFFF0u); // directory far past the end
    WriteBytes(corrupt, bytes);
    WriteBytes(qmtest::TempDir() / "short.qmd", Bytes("QMK3"));
    // Header counts of 0, which the engine refuses to open: no types, no resources, neither.
    auto noTypes = BuildMegaLibrary({{"CBM", 1, Bytes("x")}}, 20, 0);
    PutBigEndian16(&noTypes[2], 0);
    WriteBytes(qmtest::TempDir() / "no-types.qmd", noTypes);
    auto noResources = BuildMegaLibrary({{"CBM", 1, Bytes("x")}}, 19, 0);
    PutBigEndian32(&noResources[4], 0);
    WriteBytes(qmtest::TempDir() / "no-resources.qmd", noResources);
    WriteBytes(qmtest::TempDir() / "nothing.qmd", BuildMegaLibrary({}, 20, 0));
    qmtest::WriteFile(qmtest::TempDir() / "full" / "x.txt", "x");

    // The numbers "12x", "4294967296" (one past 32 bits) and "-" are refused. So is 70000 for
    // --version, which is stored in the header's first two bytes, the most being 65535. The "full"
    // folder already holds a file, so unpacking into it is refused.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"frobnicate"},
        {"list"},
        {"list", (qmtest::TempDir() / "missing.qmd").string()},
        {"list", corrupt.string()},
        {"list", (qmtest::TempDir() / "short.qmd").string()},
        {"list", (qmtest::TempDir() / "no-types.qmd").string()},
        {"list", (qmtest::TempDir() / "no-resources.qmd").string()},
        {"list", (qmtest::TempDir() / "nothing.qmd").string()},
        {"extract", (qmtest::TempDir() / "no-types.qmd").string(), "CBM", "1"},
        {"unpack", (qmtest::TempDir() / "no-resources.qmd").string(), (qmtest::TempDir() / "none").string()},
        {"extract", lib.string(), "CBM", "5"},   // size 0: absent
        {"extract", lib.string(), "CBM", "124"}, // no entry
        {"extract", lib.string(), "XYZ", "1"},
        {"extract", lib.string(), "CBM", "12x"},
        {"extract", lib.string(), "CBM", "4294967296"},
        {"extract", lib.string(), "CBM", "-"},
        {"unpack", lib.string(), (qmtest::TempDir() / "full").string()},
        {"pack", lib.string(), (qmtest::TempDir() / "out.qmd").string()}, // not a folder
        {"pack", qmtest::TempDir().string(), "out.qmd", "--level", "3"},
        {"pack", qmtest::TempDir().string(), "out.qmd", "--version", "70000"},
        {"pack", qmtest::TempDir().string(), "out.qmd", "--stamp"},
    };
    for (const auto& args : cases) {
        std::string joined;
        for (const auto& a : args)
            joined += a + " ";
        const ToolRun r = QmLib(args);
        EXPECT_EQ(r.status, 1) << joined;
        EXPECT_EQ(r.out, "") << joined;
        ASSERT_FALSE(r.err.empty()) << joined;
        // rfind(prefix, 0) == 0 means stderr starts with "qmlib: "; the next check allows just the
        // one final newline.
        EXPECT_EQ(r.err.rfind("qmlib: ", 0), 0u) << r.err;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    }
    const ToolRun empty = QmLib({"list", (qmtest::TempDir() / "nothing.qmd").string()});
    EXPECT_NE(empty.err.find("nothing.qmd: an empty library"), std::string::npos) << empty.err;
}

TEST(QmLib, ALibraryWhoseIdentityDoesNotReadIsNamedWithItsFault)
{
    // A mask that is no number: the engine's report as the library opens, before the library's
    // own messages could be read, names its message by number alone.
    const std::string identity = "abc, 1, 0, \"custom data\", \"VSP\"\n";
    const fs::path folder = qmtest::TempDir() / "custom.qmd";
    qmtest::FolderLibraryWriter lib(folder);
    lib.Add("LID", 1, identity);
    lib.Add("BTN", 0, "string long");
    lib.Add("BTN", 1000, "\"Menu\" 4");
    lib.Add("STR", 8, "\"\" \"\" \"\" \"\" \"\" \"Bad definition text: \"");
    const fs::path single = qmtest::TempDir() / "custom-file.qmd";
    WriteBytes(single, BuildMegaLibrary({{"LID", 1, Bytes(identity)}, {"STR", 8, Bytes("\"Out of memory\"")}},
                                        20, 0));
    const fs::path packed = qmtest::TempDir() / "packed.qmd";
    const std::string fault =
        ": its identity, LID 1, does not read as three numbers (mask, version, id) and two "
        "strings: Fatal Error: [engine message 5] LID 1 - File: parseraw  Line: 991\n";
    // Every command fails with the same line, in folder and single-file libraries alike, before it
    // writes anything.
    const std::vector<std::vector<std::string>> cases = {
        {"list", folder.string()},
        {"pack", folder.string(), packed.string()},
        {"record", folder.string(), "BTN", "1000"},
        {"extract", folder.string(), "BTN", "1000"},
        {"unpack", folder.string(), (qmtest::TempDir() / "unpacked").string()},
        {"strings", folder.string(), "8"},
        {"record", single.string(), "LID", "1"},
        {"strings", single.string(), "8"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args[0] + " " + args[1]);
        const ToolRun r = QmLib(args);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "qmlib: " + args[1] + fault);
    }
    // Neither pack's output nor unpack's folder may exist after the refusal.
    EXPECT_FALSE(fs::exists(packed));
    EXPECT_FALSE(fs::exists(qmtest::TempDir() / "unpacked"));
}

TEST(QmLib, UnpackWritesCanonicalNamesIntoANewFolder)
{
    const fs::path out = qmtest::TempDir() / "unpacked";
    const ToolRun r = QmLib({"unpack", SampleLibrary().string(), out.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    // A file name is the id padded to six characters with the sign first, so -5 becomes "-00005"
    // and 123 becomes "000123", in a folder named after the type and with the type as extension.
    EXPECT_EQ(ReadFile(out / "CBM" / "-00005.CBM"), "minus five");
    EXPECT_EQ(ReadFile(out / "CBM" / "000123.CBM"), std::string("bin\0ary", 7));
    EXPECT_EQ(ReadFile(out / "STR" / "000008.STR"), "Out of memory\n");
    EXPECT_FALSE(fs::exists(out / "CBM" / "000005.CBM")); // absent entries stay out
}

TEST(QmLib, UnpackRefusesTypesThatWouldLeaveTheFolder)
{
    const fs::path lib = qmtest::TempDir() / "evil.qmd";
    // A type of ".." would put the unpacked file outside the output folder.
    WriteBytes(lib, BuildMegaLibrary({{"..", 1, Bytes("x")}}, 20, 0));
    const ToolRun r = QmLib({"unpack", lib.string(), (qmtest::TempDir() / "out" / "deeper").string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_FALSE(fs::exists(qmtest::TempDir() / "out" / "000001.."));
}

// An unpack refused part way takes back what it wrote, in a new folder and in an empty one.
TEST(QmLib, AnUnpackRefusedPartWayLeavesNoFiles)
{
    const fs::path lib = qmtest::TempDir() / "half.qmd";
    // The third entry's type is refused only after the first two have been written, which tests
    // that the tool takes them back.
    WriteBytes(lib, BuildMegaLibrary({{"CBM", 1, Bytes("x")}, {"STR", 8, Bytes("y")}, {"..", 1, Bytes("z")}},
                                     20, 0));
    const fs::path made = qmtest::TempDir() / "made";
    const fs::path empty = qmtest::TempDir() / "empty";
    // `empty` already exists, so unpack must remove its own files but keep the folder. `made` does
    // not exist and must not be left behind.
    fs::create_directories(empty);
    for (const fs::path& out : {made, empty}) {
        const ToolRun r = QmLib({"unpack", lib.string(), out.string()});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, "qmlib: " + lib.string() + ": type cannot name a folder: ..\n");
    }
    EXPECT_FALSE(fs::exists(made));
    EXPECT_TRUE(fs::is_empty(empty));
}

namespace {

// A folder library as people write them by hand: names with suffixes, an alternative folder,
// an ignored "(...)" folder, an empty file and types in mixed case.
fs::path HandWrittenFolder()
{
    qmtest::FolderLibraryWriter lib(qmtest::TempDir() / "src.qmd");
    lib.Add("SND", 7, "seven");
    // A name with a suffix, "000123 front.CBM", still reads as CBM 123.
    lib.Add("CBM", 123, "house", "front"); // 000123 front.CBM
    lib.Add("CBM", -5, "minus");
    lib.Add("CBM", 9, ""); // empty: not present
    lib.Add("lid", 1, "1 2 3");
    // A subfolder named without parentheses is read as part of CBM; "(old)" is skipped, and so is
    // notes.txt, which is not named by an id.
    qmtest::WriteFile(lib.Folder() / "CBM" / "Winter" / "000124.CBM", "winter");
    qmtest::WriteFile(lib.Folder() / "CBM" / "(old)" / "000125.CBM", "old");
    qmtest::WriteFile(lib.Folder() / "CBM" / "notes.txt", "not a resource");
    return lib.Folder();
}

} // namespace

TEST(QmLib, ListsAFolderLibraryInTheOrderPackWritesIt)
{
    const ToolRun r = QmLib({"list", HandWrittenFolder().string()});
    ASSERT_EQ(r.status, 0) << r.err;
    // The type "lid" sorts between CBM and SND although plain byte order would put it after SND
    // ('S' is 83, 'l' is 108). Types are ordered ignoring case, and ids rise within a type (-5,
    // 123, 124).
    EXPECT_EQ(r.out, "CBM -5 5\nCBM 123 5\nCBM 124 6\nlid 1 5\nSND 7 5\n");
}

TEST(QmLib, PackThenUnpackRoundTripsWithCanonicalNames)
{
    const fs::path packed = qmtest::TempDir() / "packed.qmd";
    ToolRun r = QmLib({"pack", HandWrittenFolder().string(), packed.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(QmLib({"list", packed.string()}).out, "CBM -5 5\nCBM 123 5\nCBM 124 6\nlid 1 5\nSND 7 5\n");

    // Version 20, offset 8 zero, stamp 0, data in directory order, directory after the data.
    const std::string bytes = ReadFile(packed);
    // A 20-byte header, 26 data bytes (5 + 5 + 6 + 5 + 5), then five 20-byte directory entries.
    ASSERT_EQ(bytes.size(), 20u + 26u + 5u * 20u);
    // Version 0x14 = 20, 3 types, 5 resources, zero at offset 8, the directory at 0x2e = 46, right
    // after the data, and stamp 0.
    EXPECT_EQ(bytes.substr(0, 20), std::string("\0\x14\0\x03\0\0\0\x05\0\0\0\0\0\0\0\x2e\0\0\0\0", 20));
    EXPECT_EQ(bytes.substr(20, 26), "minushousewinter1 2 3seven");

    const fs::path out = qmtest::TempDir() / "out";
    r = QmLib({"unpack", packed.string(), out.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadFile(out / "CBM" / "-00005.CBM"), "minus");
    EXPECT_EQ(ReadFile(out / "CBM" / "000123.CBM"), "house");
    EXPECT_EQ(ReadFile(out / "CBM" / "000124.CBM"), "winter");
    EXPECT_EQ(ReadFile(out / "lid" / "000001.lid"), "1 2 3");
    EXPECT_EQ(ReadFile(out / "SND" / "000007.SND"), "seven");
    size_t files = 0;
    for (const auto& e : fs::recursive_directory_iterator(out))
        files += e.is_regular_file();
    // Only the five present resources come back; the empty CBM 9, the "(old)" file and notes.txt
    // are not in the library.
    EXPECT_EQ(files, 5u);

    // The unpacked folder packs to the same bytes.
    const fs::path again = qmtest::TempDir() / "again.qmd";
    ASSERT_EQ(QmLib({"pack", out.string(), again.string()}).status, 0);
    // Canonical names sort and read the same as the hand-written ones, so repacking gives
    // identical bytes.
    EXPECT_EQ(ReadFile(again), bytes);
    // A folder library unpacks too.
    ASSERT_EQ(QmLib({"unpack", out.string(), (qmtest::TempDir() / "copy").string()}).status, 0);
    EXPECT_EQ(ReadFile(qmtest::TempDir() / "copy" / "CBM" / "-00005.CBM"), "minus");
}

TEST(QmLib, PackTakesVersionAndStampAndRefusesLongTypeNames)
{
    qmtest::FolderLibraryWriter lib(qmtest::TempDir() / "src");
    lib.Add("STR", 8, "text");
    const fs::path v19 = qmtest::TempDir() / "v19.qmd";
    ASSERT_EQ(QmLib({"pack", lib.Folder().string(), v19.string(), "--version", "19"}).status, 0);
    // The version 19 appears as 0x13 in the first two bytes, with one type and one resource.
    EXPECT_EQ(ReadFile(v19).substr(0, 16), std::string("\0\x13\0\x01\0\0\0\x01\0\0\0\0\0\0\0\x14", 16));
    const fs::path stamped = qmtest::TempDir() / "stamped.qmd";
    ASSERT_EQ(QmLib({"pack", lib.Folder().string(), stamped.string(), "--stamp", "4294967295"}).status, 0);
    // The largest 32-bit stamp is stored big-endian in bytes 16-19.
    EXPECT_EQ(ReadFile(stamped).substr(16, 4), "\xFF\xFF\xFF\xFF");

    // An eight-character type is refused, and no output file is made.
    lib.Add("LONGTYPE", 1, "x");
    const ToolRun r = QmLib({"pack", lib.Folder().string(), (qmtest::TempDir() / "bad.qmd").string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("LONGTYPE"), std::string::npos);
    EXPECT_FALSE(fs::exists(qmtest::TempDir() / "bad.qmd"));
}

TEST(QmLib, FolderToolLeavesTheDrivesAsTheyWere)
{
    const auto drives = plat::GetDrives();
    ASSERT_EQ(QmLib({"list", HandWrittenFolder().string()}).status, 0);
    ASSERT_EQ(QmLib({"list", (qmtest::TempDir() / "nowhere").string()}).status, 1);
    // Listing a folder library, and failing on a missing one, must both leave the platform drive
    // list with the same count and first root.
    ASSERT_EQ(plat::GetDrives().size(), drives.size());
    EXPECT_EQ(plat::GetDrives()[0].root, drives[0].root);
}

// A resource file of a folder library that cannot be read (a link to nothing, a pipe, which
// would be waited on) is refused by name: a packed or unpacked library would lack it, a listing
// would not show it.
TEST(QmLib, AResourceFileThatCannotBeReadIsRefusedByName)
{
    const fs::path folder = HandWrittenFolder();
    const fs::path out = qmtest::TempDir() / "out";
    // A link to nothing, and a FIFO that a read would wait on for a writer.
    const std::pair<fs::path, std::function<void(const fs::path&)>> cases[] = {
        {folder / "CBM" / "Winter" / "000126.CBM",
         [](const fs::path& file) { fs::create_symlink(qmtest::TempDir() / "nothing", file); }},
        {folder / "SND" / "000008.SND",
         [](const fs::path& file) { ASSERT_EQ(mkfifo(file.c_str(), 0644), 0); }},
    };
    for (const auto& [unreadable, make] : cases) {
        make(unreadable);
        for (const char* command : {"list", "pack", "unpack"}) {
            SCOPED_TRACE(std::string(command) + " " + unreadable.string());
            std::vector<std::string> args{command, folder.string()};
            // pack and unpack take an output path. The check below requires it never to be
            // created.
            if (command != std::string("list"))
                args.push_back(out.string());
            const ToolRun r = QmLib(args);
            EXPECT_EQ(r.status, 1);
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(r.err, "qmlib: " + unreadable.string() + ": cannot read\n");
            EXPECT_FALSE(fs::exists(out));
        }
        // Removed so the next case's folder holds only its own unreadable file.
        fs::remove(unreadable);
    }
}
