// The landmark scene's template (kind 0x3a) read from definition text through the real parser:
// its command lists and music, and the screen each person leads to, chosen while it is read
// from the party's morale, the person's place in the party and the disc of the saved game.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/landmarks/TLmSceneFrm.h"
#include "game/travel/Party.h"
#include "game/travel/Travel.h"
#include "tests/engine/resources/DefinitionText.h"
#include "tests/game/landmarks/LandmarkWorld.h"

namespace scene_template_test {

namespace {

// A scene template (ID 700, backdrop 4000) with the start marker and the commands.
std::string SceneText(const std::string& commands, int marker = 100)
{
    return "700, 0, 0x9, 0, 0, 0, 0, 0, 0, 0, 0, 4000, -1, " + std::to_string(marker) + ", " + commands +
           "\n";
}

std::unique_ptr<CTLmSceneFrm> Read(const std::string& commands, int marker = 100)
{
    return deftext::ReadTemplateText<CTLmSceneFrm>(SceneText(commands, marker), &CTLmSceneFrm::Read,
                                                   CTLmSceneFrm::kTemplateKind);
}

std::vector<int32_t> CommandLists(const CTLmSceneFrm& t)
{
    std::vector<int32_t> lists;
    for (int16_t i = 0; i < t.GetCommandCount(); ++i)
        lists.push_back(t.GetCommandList(i));
    return lists;
}

class SceneTemplate : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Two travellers of the trip's person table, one of them a companion, and one person
        // the table does not hold.
        const auto& persons = world.Travel().GetPersons();
        listed = persons[0].id;
        companion = persons[1].id;
        for (int16_t id = 1; id <= 20 && absent == 0; ++id)
            if (!world.Travel().IsPersonListed(id))
                absent = id;
        ASSERT_NE(companion, 0);
        ASSERT_NE(absent, 0);
        world.Party().CreateMember(1, companion);
        world.Party().SetMemberCount(2);
    }
    std::string Person(int16_t id, const std::string& values) const
    {
        return "14, " + std::to_string(id) + ", " + values;
    }

    lmtest::LandmarkWorld world;
    int16_t listed = 0, companion = 0, absent = 0;
};

TEST_F(SceneTemplate, ItsCommandsGiveTheListsInOrderAndTheMusic)
{
    const auto t = Read("5, 70002, 6, 531, 7, 5, 70003, 101, 5, 70004");
    EXPECT_EQ(t->GetImageId(), 4000);
    EXPECT_EQ(t->GetImageMask(), 0xFFFFFFFFu);
    EXPECT_EQ(CommandLists(*t), (std::vector<int32_t>{70002, 70003})) << "code 7 skipped, nothing after 101";
    EXPECT_EQ(t->GetMusicId(), 531);
    EXPECT_EQ(t->GetCommandList(2), -1);
    EXPECT_EQ(t->GetCommandList(-1), -1);

    // Without the start marker nothing more is read; a text ending before 101 ends the commands.
    EXPECT_EQ(Read("5, 70002, 101", 99)->GetCommandCount(), 0);
    EXPECT_EQ(CommandLists(*Read("5, 70002, 6")), (std::vector<int32_t>{70002}));
}

TEST_F(SceneTemplate, MoreThanAHundredListsAreRefused)
{
    std::string commands;
    for (int i = 0; i < 102; ++i)
        commands += "5, " + std::to_string(80000 + i) + ", ";
    const auto t = Read(commands + "101");
    EXPECT_EQ(t->GetCommandCount(), 100);
    EXPECT_EQ(t->GetCommandList(99), 80099);
}

TEST_F(SceneTemplate, APersonLeadsToTheScreenItsMoraleAndPlaceInThePartyChoose)
{
    struct Case {
        const char* what;
        int16_t morale;
        bool member;
        std::string values;
        std::vector<qmtest::CheckedDraws::Draw> draws;
        int32_t screen;
    } cases[] = {
        {"low morale, a companion: a", 20, true, "15831, 15832, 15833", {}, 15831},
        {"morale 35: b or c, b drawn", 35, true, "15831, 15832, 15833", {{1, 2, 1}}, 15832},
        {"morale 35: b or c, c drawn", 35, true, "15831, 15832, 15833", {{1, 2, 2}}, 15833},
        {"low morale, not a companion", 20, false, "15831, 15832, 15833", {{1, 2, 1}}, 15832},
        {"low morale, a = 0", 20, true, "0, 15832, 0", {}, 15832},
        {"c alone", 50, true, "15831, 0, 15833", {}, 15833},
        {"neither b nor c", 50, true, "15831, 0, 0", {}, CTLmSceneFrm::kDefaultPersonScreen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world.SetMorale(c.morale);
        const int16_t person = c.member ? companion : listed;
        world.Draws(c.draws);
        const auto t = Read(Person(person, c.values) + ", 6, 531, 101");
        EXPECT_EQ(world.DrawsLeft(), 0u);
        EXPECT_EQ(t->GetPersonScreen(static_cast<int16_t>(person - 1)), c.screen);
        EXPECT_EQ(t->GetMusicId(), 531) << "the commands go on after the person";
    }
}

TEST_F(SceneTemplate, OnDiscThreeTheSecondTripleReplacesTheFirst)
{
    world.SetMorale(50);
    const std::string commands = Person(listed, "0, 15832, 0, 6, 99, 0, 101");
    world.Document().SetDisc(3);
    const auto third = Read(commands);
    EXPECT_EQ(third->GetPersonScreen(static_cast<int16_t>(listed - 1)), 99);
    EXPECT_EQ(third->GetMusicId(), 0);

    // On another disc the second triple is read as commands: 0 skipped, 6 the music.
    world.Document().SetDisc(1);
    const auto first = Read(commands);
    EXPECT_EQ(first->GetPersonScreen(static_cast<int16_t>(listed - 1)), 15832);
    EXPECT_EQ(first->GetMusicId(), 99);
}

TEST_F(SceneTemplate, AnUnlistedPersonsValuesAreReadAsCommandsAndPersonsOutOfRangeAreNotKept)
{
    world.SetMorale(50);
    const auto t = Read(Person(absent, "5, 70002, 0") + ", " + Person(0, "1, 2, 3") + ", " +
                        Person(21, "4, 7, 8") + ", 101");
    EXPECT_EQ(t->GetPersonScreen(static_cast<int16_t>(absent - 1)), CTLmSceneFrm::kDefaultPersonScreen);
    EXPECT_EQ(CommandLists(*t), (std::vector<int32_t>{70002}));
    for (int16_t i = 0; i < CTLmSceneFrm::kPersonCount; ++i) {
        if (i != absent - 1) {
            EXPECT_EQ(t->GetPersonScreen(i), 0) << i;
        }
    }
    EXPECT_EQ(t->GetPersonScreen(20), 0);
}

} // namespace

} // namespace scene_template_test
