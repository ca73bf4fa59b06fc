/*
 * Checks that the qm3 command-line parser sets headless, seed and script from their options, keeps
 * other words as saved games in order, and throws UsageError on a missing, negative or overlarge
 * seed, a missing script or an unknown option.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/program/Qm3Program.h"

namespace {

TEST(Qm3CommandLine, OptionsAndSavedGames)
{
    // The first "-" is taken as the script's value; the second, standing alone, becomes a saved
    // game after trip1.qm3.
    const Qm3Options o = ParseQm3Options({"--headless", "trip1.qm3", "--seed", "42", "--script", "-", "-"});
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.script, "-");
    EXPECT_EQ(o.savedGames, (std::vector<std::string>{"trip1.qm3", "-"}));
    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
             {"--seed"}, {"--seed", "-1"}, {"--seed", "99999999999"}, {"--script"}, {"-x"}, {"--full"}})
        EXPECT_THROW(ParseQm3Options(bad), UsageError) << bad[0];
}

} // namespace
