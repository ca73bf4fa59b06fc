/*
 * Tests compiling text records against record formats. A format is written as text, compiled by
 * CFormatList::CompileFormat into item codes and registered for a type; a CTextRsrc built from a
 * text block of that type then reads the text item by item into a packed record. Layout prints a
 * compiled record back as offset:value pairs, reading each number at its item size and each string
 * through its handle, and that output is how the packing cases are checked. CFormatList::Get() is
 * shared by all tests, so cases that reuse the TST type clear it first. Further tests cover typed
 * items, groups and lists, limits and bad input that end in fatal reports, and records and formats
 * loaded from a folder library.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/framework/Str.h"
#include "engine/resources/FormatList.h"
#include "engine/resources/TextRsrc.h"
#include "tests/engine/resources/DefinitionText.h"

namespace {

using deftext::MakeBlock;

class TextRsrcTest : public ::testing::Test {
protected:
    void SetUp() override { deftext::InstallEngineStrings(); }

    // Defines the type's format from format text.
    static void UseFormat(const char* type, const std::string& formatText)
    {
        // The block has number 0; tests clear the list before redefining a type, since a second
        // definition for a type is never found.
        auto text = MakeBlock(formatText, type, 0);
        CFormatList::Get().AddItem(type, CFormatList::CompileFormat(text.get()));
    }

    static std::unique_ptr<CTextRsrc> Compile(const char* type, const std::string& recordText)
    {
        // Every record has number 5 and uses every mask bit, so fatal reports name it as its type
        // and 5.
        return std::make_unique<CTextRsrc>(MakeBlock(recordText, type, 5), 0xFFFFFFFF);
    }
};

// The stored items as "offset:value", numbers read at their size (signed), strings quoted.
std::string Layout(CTextRsrc& record)
{
    std::string out;
    for (const CTextRsrc::Item& item : record.GetItems()) {
        // GetItemSize gives 1 or 2 for short number items; any other size is read as 4 bytes.
        const int32_t size = CTextRsrc::GetItemSize(item);
        (out += out.empty() ? "" : " ") += std::to_string(item.offset) + ":";
        // String items store a handle, so their text is fetched through GetString; null marks an
        // empty slot, such as an fstring leaves.
        if (item.code == kFmtString || item.code == kFmtFString) {
            const CStr* s = record.GetString(item.offset);
            out += s ? std::string("\"") + s->GetText() + "\"" : "null";
            continue;
        }
        int32_t v = 0;
        // Reading through int8_t and int16_t sign-extends, so a stored byte written as -1 prints
        // -1.
        if (size == 1) {
            int8_t b;
            record.GetBytes(&b, 1, item.offset);
            v = b;
        } else if (size == 2) {
            int16_t s;
            record.GetBytes(&s, 2, item.offset);
            v = s;
        } else {
            record.GetBytes(&v, 4, item.offset);
        }
        out += std::to_string(v);
    }
    return out;
}

TEST_F(TextRsrcTest, PackingRule)
{
    // Items of one size pack together; an item of another size, or a var, starts at the next
    // multiple of 4. In "short byte" the byte goes to 4, and the size is 5 because the final word
    // is not padded. In "list byte short endlist" the elements follow the count at 4, 8, 12 and
    // 16. Items starting with f read no text and store 0, or, for fn items, the number in the
    // format, e.g. fnshort 7 stores 7.
    const struct {
        const char* format;
        const char* text;
        const char* layout;
        int32_t size;
    } cases[] = {
        {"byte short long", "1 2 3", "0:1 4:2 8:3", 12},
        {"byte byte byte byte short", "1 2 3 4 5", "0:1 1:2 2:3 3:4 4:5", 6},
        {"short byte", "1 2", "0:1 4:2", 5}, // the last run is not padded
        {"byte var byte", "1 2", "0:1 4:2", 5},
        {"byte long", "-1, -2", "0:-1 4:-2", 8},
        {"short short short long", "1 2 3 4", "0:1 2:2 4:3 8:4", 12},
        {"list short endlist", "1 2 3", "0:3 4:1 6:2 8:3", 10}, // no padding after the count
        {"sizelist 2 short byte endlist long", "1 2 3 4 5 6", "0:1 4:2 8:3 12:4 16:5", 20},
        {"byte fbyte fnshort 7 fnlong 0x10 fstring string", "1 \"s\" ", "0:1 1:0 4:7 8:16 12:null 16:\"s\"",
         20},
        {"list byte short endlist", "1 2 3 4", "0:2 4:1 8:2 12:3 16:4", 18}, // elements of mixed sizes align
        {"long long", "1", "0:1", 4},                                        // the record ends with its text
    };
    // Each case clears the shared format list so that its TST format replaces the one before.
    for (const auto& c : cases) {
        CFormatList::Get().Clear();
        UseFormat("TST", c.format);
        auto record = Compile("TST", c.text);
        ASSERT_TRUE(record->IsCompiled()) << c.format;
        EXPECT_EQ(Layout(*record), c.layout) << c.format;
        EXPECT_EQ(record->GetSize(), c.size) << c.format;
    }
}

TEST_F(TextRsrcTest, TypedItemsTakeMembersOfTheirEnumeration)
{
    UseFormat("TST", "tshort Color tubyte Color tlong Color long");
    // Typed items take members and sums of members: Green is 1, Blue is 0x7F and Red+Blue is 127;
    // the plain long takes the #define Two.
    auto record =
        Compile("TST", "enum Color { Red, Green, Blue = 0x7F };\n#define Two 2\nGreen Blue Red+Blue Two");
    EXPECT_EQ(Layout(*record), "0:1 4:127 8:127 12:2");
    // Two is not a member of Color, so giving it to the tshort is fatal, and the report names the
    // record TST 5.
    EXPECT_EQ(deftext::FatalReport([] { Compile("TST", "enum Color { Red };\n#define Two 2\nTwo"); }),
              "Fatal Error: 5:TST 5\r\rFile: parseraw  Line: 991");
}

TEST_F(TextRsrcTest, TheLibraryIdentityRecord)
{
    AddLibIdFormat();
    // Mask, version and id are three longs at 0, 4 and 8, and the two texts take handle slots at
    // 12 and 16, 20 bytes in all.
    auto record = Compile("LID", "0x10000000, 3, -7\n\"First text\" \"QM3\"");
    ASSERT_EQ(record->GetSize(), 20);
    EXPECT_EQ(Layout(*record), "0:268435456 4:3 8:-7 12:\"First text\" 16:\"QM3\"");
    uint32_t handles[2];
    record->GetBytes(handles, 8, 12);
    EXPECT_NE(handles[0], 0u); // the string slots hold handles
    // TakeString hands the string to the caller and empties the slot, so reading or taking it
    // again gives null.
    std::unique_ptr<CStr> taken = record->TakeString(16);
    ASSERT_NE(taken, nullptr);
    EXPECT_STREQ(taken->GetText(), "QM3");
    record->GetBytes(handles, 8, 12);
    EXPECT_EQ(handles[1], 0u); // taken over: the slot is empty
    EXPECT_EQ(record->GetString(16), nullptr);
    EXPECT_EQ(record->TakeString(16), nullptr);
    EXPECT_EQ(record->GetString(8), nullptr); // a number is no string
    // GetString finds a string only at the offset of a string item: 8 holds a number, and 13 lies
    // inside the slot at 12.
    EXPECT_EQ(record->GetString(13), nullptr);
}

TEST_F(TextRsrcTest, CopiesOwnTheirStrings)
{
    UseFormat("nod", "string list string endlist");
    auto first = Compile("NOD", "a b c"); // record types match without regard to case
    // The copy holds its own strings, so it still reads them after the original is destroyed; its
    // type keeps the record's case, NOD.
    CTextRsrc copy(*first);
    first.reset();
    EXPECT_EQ(Layout(copy), "0:\"a\" 4:2 8:\"b\" 12:\"c\"");
    EXPECT_STREQ(copy.GetType(), "NOD");
    EXPECT_EQ(copy.GetId(), 5);
}

TEST_F(TextRsrcTest, GroupsThatReadNoTextEnd)
{
    // A group whose elements read no text stops instead of looping: a list of one fbyte stores
    // count 1 and the long takes 9. sizelist 0 repeats until the text runs out, a huge count of
    // var elements ends at once, and fixed items still repeat the given count, three zero shorts
    // before the short 4.
    const struct {
        const char* format;
        const char* text;
        const char* layout;
    } cases[] = {
        {"list fbyte endlist long", "9", "0:1 4:0 8:9"},      // would repeat for ever
        {"sizelist 0 short endlist", "1 2 3", "0:1 2:2 4:3"}, // runs until the text ends
        {"sizelist 2000000000 var endlist long", "4", "0:4"},
        {"sizelist 3 fshort endlist short", "4", "0:0 2:0 4:0 6:4"}, // fixed items repeat their count
    };
    for (const auto& c : cases) {
        CFormatList::Get().Clear();
        UseFormat("TST", c.format);
        auto record = Compile("TST", c.text);
        EXPECT_EQ(Layout(*record), c.layout) << c.format;
    }
}

TEST_F(TextRsrcTest, AFormatThatEndsBeforeItsTextLeavesTheRestUnreadAndSaysWhere)
{
    // When the format runs out with text left, GetUnreadOffset gives the character offset where
    // reading stopped: in "1 2 3", after two shorts, the 3 begins at offset 4. Trailing blanks and
    // comments count as read, so they give -1.
    const struct {
        const char* format;
        const char* text;
        const char* layout;
        int32_t unread; // -1: read to its end
    } cases[] = {
        {"sizelist 2 short endlist", "1 2 3", "0:1 2:2", 4},
        {"list short", "1, 2 3", "0:1 4:1", 3}, // a list without "endlist" reads one element
        {"long", "1 // the end\n /* of it */ 2", "0:1", 26},
        {"list short endlist", "1 2 3 // the end\n /* of it */\n\n", "0:3 4:1 6:2 8:3", -1},
        {"long long", "1", "0:1", -1}, // a text that ends first is read to its end
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        CFormatList::Get().Clear();
        UseFormat("TST", c.format);
        auto record = Compile("TST", c.text);
        ASSERT_TRUE(record->IsCompiled());
        EXPECT_EQ(Layout(*record), c.layout);
        EXPECT_EQ(record->GetUnreadOffset().value_or(-1), c.unread);
        // A copy keeps the unread offset.
        EXPECT_EQ(CTextRsrc(*record).GetUnreadOffset(), record->GetUnreadOffset());
    }
}

