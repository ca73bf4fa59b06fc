#pragma once
// Golden files: what a test made against the file committed beside the test. With
// QM_UPDATE_GOLDEN=1 in the environment what the test made replaces the golden file first
// (look at every picture so remade before committing it).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tools/PngImage.h"

namespace qmtest {

// True when QM_UPDATE_GOLDEN=1: the goldens are written from what the tests make.
bool UpdatingGoldens();

// What a picture is compared by: its indices and their colours, or its indices alone (the game
// window's pictures, which hold what the game drew whatever the desktop's palette around it).
enum class GoldenColours { Compared, Ignored };

// The picture made against its golden 8-bit PNG. When they differ, the failure says how many
// pixels differ and the box that holds them, and the picture made is kept (in qm-made/ of the
// system's temporary folder, by the golden's path) so that it can be looked at after the test's
// own folder is gone.
::testing::AssertionResult MatchesGoldenPicture(const IndexedImage& made, const std::filesystem::path& golden,
                                                GoldenColours colours = GoldenColours::Compared);
// The same for a PNG file a test or a program wrote.
::testing::AssertionResult MatchesGoldenPicture(const std::filesystem::path& made,
                                                const std::filesystem::path& golden,
                                                GoldenColours colours = GoldenColours::Compared);
void ExpectGoldenPicture(const std::filesystem::path& made, const std::filesystem::path& golden,
                         GoldenColours colours = GoldenColours::Compared);
// The PNG file made against a golden picture of another test, which this never writes, not
// even with QM_UPDATE_GOLDEN=1: for a screen that must look exactly as one that test checks.
// A picture that differs is kept beside where that golden's would be, under its own name.
::testing::AssertionResult MatchesPicture(const std::filesystem::path& made,
                                          const std::filesystem::path& expected);

// The golden text (or bytes) `golden`; with QM_UPDATE_GOLDEN=1 `made` is written there first.
// Compare with EXPECT_EQ(made, GoldenText(golden, made)), so that a failure shows the lines
// that differ.
std::string GoldenText(const std::filesystem::path& golden, const std::string& made);

} // namespace qmtest
