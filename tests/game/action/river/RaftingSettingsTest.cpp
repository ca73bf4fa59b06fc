// The rafting module's settings (string list 7000), read when the module is made: an entry that
// is missing, is not a number or names a list the data lacks ends the program with a report
// that names the settings and the entry at fault, instead of the id the bad entry produced.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/action/river/RaftingModule.h"
#include "tests/engine/resources/DefinitionText.h"

namespace rafting_settings_test {

namespace {

struct Case {
    int16_t entry;
    // The entry's text; the settings end before it when it is empty.
    std::string text;
    // The report's message; empty for none.
    std::string report;
};

void PrintTo(const Case& c, std::ostream* out) { *out << "entry " << c.entry << " \"" << c.text << "\""; }

class RaftingSettingsTest : public ::testing::TestWithParam<Case> {};

} // namespace

TEST_P(RaftingSettingsTest, ABadEntryIsReportedByTheSettingsAndTheEntry)
{
    // Entries 0-12: the lists (0-3, 9, 11) all name list 7001, the other entries are 0.
    std::vector<std::string> entries(13, "0");
    for (const size_t list : {0, 1, 2, 3, 9, 11})
        entries[list] = "7001";
    const Case& c = GetParam();
    entries.resize(c.text.empty() ? static_cast<size_t>(c.entry) : entries.size());
    if (!c.text.empty())
        entries[static_cast<size_t>(c.entry)] = c.text;
    std::string settings;
    for (const std::string& entry : entries)
        settings += "\"" + entry + "\"\n";
    deftext::InstallEngineStrings();
    deftext::AddFolderLibrary(
        {{"STR", CRaftingModule::kSettingsRecord, settings}, {"STR", 7001, "\"Crash! \"\n"}});
    const std::string report =
        deftext::FatalReport([] { CRaftingModule module(CRect(0, 0, 400, 640), nullptr); });
    if (c.report.empty())
        EXPECT_EQ(report, "(no report)");
    else
        EXPECT_EQ(report.substr(0, report.find('\r')), "Fatal Error: " + c.report);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, RaftingSettingsTest,
    ::testing::Values(
        Case{9, "7001", ""},
        Case{9, "0", "The rafting settings STR 7000: entry 9 names STR 0, which is not in the data."},
        Case{9, "-1", "The rafting settings STR 7000: entry 9 names STR -1, which is not in the data."},
        Case{11, "courses", "The rafting settings STR 7000: entry 11 is not a number."},
        Case{1, "7010", "The rafting settings STR 7000: entry 1 names STR 7010, which is not in the data."},
        Case{12, "", "The rafting settings STR 7000: entry 12 is missing."},
        Case{4, "picture", "The rafting settings STR 7000: entry 4 is not a number."}));

} // namespace rafting_settings_test