TEST_F(TextRsrcTest, FormatLimitsAreFatalReports)
{
    // Twenty nested sizelist groups are more than the compiler accepts, and the report names DEP
    // 5.
    std::string deep;
    for (int i = 0; i < 20; ++i)
        deep += "sizelist 1 ";
    deep += "long";
    UseFormat("DEP", deep);
    EXPECT_EQ(deftext::FatalReport([] { Compile("DEP", "1"); }),
              "Fatal Error: 5:DEP 5\r\rFile: parseraw  Line: 991");

    // With the record size limit at 4096 bytes, 100000000 fixed longs would far exceed it, which
    // is also fatal.
    CTextRsrc::SetRecordSizeLimit(4096);
    UseFormat("BIG", "sizelist 100000000 flong endlist");
    EXPECT_EQ(deftext::FatalReport([] { Compile("BIG", "1"); }),
              "Fatal Error: 5:BIG 5\r\rFile: parseraw  Line: 991");
}

TEST_F(TextRsrcTest, FormatTextCompilesToItemCodes)
{
    auto text =
        MakeBlock("// a format\nBYTE tshort Color\n sizelist 2+1, fnlong -1 endlist var fstring", "TST", 0);
    auto format = CFormatList::CompileFormat(text.get());
    // BYTE matches without regard to case; tshort carries its enumeration name ended by a 0;
    // sizelist carries its count 2+1 = 3 as four little-endian bytes; fnlong carries -1 as four
    // 0xFF bytes.
    const std::vector<uint8_t> expected = {
        kFmtByte, kFmtTShort, 'C',        'o',  'l',  'o',  'r',  0,           kFmtSizeList, 3,          0,
        0,        0,          kFmtFNLong, 0xFF, 0xFF, 0xFF, 0xFF, kFmtEndList, kFmtVar,      kFmtFString};
    EXPECT_EQ(*format, expected);

    // An unknown word, bite, is fatal.
    auto bad = MakeBlock("byte bite", "TST", 0);
    EXPECT_EQ(deftext::FatalReport([&] { CFormatList::CompileFormat(bad.get()); }),
              "Fatal Error: 15:: TST 0\r\rFile: TextRsrc  Line: 1480");
}

