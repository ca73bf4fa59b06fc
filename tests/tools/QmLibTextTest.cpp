/*
 * Builds a folder library of string lists and record definitions, then runs qmlib's strings and
 * record commands on it and checks exact output, exit status and error text. NOD 0 is the record
 * format that NOD 1 and NOD 2 are read by. The record command prints each item as offset, size and
 * value, then the total size. Each failure exits with status 1 and prints one line on standard
 * error.
 */
#include <gtest/gtest.h>

#include "engine/resources/MegaFormat.h"
#include "platform/system/SystemInfo.h"
#include "tests/support/FolderLibraryWriter.h"
#include "tests/support/TestEnv.h"
#include "tests/support/ToolRun.h"
#include "tools/QmLib.h"

namespace qm_lib_text_test {

namespace fs = std::filesystem;

namespace {

using qmtest::ToolRun;

ToolRun QmLib(const std::vector<std::string>& args) { return qmtest::RunTool(RunQmLib, args); }

// A folder library with string lists, a record format and records.
fs::path SampleFolder()
{
    const fs::path folder = qmtest::TempDir() / "sample.qmd";
    qmtest::FolderLibraryWriter lib(folder);
    lib.Add("STR", 8, "\"\" \"\" \"\" \"\" \"\" \"Error in \""); // engine message 5
    // The escapes stay escaped on output, and the unquoted word bare is an entry of its own.
    lib.Add("STR", 20, "\"line\\nbreak\" \"back\\\\slash\" \"cr\\r\" bare \"\xD2mac\"");
    lib.Add("STR", 21, "// nothing but a comment\n");
    // A text of one NUL byte holds no entries, so strings succeeds and prints nothing.
    lib.Add("STR", 22, std::string("\0", 1));
    lib.Add("NOD", 0,
            "byte ubyte short ushort long ulong tbyte Dir tushort Dir\n"
            "fbyte fnbyte -2 fnubyte 254 fshort fnshort -3 fnushort 65533 flong fnlong -4 fnulong -5\n"
            "string fstring list short endlist");
    // The enum fills the two Dir items as 0 and 200, and the quoted string and the three shorts
    // fill string and the list.
    lib.Add("NOD", 1,
            "enum Dir { North, South = 200 };\n"
            "-1, 255, -2, 65535, -3, 0xFFFFFFFF, North, South\n"
            "\"q\\\"b\\\\s\\n\\x\x01\xE9\" 10 20 30");
    lib.Add("NOD", 2, "1 2 Unknown");
    // LID has no NOD 0 format here, yet the record test reads five 4-byte items, with APPVERSTR
    // printed as the product version.
    lib.Add("LID", 1, "0x10000000, 3, -7, \"First\", APPVERSTR");
    return folder;
}

TEST(QmLibText, StringsPrintsOneEntryPerLineWithLineEndsEscaped)
{
    const std::string lib = SampleFolder().string();
    ToolRun r = QmLib({"strings", lib, "20"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "line\\nbreak\nback\\\\slash\ncr\\r\nbare\n\xD2mac\n");
    // A text holding only a comment still yields one entry, which is empty.
    EXPECT_EQ(QmLib({"strings", lib, "21"}).out, "\n"); // one empty entry
    r = QmLib({"strings", lib, "22"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, ""); // an empty list prints nothing

    r = QmLib({"strings", lib, "99"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "qmlib: " + lib + ": no resource STR 99\n");
    EXPECT_EQ(QmLib({"strings", lib, "x"}).status, 1);
    EXPECT_EQ(QmLib({"strings", lib}).status, 1);
}

TEST(QmLibText, RecordPrintsEveryStoredItem)
{
    const std::string lib = SampleFolder().string();
    // The type is asked for as nod though it is stored as NOD, so the lookup ignores case.
    ToolRun r = QmLib({"record", lib, "nod", "1"});
    // Items starting with f take no record value: fbyte, fshort and flong print 0, the fn ones
    // print the number after them, and fstring prints null; fnulong -5 prints as 2^32 - 5 =
    // 4294967291.
    EXPECT_EQ(r.status, 0) << r.err;
    // Runs of equal sizes lie back to back; a change of size pads the run to 4 bytes.
    EXPECT_EQ(r.out, "0 1 -1\n"
                     "1 1 255\n"
                     "4 2 -2\n"
                     "6 2 65535\n"
                     "8 4 -3\n"
                     "12 4 4294967295\n"
                     "16 1 0\n"
                     "20 2 200\n"
                     "24 1 0\n"
                     "25 1 -2\n"
                     "26 1 254\n"
                     "28 2 0\n"
                     "30 2 -3\n"
                     "32 2 65533\n"
                     "36 4 0\n"
                     "40 4 -4\n"
                     "44 4 4294967291\n"
                     "48 4 \"q\\\"b\\\\s\\nx\\x01\\xE9\"\n"
                     "52 4 null\n"
                     "56 4 3\n"
                     "60 2 10\n"
                     "62 2 20\n"
                     "64 2 30\n"
                     "size 66\n");
}

TEST(QmLibText, RecordKnowsTheIdentityFormatInline)
{
    const fs::path folder = SampleFolder();
    // Packing the folder into one file lets the loop check that both library forms give the same
    // record.
    ASSERT_EQ(QmLib({"pack", folder.string(), (qmtest::TempDir() / "packed.qmd").string()}).status, 0);
    for (const fs::path& lib : {folder, qmtest::TempDir() / "packed.qmd"}) {
        ToolRun r = QmLib({"record", lib.string(), "LID", "1"});
        EXPECT_EQ(r.status, 0) << r.err;
        // 0x10000000 prints as 268435456, and five 4-byte items end at size 20.
        EXPECT_EQ(r.out, "0 4 268435456\n4 4 3\n8 4 -7\n12 4 \"First\"\n16 4 \"" + plat::GetProductVersion() +
                             "\"\nsize 20\n");
    }
}

TEST(QmLibText, BadRecordsGiveTheParsersMessage)
{
    const std::string lib = SampleFolder().string();
    ToolRun r = QmLib({"record", lib, "NOD", "2"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    // The Error in text comes from entry 5 of STR 8, and nothing reaches standard output once
    // parsing fails.
    EXPECT_EQ(r.err, "qmlib: Fatal Error: Error in NOD 2 - File: parseraw  Line: 991\n");

    r = QmLib({"record", lib, "NOD", "7"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "qmlib: " + lib + ": no resource NOD 7\n");
    r = QmLib({"record", lib, "CBM", "1"}); // no record, so no format is asked for
    EXPECT_EQ(r.status, 1);
    r = QmLib({"record", (qmtest::TempDir() / "none").string(), "NOD", "1"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("cannot open the library"), std::string::npos);
}

// A library without the engine's messages ("STR" 8): the report names the message it lacks.
TEST(QmLibText, AReportWithoutTheEngineMessagesNamesItsMessage)
{
    const fs::path folder = qmtest::TempDir() / "no-messages";
    qmtest::FolderLibraryWriter lib(folder);
    lib.Add("NOD", 0, "short short short");
    lib.Add("NOD", 2, "1 2 Unknown");
    const ToolRun r = QmLib({"record", folder.string(), "NOD", "2"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "qmlib: Fatal Error: [engine message 5] NOD 2 - File: parseraw  Line: 991\n");
}

} // namespace

} // namespace qm_lib_text_test
