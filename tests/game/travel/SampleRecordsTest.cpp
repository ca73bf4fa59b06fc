// The route's sample records as the engine and the library tool compile them: every record of
// a type has its type's size, is a run of 16-bit words with no padding, and holds the values
// the game reads at the offsets its record layouts give.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "engine/framework/TplRec.h"
#include "engine/resources/TextRsrc.h"
#include "engine/resources/TplRecLoader.h"
#include "game/base/save/Diary.h"
#include "game/travel/RouteEvent.h"
#include "tests/game/travel/SampleData.h"
#include "tests/support/TestEnv.h"
#include "tests/support/ToolRun.h"
#include "tools/QmLib.h"

namespace {

namespace fs = std::filesystem;

fs::path DataFolder() { return qmtest::SourceDir() / "data" / "game" / "QM3Data"; }

// The events' titles (event type n is entry n), their choice texts (text n is entry n - 1), the
// items' singular names (item type t is entry t - 1) and the diary, which tells of text n with
// entry n + 176.
constexpr int32_t kEventTitles = 600050;
constexpr int32_t kChoiceTexts = 600040;
constexpr int32_t kItemNames = 600101;
constexpr int32_t kDiaryLines = 8900;
constexpr int32_t kDiaryChoiceBase = 176;

// The record's words by byte offset; the test fails when the items are not back-to-back
// 16-bit words filling `size` bytes.
std::map<int, int> Words(const std::string& type, int id, int size)
{
    const qmtest::ToolRun r =
        qmtest::RunTool(RunQmLib, {"record", DataFolder().string(), type, std::to_string(id)});
    EXPECT_EQ(r.status, 0) << r.err;
    std::map<int, int> words;
    std::istringstream lines(r.out);
    std::string first;
    int expected = 0;
    while (lines >> first) {
        if (first == "size") {
            int total = 0;
            lines >> total;
            EXPECT_EQ(total, size);
            break;
        }
        int width = 0, value = 0;
        lines >> width >> value;
        EXPECT_EQ(std::stoi(first), expected) << type << " " << id;
        EXPECT_EQ(width, 2);
        words[expected] = value;
        expected += 2;
    }
    EXPECT_EQ(expected, size) << type << " " << id;
    return words;
}

// Every record of the route's types as the engine compiles it (the code qmlib record runs).
TEST(SampleRecords, EveryRouteRecordHasItsTypesLayout)
{
    traveltest::OpenSampleData();
    const std::pair<const char*, int32_t> types[] = {{"NOD", 206}, {"RVR", 78}, {"WTH", 120}, {"EVT", 288}};
    for (const auto& [type, size] : types) {
        int records = 0;
        for (const fs::directory_entry& file : fs::directory_iterator(DataFolder() / type)) {
            const int id = std::stoi(file.path().stem().string());
            // Resource 0 is the format; the events share one layout, which one of them shows
            // (their values are read below).
            if (id == 0 || (std::string(type) == "EVT" && id != 1))
                continue;
            SCOPED_TRACE(testing::Message() << type << " " << id);
            const std::unique_ptr<CTextRsrc> record = CTextRsrc::Create(type, id, 0xFFFFFFFF, true);
            ASSERT_NE(record, nullptr);
            EXPECT_EQ(record->GetSize(), size);
            int32_t expected = 0;
            for (const CTextRsrc::Item& item : record->GetItems()) {
                EXPECT_EQ(item.offset, expected);
                EXPECT_EQ(CTextRsrc::GetItemSize(item), 2);
                expected += 2;
            }
            EXPECT_EQ(expected, size);
            ++records;
        }
        EXPECT_GT(records, 0) << type;
    }
    // Every event's first choice has a text that resolves and needs no item (Enter answers
    // every dialog); every picture is a picture of the data, and plain rain has no dialog but
    // the rain clip.
    for (int16_t type = 1; type <= 115; ++type) {
        SCOPED_TRACE(testing::Message() << "EVT " << type);
        const CRouteEvent event(type);
        ASSERT_TRUE(event.HasRecord());
        EXPECT_GT(event.GetTextNumber(0), 0);
        EXPECT_NE(event.GetTextNumber(0), 4);
        EXPECT_EQ(event.GetRequiredItem(0), 0);
        if (event.GetDisplayKind() != CRouteEvent::kNoDialog) {
            const std::string picture = std::to_string(1000000 + event.GetPicture(0)).substr(1) + ".CBM";
            EXPECT_TRUE(fs::exists(DataFolder() / "CBM" / picture));
        }
    }
    // Every choice an event offers resolves it (text 4 would leave it unresolved: a spare part
    // fitted that way was never used) and has its text and the diary's line of it, within the
    // entries the diary posts (none past 276: a choice of a higher text leaves no line).
    // The two lists run side by side and hold nothing past those entries.
    const std::unique_ptr<CTplRec> texts = CreateTplRec(kChoiceTexts, 0xFFFFFFFFu, false);
    const std::unique_ptr<CTplRec> diary = CreateTplRec(kDiaryLines, 0xFFFFFFFFu, false);
    ASSERT_TRUE(texts && diary);
    EXPECT_EQ(diary->GetEntryCount(), CDiary::kEntryCount);
    EXPECT_EQ(texts->GetEntryCount() + kDiaryChoiceBase + 1, CDiary::kEntryCount);
    for (int16_t type = 1; type <= 115; ++type) {
        const CRouteEvent event(type);
        for (int i = 0; i < CRouteEvent::kChoiceCount; ++i) {
            const int16_t text = event.GetTextNumber(i);
            if (text == 0)
                continue;
            SCOPED_TRACE(testing::Message() << "EVT " << type << " choice " << i);
            EXPECT_NE(text, 4);
            EXPECT_LE(text, texts->GetEntryCount());
            const int32_t line = text + kDiaryChoiceBase;
            EXPECT_LT(line, CDiary::kEntryCount)
                << "text " << text << ": its diary entry " << line << " is past the last the diary posts";
            if (line < diary->GetEntryCount()) {
                EXPECT_NE(diary->GetEntryText(line), "") << "text " << text << ": diary entry " << line;
            }
        }
    }
    const CRouteEvent rain(115);
    EXPECT_EQ(rain.GetDisplayKind(), CRouteEvent::kNoDialog);
    EXPECT_TRUE(fs::exists(DataFolder() / "SMK" / "011500.SMK"));
    EXPECT_EQ(rain.GetDelay(-1), 0) << "no lost hours without a step";
    EXPECT_NE(rain.GetTextNumber(-1), 4) << "resolved without a step";
}

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// A choice that needs an item is enabled only while the party holds one, so the words the
// dialog shows with it (the event's title and the choice's text) must speak of that item: the
// last word of its name ("medicine" for 126, "wheel" for the wagon wheel, 189).
TEST(SampleRecords, AChoiceThatNeedsAnItemSpeaksOfThatItem)
{
    traveltest::OpenSampleData();
    const std::unique_ptr<CTplRec> titles = CreateTplRec(kEventTitles, 0xFFFFFFFFu, false);
    const std::unique_ptr<CTplRec> texts = CreateTplRec(kChoiceTexts, 0xFFFFFFFFu, false);
    const std::unique_ptr<CTplRec> names = CreateTplRec(kItemNames, 0xFFFFFFFFu, false);
    ASSERT_TRUE(titles && texts && names);
    int choices = 0;
    for (int16_t type = 1; type <= 115; ++type) {
        const CRouteEvent event(type);
        for (int i = 0; i < CRouteEvent::kChoiceCount; ++i) {
            const int16_t item = event.GetRequiredItem(i);
            if (item == 0 || event.GetTextNumber(i) == 0)
                continue;
            const std::string name = names->GetEntryText(item - 1);
            const std::string word = Lower(name.substr(name.find_last_of(' ') + 1));
            const std::string words =
                titles->GetEntryText(type) + " " + texts->GetEntryText(event.GetTextNumber(i) - 1);
            EXPECT_FALSE(word.empty())
                << "EVT " << type << " choice " << i << ": item " << item << " has no name";
            EXPECT_NE(Lower(words).find(word), std::string::npos)
                << "EVT " << type << " choice " << i << " needs item " << item << " (" << name
                << ") but says \"" << words << "\"";
            ++choices;
        }
    }
    EXPECT_GT(choices, 0);
}

TEST(SampleRecords, TheRiverNodeAndItsCrossingHoldTheirValuesWhereTheGameReadsThem)
{
    const std::map<int, int> river = Words("NOD", 6, 206);
    const std::pair<int, int> node[] = {{2, 8},   {6, 2},  {8, 6},   {10, 2},  {16, 23},   {18, 24}, {58, 7},
                                        {64, 11}, {66, 0}, {194, 3}, {198, 0}, {202, 104}, {204, 0}};
    for (const auto& [offset, value] : node)
        EXPECT_EQ(river.at(offset), value) << "offset " << offset;
    const std::map<int, int> crossing = Words("RVR", 6, 78);
    const std::pair<int, int> rvr[] = {{0, 2}, {4, 200}, {8, 30}, {10, 25}, {12, 24}, {62, 500}};
    for (const auto& [offset, value] : rvr)
        EXPECT_EQ(crossing.at(offset), value) << "offset " << offset;
    const std::map<int, int> climate = Words("WTH", 10, 120);
    EXPECT_EQ(climate.at(3 * 10 + 0), 82) << "April's high bound";
    EXPECT_EQ(climate.at(3 * 10 + 8), 120) << "April's normal precipitation";
}

} // namespace