TEST_F(TextRsrcTest, FormatsAreFoundByTypeWithoutCase)
{
    const uint8_t a[] = {kFmtByte};
    const uint8_t b[] = {kFmtLong};
    AddRecordFormat("Abc", 1, a);
    AddRecordFormat("ABC", 1, b); // a second definition is never found
    // A null type is not added, so the count stays 2.
    AddRecordFormat(nullptr, 1, a);
    ASSERT_NE(CFormatList::Get().Find("aBC"), nullptr);
    EXPECT_EQ(*CFormatList::Get().Find("aBC"), std::vector<uint8_t>{kFmtByte});
    EXPECT_EQ(CFormatList::Get().GetCount(), 2);
}

TEST_F(TextRsrcTest, BadSourcesAreFatalReports)
{
    // A null block, an empty text and the type-and-number constructor with false are each fatal;
    // with -1 and true, or built from the type alone, the record stays uncompiled.
    EXPECT_EQ(deftext::FatalReport([] { CTextRsrc r(nullptr, 0xFFFFFFFF); }),
              "Fatal Error: 5:\r\rFile: TextRsrc  Line: 181");
    EXPECT_EQ(deftext::FatalReport([] { CTextRsrc r(MakeBlock("", "TST", 3), 0xFFFFFFFF); }),
              "Fatal Error: 4:: TST 3\r\rFile: TextRsrc  Line: 184");
    EXPECT_EQ(deftext::FatalReport([] { CTextRsrc r("TST", 0, 0xFFFFFFFF, false); }),
              "Fatal Error: 13:: TST 0\r\rFile: TextRsrc  Line: 591");
    CTextRsrc negative("TST", -1, 0xFFFFFFFF, true);
    EXPECT_FALSE(negative.IsCompiled());
    CTextRsrc empty("TST");
    EXPECT_FALSE(empty.IsCompiled());
    EXPECT_EQ(empty.GetSize(), 0);
}

} // namespace

