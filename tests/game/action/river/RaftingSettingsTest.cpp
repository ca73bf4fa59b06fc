// The rafting module's settings (string list 7000), checked and read when the module is made,
// without a fatal report: an entry the run needs that is missing, is not a number or names a
// list the data lacks, and the record missing or blank, make settings that will not do, told by
// the settings, the entry and what it names (the module refuses the river at its first step,
// tests/game/shell/RaftingModuleTest.cpp). The pieces the module runs without (the code words,
// the background, the overlay sprite, the collision value) may be left out: they read -1.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/resources/RecReader.h"
#include "game/action/river/RaftingModule.h"
#include "tests/engine/resources/DefinitionText.h"

namespace rafting_settings_test {

namespace {

struct Case {
    int16_t entry;
    // The entry's text; the settings end before it when it is empty.
    std::string text;
    // Why the settings will not do; empty when they will.
    std::string refusal;
    // When they will: what the entry reads.
    int32_t read = 0;
};

void PrintTo(const Case& c, std::ostream* out) { *out << "entry " << c.entry << " \"" << c.text << "\""; }

class RaftingSettingsTest : public ::testing::TestWithParam<Case> {};

// Makes the module over the data as written; no fatal report may come.
void ExpectModuleMadeWithoutAReport()
{
    EXPECT_EQ(deftext::FatalReport([] { CRaftingModule module(CRect(0, 0, 400, 640), nullptr); }),
              "(no report)");
}

} // namespace

TEST_P(RaftingSettingsTest, AnEntryTheRunNeedsIsRefusedByNameAndAPieceItRunsWithoutMayBeLeftOut)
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
    ExpectModuleMadeWithoutAReport();
    EXPECT_EQ(CRaftingModule::UnusableSettings(), c.refusal);
    if (!c.refusal.empty())
        return;
    const CRaftingModule::Settings read =
        CRaftingModule::ReadSettings(CRecReader(CRaftingModule::kSettingsRecord));
    const std::pair<int16_t, int32_t> values[] = {
        {0, read.codeWords},  {1, read.mapIds},     {2, read.heightIds},
        {3, read.sceneryIds}, {4, read.background}, {9, read.texts},
        {10, read.overlay},   {11, read.courses},   {12, read.collisionValue},
    };
    for (const auto& [entry, value] : values) {
        if (entry == c.entry) {
            EXPECT_EQ(value, c.read);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Entries, RaftingSettingsTest,
    ::testing::Values(
        Case{9, "0", "the rafting settings STR 7000 name the hit texts STR 0 (entry 9), which is missing"},
        Case{9, "-1", "the rafting settings STR 7000 name the hit texts STR -1 (entry 9), which is missing"},
        Case{11, "courses",
             "the rafting settings STR 7000 name the courses \"courses\" (entry 11), which is no number"},
        Case{
            1, "7010",
            "the rafting settings STR 7000 name the map pictures' list STR 7010 (entry 1), which is missing"},
        Case{10, "", "the rafting settings STR 7000 end before the courses (entry 11)"},
        // The pieces the module runs without: left out, or naming what the data lacks.
        Case{9, "7001", "", 7001}, Case{0, "words", "", -1}, Case{0, "7099", "", 7099},
        Case{4, "picture", "", -1}, Case{4, "7099", "", 7099}, Case{10, "sprite", "", -1},
        Case{12, "", "", -1}, Case{12, "value", "", -1}));

TEST(RaftingSettings, ARecordTheDataLacksOrOfOnlyACommentIsRefused)
{
    deftext::InstallEngineStrings();
    deftext::AddFolderLibrary({{"STR", 7001, "\"Crash! \"\n"}});
    ExpectModuleMadeWithoutAReport();
    EXPECT_EQ(CRaftingModule::UnusableSettings(), "the rafting settings STR 7000 are missing");
    deftext::AddFolderLibrary({{"STR", CRaftingModule::kSettingsRecord, "// The settings, none yet.\n"}},
                              "Blank");
    ExpectModuleMadeWithoutAReport();
    EXPECT_EQ(CRaftingModule::UnusableSettings(), "the rafting settings STR 7000 are empty");
}

} // namespace rafting_settings_test
