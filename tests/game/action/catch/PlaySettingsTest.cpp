// The river catch's settings (string list 9500): an entry that is missing, is not a number or
// names a list the data lacks ends the program with a report that names the settings and the
// entry at fault, instead of the id the bad entry produced.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/action/catch/PlaySettings.h"
#include "tests/engine/resources/DefinitionText.h"

namespace play_settings_test {

namespace {

struct Case {
    // The settings' entries 0-16 with entry 14 (the scene list) as given; none when empty.
    std::string sceneList;
    // The report's message; empty for none.
    std::string report;
};

void PrintTo(const Case& c, std::ostream* out) { *out << "entry 14 \"" << c.sceneList << "\""; }

class PlaySettingsTest : public ::testing::TestWithParam<Case> {};

} // namespace

TEST_P(PlaySettingsTest, ABadEntryIsReportedByTheSettingsAndTheEntry)
{
    std::string settings;
    for (int entry = 0; entry < 14; ++entry)
        settings += "0\n";
    if (!GetParam().sceneList.empty())
        settings += GetParam().sceneList + "\n";
    deftext::InstallEngineStrings();
    deftext::AddFolderLibrary({{"STR", 9500, settings}, {"STR", 310, "300\n"}});
    const std::string report = deftext::FatalReport([] { GetCatchListId(kSettingSceneList); });
    if (GetParam().report.empty())
        EXPECT_EQ(report, "(no report)");
    else
        EXPECT_EQ(report.substr(0, report.find('\r')), "Fatal Error: " + GetParam().report);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, PlaySettingsTest,
    ::testing::Values(
        Case{"310", ""},
        Case{"0", "The catch settings STR 9500: entry 14 names STR 0, which is not in the data."},
        Case{"-1", "The catch settings STR 9500: entry 14 names STR -1, which is not in the data."},
        Case{"scenes", "The catch settings STR 9500: entry 14 is not a number."},
        Case{"", "The catch settings STR 9500: entry 14 is missing."}));

} // namespace play_settings_test