namespace {

TEST_F(TextRsrcTest, RecordsAndFormatsFromTheLibraries)
{
    // NOD 0 holds the format for NOD records, so a type's format comes from its number 0 in the
    // libraries.
    deftext::AddFolderLibrary({
        {"NOD", 0, "short ushort // the format"},
        {"NOD", 12, "3, 0xFFFF"},
        {"NOD", 13, ""}, // the library does not hold empty resources
        {"XYZ", 1, "1"}, // no format
    });
    // The type is found without regard to case, and the format short ushort stores 3 and 0xFFFF in
    // four bytes.
    std::unique_ptr<CTextRsrc> record = CTextRsrc::Create("nod", 12, 0xFFFFFFFF, true);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetId(), 12);
    EXPECT_EQ(record->GetSize(), 4);
    uint16_t values[2];
    record->GetBytes(values, 4, 0);
    EXPECT_EQ(values[0], 3);
    EXPECT_EQ(values[1], 0xFFFF);

    // A missing record, an empty one and one masked out all give null when the record is not
    // required.
    EXPECT_EQ(CTextRsrc::Create("NOD", 99, 0xFFFFFFFF, false), nullptr);
    EXPECT_EQ(CTextRsrc::Create("NOD", 13, 0xFFFFFFFF, false), nullptr);
    EXPECT_EQ(CTextRsrc::Create("NOD", 12, 0x0, false), nullptr);
    // Each report names the record it was reading: a required one, or the type's format.
    EXPECT_EQ(deftext::FatalReport([] { CTextRsrc::Create("NOD", 99, 0xFFFFFFFF, true); }),
              "Fatal Error: 12:: NOD 99\r\rFile: TextRsrc  Line: 617");
    EXPECT_EQ(deftext::FatalReport([] { CTextRsrc::Create("NOD", 13, 0xFFFFFFFF, true); }),
              "Fatal Error: 12:: NOD 13\r\rFile: TextRsrc  Line: 617");
    // XYZ has no number 0, so even an optional record is fatal, and the report names the format
    // XYZ 0.
    EXPECT_EQ(deftext::FatalReport([] { CTextRsrc::Create("XYZ", 1, 0xFFFFFFFF, false); }),
              "Fatal Error: 12:: XYZ 0\r\rFile: TextRsrc  Line: 1296");
}

} // namespace
