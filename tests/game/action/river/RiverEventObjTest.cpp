// The river modules' option flags, switched by the position of a typed code word in a list.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/framework/Str.h"
#include "game/action/river/RiverEventObj.h"
#include "tests/engine/resources/DefinitionText.h"

namespace {

constexpr int32_t kCodes = 7002;

// Entry 0 "Calm", 1..31 "codeN" (entry 3 is "#three", a comment), 32 "Wild", 33 "beyond".
std::string CodeWords()
{
    std::string text = "Calm\n";
    for (int i = 1; i < 32; ++i)
        text += (i == 3 ? std::string("#three") : "code" + std::to_string(i)) + "\n";
    return text + "Wild\nbeyond\n";
}

class RiverEventObjTest : public ::testing::Test {
protected:
    void SetUp() override { deftext::AddFolderLibrary({{"STR", kCodes, CodeWords()}}); }
    int32_t Enter(const char* word)
    {
        flags.SetEnteredText(word ? std::make_unique<CStr>(word) : nullptr);
        return flags.MatchCode(kCodes);
    }
    int32_t FlagsOn() const
    {
        int32_t on = 0;
        for (int32_t i = 0; i < CRiverEventObj::kFlagCount; ++i)
            on += flags.GetFlag(i) ? 1 : 0;
        return on;
    }

    CRiverEventObj flags{30};
};

} // namespace

TEST_F(RiverEventObjTest, ACodeWordSwitchesTheFlagsByItsPosition)
{
    EXPECT_EQ(flags.GetValue(), 30);
    EXPECT_EQ(FlagsOn(), 0);
    struct Case {
        const char* word;
        int32_t index, on;
        bool flag5;
    };
    const Case cases[] = {
        {nullptr, -1, 0, false},                               // cancelled: no word
        {"", -1, 0, false},                                    // nothing typed
        {"#three", -1, 0, false},                              // a comment entry never matches
        {"CODE5", 5, 1, true},                                 // the case of A-Z is ignored; flips flag 5
        {"code5", 5, 0, false},                                // and back
        {"wild", 32, 32, true},                                // every flag on
        {"code5", 5, 31, false},    {"beyond", 33, 31, false}, // past 32: no change
        {"nothing", -1, 31, false}, {"calm", 0, 0, false},     // every flag off
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word ? c.word : "(cancelled)");
        EXPECT_EQ(Enter(c.word), c.index);
        EXPECT_EQ(FlagsOn(), c.on);
        EXPECT_EQ(flags.GetFlag(5), c.flag5);
        EXPECT_EQ(flags.GetEnteredText(), nullptr) << "the word is used up";
    }
}

TEST_F(RiverEventObjTest, AMissingCodeListMatchesNothing)
{
    flags.SetEnteredText(std::make_unique<CStr>("Wild"));
    EXPECT_EQ(flags.MatchCode(kCodes + 1), -1);
    EXPECT_EQ(FlagsOn(), 0);
    EXPECT_FALSE(flags.GetFlag(-1));
    EXPECT_FALSE(flags.GetFlag(32));
}
