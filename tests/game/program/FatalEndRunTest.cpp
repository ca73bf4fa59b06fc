// Games that end through an error end as failures (exit status 1), and cleanly. A game that
// ends through a fatal report while a sound fades: the test build's sanitizers watch what the
// exit destroys after the report (the sound slots' sounds leave the timer queue then). A copy
// of the built game beside its data without the pictures of node 2 (the route panel's picture
// is one the game needs) ends as the party sets out, the travel music fading in. A copy
// without its data or language library ends at start with the message that says so.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>

#include "tests/game/program/GameCopy.h"
#include "tests/support/ProgramRun.h"

namespace fs = std::filesystem;

namespace {

// The built game with its data, node 2's pictures ("CBM" 9520-9522) left out.
fs::path GameWithoutNodeTwoPictures()
{
    return qm3test::GameWithDataWithout("game", {"CBM/009520.CBM", "CBM/009521.CBM", "CBM/009522.CBM"});
}

TEST(FatalEndRun, AFatalReportWhileTheMusicFadesEndsTheGameCleanly)
{
    const fs::path game = GameWithoutNodeTwoPictures();
    // A new game, the party named and out of the start's scene onto the trail.
    const qmtest::ProgramRun run = qmtest::RunProgram(
        game, {"--headless", "--seed", "1", "--script",
               qmtest::WriteScript(
                   "tick 10\npress 421\ntick 2\npress 428\ntick 5\npress 10104\ntick 3\nkey Enter\ntick 5\n"
                   "key Enter\ntick 2\nkey Enter\ntick 5\ntick 40\n")
                   .string()});
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find("msgbox \"Fatal Error\" \"Fatal Error: A picture the game needs is missing"),
              std::string::npos)
        << run.out;
}

TEST(FatalEndRun, AGameWithoutItsDataOrLanguageLibraryEndsAtStartAsAFailure)
{
    struct Case {
        const char* name;
        std::initializer_list<const char*> files;
        const char* message;
    };
    const Case cases[] = {
        {"no-data", {"qm3", "QM3Lang.lng"}, "Cannot find the data file."},
        {"no-language", {"qm3", "QM3Data.qmd"}, "Cannot find the language file."},
    };
    for (const Case& c : cases) {
        const qmtest::ProgramRun run =
            qmtest::RunProgram(qm3test::GameWith(c.name, c.files),
                               {"--headless", "--script", qmtest::WriteScript("tick 10\n").string()});
        EXPECT_EQ(run.status, 1) << c.name << ": " << run.err;
        EXPECT_EQ(run.err, "") << c.name;
        EXPECT_EQ(run.out, std::string("msgbox \"Data File Error\" \"") + c.message + "\" ok\n") << c.name;
    }
}

} // namespace
