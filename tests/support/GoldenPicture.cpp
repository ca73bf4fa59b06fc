/*
 * Compares pictures and text made by tests with golden files, and writes the goldens first when
 * QM_UPDATE_GOLDEN=1. The public matchers read the made picture when given a path and hand it to
 * CompareWithGolden, together with the golden and the place to keep a differing picture.
 * CompareWithGolden asks Differences for a description. When there is one, it writes the made
 * picture under qm-made/ in the temporary folder and returns a failure.
 */
#include "tests/support/GoldenPicture.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "tests/support/FolderContents.h"
#include "tests/support/TestEnv.h"

namespace fs = std::filesystem;

namespace qmtest {

namespace {

// Where the picture made for `golden` is kept when it differs: the golden's path below the
// source folder (or its name), under qm-made/ in the system's temporary folder.
fs::path KeptPicturePath(const fs::path& golden)
{
    fs::path relative = golden.lexically_relative(SourceDir());
    // A golden outside the source folder gives an empty path or one starting with "..", so only
    // its file name is kept: qm-made/NAME.
    if (relative.empty() || *relative.begin() == "..")
        relative = golden.filename();
    return fs::temp_directory_path() / "qm-made" / relative;
}

// What differs between two pictures, in words, each finding ending in "; "; empty when nothing
// does.
std::string Differences(const IndexedImage& made, const IndexedImage& want, GoldenColours colours)
{
    std::ostringstream out;
    if (made.width != want.width || made.height != want.height) {
        out << "the picture made is " << made.width << "x" << made.height << ", its golden " << want.width
            << "x" << want.height << "; ";
        // Different sizes end the comparison here, since the pixel indexing below needs equal
        // dimensions.
        return out.str();
    }
    int count = 0;
    // The box starts inverted so that the first differing pixel sets all four sides. For example,
    // differences at (3,5) and (7,2) give the box from (3,2) to (7,5).
    int left = made.width, top = made.height, right = -1, bottom = -1;
    std::ostringstream first;
    for (int y = 0; y < made.height; ++y) {
        for (int x = 0; x < made.width; ++x) {
            const size_t at =
                static_cast<size_t>(y) * static_cast<size_t>(made.width) + static_cast<size_t>(x);
            if (made.pixels[at] == want.pixels[at])
                continue;
            if (count++ == 0)
                first << "the first at (" << x << "," << y << "), index " << int{made.pixels[at]}
                      << " where the golden has " << int{want.pixels[at]};
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (count > 0)
        out << count << " of " << made.width * made.height << " pixels differ, in the box from (" << left
            << "," << top << ") to (" << right << "," << bottom << "), " << first.str() << "; ";
    if (colours == GoldenColours::Compared && made.palette != want.palette) {
        size_t entry = 0;
        // Finds the first differing entry, or the shorter palette's length when one palette starts
        // the other.
        while (entry < made.palette.size() && entry < want.palette.size() &&
               made.palette[entry] == want.palette[entry])
            ++entry;
        out << "the palettes differ (" << made.palette.size() << " and " << want.palette.size()
            << " colours), first at entry " << entry << "; ";
    }
    return out.str();
}

// `kept`: where a picture made that differs is kept.
::testing::AssertionResult CompareWithGolden(const IndexedImage& made, const fs::path& golden,
                                             GoldenColours colours, const fs::path& kept)
{
    std::string differences;
    try {
        differences = Differences(made, ReadIndexedPng(golden), colours);
    } catch (const std::exception& e) {
        // A golden that cannot be read, such as one not made yet, counts as a difference, so the
        // picture made is still kept.
        differences = e.what() + std::string("; ");
    }
    if (differences.empty())
        return ::testing::AssertionSuccess();
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    failure << golden.filename().string() << ": " << differences;
    // If the picture cannot be kept, that goes into the failure message instead of being thrown.
    try {
        fs::create_directories(kept.parent_path());
        WriteIndexedPng(kept, made.width, made.height, made.pixels, made.palette);
        failure << "the picture made is kept as " << kept.string();
    } catch (const std::exception& e) {
        failure << "the picture made could not be kept: " << e.what();
    }
    return failure;
}

} // namespace

bool UpdatingGoldens()
{
    const char* update = std::getenv("QM_UPDATE_GOLDEN");
    // Only a value whose first character is '1' turns updating on.
    return update && *update == '1';
}

::testing::AssertionResult MatchesGoldenPicture(const IndexedImage& made, const fs::path& golden,
                                                GoldenColours colours)
{
    if (UpdatingGoldens()) {
        fs::create_directories(golden.parent_path());
        // The golden is written before the comparison, so in update mode the comparison checks
        // that the file reads back as made.
        WriteIndexedPng(golden, made.width, made.height, made.pixels, made.palette);
    }
    return CompareWithGolden(made, golden, colours, KeptPicturePath(golden));
}

::testing::AssertionResult MatchesGoldenPicture(const fs::path& made, const fs::path& golden,
                                                GoldenColours colours)
{
    IndexedImage picture;
    try {
        picture = ReadIndexedPng(made);
    } catch (const std::exception& e) {
        return ::testing::AssertionFailure()
               << "no picture to compare with " << golden.string() << ": " << e.what();
    }
    if (UpdatingGoldens()) {
        // The file as it was written, so that a picture remade unchanged keeps its bytes.
        fs::create_directories(golden.parent_path());
        fs::copy_file(made, golden, fs::copy_options::overwrite_existing);
    }
    return CompareWithGolden(picture, golden, colours, KeptPicturePath(golden));
}

::testing::AssertionResult MatchesPicture(const fs::path& made, const fs::path& expected)
{
    IndexedImage picture;
    try {
        picture = ReadIndexedPng(made);
    } catch (const std::exception& e) {
        return ::testing::AssertionFailure()
               << "no picture to compare with " << expected.string() << ": " << e.what();
    }
    // Never writes the expected file; a differing picture is kept in the expected golden's kept
    // folder under the made file's name.
    return CompareWithGolden(picture, expected, GoldenColours::Compared,
                             KeptPicturePath(expected).parent_path() / made.filename());
}

void ExpectGoldenPicture(const fs::path& made, const fs::path& golden, GoldenColours colours)
{
    EXPECT_TRUE(MatchesGoldenPicture(made, golden, colours));
}

std::string GoldenText(const fs::path& golden, const std::string& made)
{
    if (UpdatingGoldens()) {
        fs::create_directories(golden.parent_path());
        // Reads back what was just written; outside update mode, a missing golden reads as empty
        // text.
        std::ofstream(golden, std::ios::binary) << made;
    }
    return FileText(golden);
}

} // namespace qmtest
