/*
 * Checks that a compiled button record reads into a tour::ButtonRecord, and checks the item
 * placement and menu fault rules that work on such a record. Each fixture test compiles a format
 * and a text with Compile and passes the record to tour::ReadButtonRecord. It then compares either
 * the fields or the fault string the call fills in. The PlaceItem and MenuFault tests build a
 * ButtonRecord by hand instead. CFormatList::Get() holds one format per type name across compiles,
 * so tests that need another format use another type name.
 */
#include "launcher/ButtonRecord.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/resources/FormatList.h"
#include "engine/resources/TextRsrc.h"
#include "launcher/LaunchCommand.h"
#include "tests/engine/resources/DefinitionText.h"
#include "tests/support/LibraryFixtures.h"

namespace {

// Twelve header values come first: four strings, six longs and two strings. They are followed by a
// list whose items have seven values each: string, long, string, long, string, byte, byte. The 7
// in the fault texts below is this count.
constexpr const char* kFormat = "string string string string long long long long long long string string "
                                "list string long string long string byte byte endlist";

class ButtonRecordTest : public ::testing::Test {
protected:
    // Runs before every fixture test, so it comes ahead of every Compile.
    void SetUp() override { deftext::InstallEngineStrings(); }

    // The text compiled as a record of the type with the format; a type keeps the first format
    // it was given.
    static std::unique_ptr<CTextRsrc> Compile(const std::string& format, const std::string& text,
                                              const char* type = "BTN")
    {
        // The format block takes id 0 and the text block id 1000, both under the same type name;
        // these are the same ids as the sample files' names.
        auto formatBlock = deftext::MakeBlock(format, type, 0);
        CFormatList::Get().AddItem(type, CFormatList::CompileFormat(formatBlock.get()));
        return std::make_unique<CTextRsrc>(deftext::MakeBlock(text, type, 1000), 0xFFFFFFFF);
    }
};

TEST_F(ButtonRecordTest, ReadsTheValuesInRecordOrder)
{
    // The twelve header values map in order to title, window title, class, border title, left,
    // top, half spacing, font, hover colour, normal colour, caption and an unused text. In each
    // item, values 1, 3, 5 and 6 give the label, command, failure text and endsTour.
    auto record = Compile(kFormat, R"("Tour" "Tour window" "TourClass" "Tour border" 40 60 20 3 200 15
                                      "Caption" "x"
                                      "Play" 0 "qm3" 0 "PROGRAM did not start." 1 0
                                      "Exit" 0 "" 0 "" 1 0)");
    // With no fault pointer the call gives only the optional, and an empty result means the record
    // did not read.
    const std::optional<tour::ButtonRecord> button = tour::ReadButtonRecord(*record);
    ASSERT_TRUE(button);
    EXPECT_EQ(button->title, "Tour");
    EXPECT_EQ(button->windowTitle, "Tour window");
    EXPECT_EQ(button->windowClass, "TourClass");
    EXPECT_EQ(button->borderTitle, "Tour border");
    EXPECT_EQ(button->left, 40);
    EXPECT_EQ(button->top, 60);
    EXPECT_EQ(button->halfSpacing, 20);
    EXPECT_EQ(button->fontId, 3);
    EXPECT_EQ(button->hoverColour, 200);
    EXPECT_EQ(button->normalColour, 15);
    EXPECT_EQ(button->caption, "Caption");
    ASSERT_EQ(button->entries.size(), 2u);
    EXPECT_EQ(button->entries[0].label, "Play");
    EXPECT_EQ(button->entries[0].command, "qm3");
    EXPECT_EQ(button->entries[0].failure, "PROGRAM did not start.");
    EXPECT_TRUE(button->entries[0].endsTour);
    EXPECT_EQ(button->entries[1].command, "");
    // The strings were taken over.
    EXPECT_EQ(record->GetString(record->GetItems()[0].offset), nullptr);
}

TEST_F(ButtonRecordTest, TheItemsAreThoseTheCompiledListHolds)
{
    const std::string header = R"("T" "W" "C" "B" 0 0 20 4 1 2 "Cap" "x" )";
    struct Case {
        std::string text;
        size_t entries;
    };
    // Twelve header values plus seven per item: 12, 19 and 26 values give 0, 1 and 2 entries, and
    // an empty list still reads.
    const Case cases[] = {
        {header, 0},
        {header + R"("A" 0 "qm3" 0 "" 0 0)", 1},
        {header + R"("A" 0 "qm3" 0 "" 0 0 "B" 0 "*MENU 2" 0 "" 0 0)", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto record = Compile(kFormat, c.text);
        const std::optional<tour::ButtonRecord> button = tour::ReadButtonRecord(*record);
        ASSERT_TRUE(button);
        EXPECT_EQ(button->entries.size(), c.entries);
    }
}

TEST_F(ButtonRecordTest, ValuesAfterTheLastWholeItemAreRefusedNamingTheCutItem)
{
    // The compile keeps what the text gives: a string item takes a lone number or word as its
    // text, and the list's count grows by one for the cut element all the same.
    const std::string header = R"("T" "W" "C" "B" 0 0 20 4 1 2 "Cap" "x" )";
    // Two whole items, 26 values in all; each case below adds or cuts values after these.
    const std::string items = header + R"("A" 0 "qm3" 0 "" 0 0 "Exit" 0 "" 0 "" 1 0 )";
    // Items are counted from 1, and the last whole item is named by its label; the cut item's
    // count of values follows.
    const std::string cutAfterExit = "item 3 is cut short after item 2 (\"Exit\"): its text ends after ";
    // In the first case the second item has six of its seven values, so item 2 is the cut one and
    // item 1 ("A") is the last whole one. A cut first item has no whole item before it, so its
    // fault leaves out the "after" clause.
    const struct {
        const char* what;
        std::string text;
        std::string fault;
    } cases[] = {
        {"the last item one value short", header + R"("A" 0 "qm3" 0 "" 0 0 "Exit" 0 "" 0 "" 1)",
         "item 2 is cut short after item 1 (\"A\"): its text ends after 6 of an item's 7 values"},
        {"a part item after the last", items + R"("Extra" 0 "*MENU 2" 0 "")",
         cutAfterExit + "5 of an item's 7 values"},
        {"a lone string", items + R"("Extra")", cutAfterExit + "1 of an item's 7 values"},
        {"a lone number", items + "5", cutAfterExit + "1 of an item's 7 values"},
        {"endlist", items + "endlist", cutAfterExit + "1 of an item's 7 values"},
        {"a first item cut short", header + R"("A" 0 "qm3")",
         "item 1 is cut short: its text ends after 3 of an item's 7 values"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto record = Compile(kFormat, c.text);
        std::string fault;
        // The fault string starts empty on each pass, and the call fills it when it refuses the
        // record.
        EXPECT_FALSE(tour::ReadButtonRecord(*record, &fault));
        EXPECT_EQ(fault, c.fault);
    }
    // A number that follows the last value reads as part of its expression: the record is whole.
    auto record = Compile(kFormat, items + "-5");
    const std::optional<tour::ButtonRecord> button = tour::ReadButtonRecord(*record);
    ASSERT_TRUE(button);
    // The trailing number adds no value of its own, so both items stay whole.
    EXPECT_EQ(button->entries.size(), 2u);
}

TEST_F(ButtonRecordTest, TheSampleMenuReadsAndEveryCommandParses)
{
    // The format and the text both come from the sample menu in the source tree.
    const std::filesystem::path data = qmtest::SourceDir() / "data" / "launcher";
    auto record = Compile(qmtest::ReadWholeFile(data / "Tourdata.Cus" / "BTN" / "000000.BTN"),
                          qmtest::ReadWholeFile(data / "Tourdata.Cus" / "BTN" / "001000.BTN"));
    const std::optional<tour::ButtonRecord> button = tour::ReadButtonRecord(*record);
    ASSERT_TRUE(button);
    using tour::LaunchKind;
    // Each entry's command, in order, with the kind ParseLaunchCommand gives it; the last entry's
    // empty command gives LaunchKind::None.
    const std::pair<const char*, LaunchKind> want[] = {
        {"qm3.EXE", LaunchKind::Program}, // "qm3" alone is under 4 bytes: no command
        {"xdg-open TourData\\ReadMe.txt", LaunchKind::Program},
        {"*HTTP TourData\\Site.url", LaunchKind::Link},
        {"*MENU 1002", LaunchKind::Menu},
        {"*APPL[Quillmark Trails][1.0] trails", LaunchKind::Installed},
        {"", LaunchKind::None},
    };
    ASSERT_EQ(button->entries.size(), std::size(want));
    for (size_t i = 0; i < std::size(want); ++i) {
        EXPECT_EQ(button->entries[i].command, want[i].first);
        EXPECT_EQ(tour::ParseLaunchCommand(button->entries[i].command).kind, want[i].second) << i;
    }
    EXPECT_TRUE(button->entries.front().endsTour);
    EXPECT_TRUE(button->entries.back().endsTour);
    // ReadShortcutUrl takes the address out of the shortcut file's text.
    EXPECT_EQ(tour::ReadShortcutUrl(qmtest::ReadWholeFile(data / "Site.url")), "https://quillmark.example/");
}

// Item i's top is top + 2 * halfSpacing * i, and its bottom adds the given height; its right edge
// is 350 past its left. For item 1: 60 + 2 * 20 * 1 = 100, and 100 + 30 = 130.
TEST(ItemPlace, ItemsLieTwiceTheHalfSpacingApart)
{
    tour::ButtonRecord record;
    record.left = 40;
    record.top = 60;
    record.halfSpacing = 20;
    const tour::ItemPlace first = tour::PlaceItem(record, 0, 30);
    const tour::ItemPlace second = tour::PlaceItem(record, 1, 30);
    EXPECT_EQ(first.left, 40);
    EXPECT_EQ(first.right, 390);
    EXPECT_EQ(first.top, 60);
    EXPECT_EQ(first.bottom, 90);
    EXPECT_EQ(second.top, 100); // 40 apart, overlapping nothing
    // With no height the item is 20 tall, which here equals halfSpacing, so this case does not
    // tell the two apart.
    EXPECT_EQ(tour::PlaceItem(record, 2, std::nullopt).bottom - tour::PlaceItem(record, 2, std::nullopt).top,
              20);
}

// On a 640 x 480 menu with items 30 tall, an item is wholly off when its right or bottom is 0 or
// less, or its left or top reaches 640 or 480. Edges at 1, as with -349, -29, still count as on
// the menu. Items in faults are counted from 1.
TEST(MenuFault, ARecordWithNoItemsOrAnItemWhollyOffTheMenuIsNamedAndOnePartlyOffIsNot)
{
    struct Case {
        int32_t left, top, halfSpacing;
        size_t items;
        std::string fault;
    };
    // The coordinates wrap as 32-bit values. Item 2 with a half spacing of 2^30 lands at 60 +
    // 2^31, which wraps to -2147483588. Likewise 2147483600 + 350 wraps to -2147483346 for the
    // right edge, and that item is still named as off.
    const Case cases[] = {
        {40, 60, 20, 3, ""},
        {290, 450, 0, 1, ""}, // the item's corner on the menu's
        // Partly off, drawn clipped: one pixel above the menu (a stored top of 4294967295),
        // past its right edge, past its foot, and all but the last pixel row above it.
        {40, -1, 20, 2, ""},
        {291, 0, 20, 1, ""},
        {40, 390, 20, 3, ""},
        {-349, -29, 0, 1, ""},
        {40, 60, 20, 0, "has no items"},
        {40, 480, 20, 1, "places item 1 (\"Item\") at 40, 480 - 390, 510, wholly off the 640 x 480 menu"},
        {640, 0, 20, 1, "places item 1 (\"Item\") at 640, 0 - 990, 30, wholly off the 640 x 480 menu"},
        {40, 400, 20, 3, "places item 3 (\"Item\") at 40, 480 - 390, 510, wholly off the 640 x 480 menu"},
        {40, -30, 20, 1, "places item 1 (\"Item\") at 40, -30 - 390, 0, wholly off the 640 x 480 menu"},
        {-350, 0, 20, 1, "places item 1 (\"Item\") at -350, 0 - 0, 30, wholly off the 640 x 480 menu"},
        {40, 60, 1 << 30, 2,
         "places item 2 (\"Item\") at 40, -2147483588 - 390, -2147483558, wholly off the 640 x 480 menu"},
        {2147483600, 0, 20, 1,
         "places item 1 (\"Item\") at 2147483600, 0 - -2147483346, 30, wholly off the 640 x 480 menu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.left) + ", " + std::to_string(c.top));
        tour::ButtonRecord record;
        record.left = c.left;
        record.top = c.top;
        record.halfSpacing = c.halfSpacing;
        // Every entry's label is "Item", the name the faults quote.
        record.entries.resize(c.items, tour::ButtonEntry{"Item", "", "", false});
        EXPECT_EQ(tour::MenuFault(record, 30, 640, 480), c.fault);
    }
}

TEST_F(ButtonRecordTest, ARecordThatDoesNotReadSaysWhichValue)
{
    const std::string header = R"("T" "W" "C" "B" 0 0 20 4 1 2 "Cap" "x" )";
    // Values are counted from 1 and named by their role. The other formats use the type names BT1
    // to BT8 because BTN already holds kFormat.
    const struct {
        const char* type;
        const char* format;
        std::string text;
        const char* fault;
    } cases[] = {
        // The engine compiles a record of comments alone as one empty string.
        {"BTN", kFormat, "// nothing but a comment\n",
         "it ends before value 2 (another launcher's window title)"},
        {"BTN", kFormat, R"("T" "W" "C" "B" 0 0 20)", "it ends before value 8 (the label font)"},
        {"BTN", kFormat, R"("T" "W" "C" "B" 0 0 20 4 1 2 "Cap")",
         "it ends before value 12 (the unused text)"},
        {"BT1", "string long", R"("T" 4)", "value 2 (another launcher's window title) is not a string"},
        {"BT2", "string string string string string", R"("T" "W" "C" "B" "0")",
         "value 5 (the items' left edge) is not a number"},
        {"BT3", "string string string string long long long long long long string string long", header + "5",
         "value 13 (the items) is not a list"},
        // Formats that end before the text: the compile keeps what it read, the menu would not.
        {"BT4",
         "string string string string long long long long long long string string list string long string "
         "long string byte byte",
         header + R"("A" 0 "qm3" 0 "" 0 0 "B" 0 "*MENU 2" 0 "" 0 0)",
         "its format ends after item 1 (\"A\"), with text left to read"},
        {"BT5", "string string string string long long long long long long string string",
         header + R"("A" 0 "qm3" 0 "" 0 0)", "its format ends before the items, with text left to read"},
        {"BT6", "string string string string long long long long", header,
         "its format ends before value 9 (the hover colour), with text left to read"},
        // Items of another shape: a value of another kind, a format that ends inside an item.
        {"BT7",
         "string string string string long long long long long long string string list string long string "
         "long long byte byte endlist",
         header + R"("A" 0 "qm3" 0 7 0 0)", "item 1's value 5 (its failure text) is not a string"},
        {"BT8",
         "string string string string long long long long long long string string list string long string",
         header + R"("A" 0 "qm3" 0 "" 0 0)",
         "its format ends inside item 1, after 3 of an item's 7 values, with text left to read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto record = Compile(c.format, c.text, c.type);
        std::string fault;
        EXPECT_FALSE(tour::ReadButtonRecord(*record, &fault));
        EXPECT_EQ(fault, c.fault);
    }
}

} // namespace
