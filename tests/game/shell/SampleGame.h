#pragma once
// The game as a player installs it, for the tests that start the whole game on the sample
// data: the libraries (and the discs asked for) the build packs linked into the test's folder,
// which becomes the program folder, with the engine's hooks and window classes installed.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>

#include "engine/framework/Rect.h"
#include "tests/game/base/FakeSound.h"

class CMsgBox;
class CQM3Appl;
class CTravel;

namespace shelltest {

// Puts the sample game's libraries as the build packs them into the test's folder as
// QM3Data.qmd and QM3Lang.lng, and each disc named ("Disc1", "Disc2") into its disc folder
// QM3DISC with disc 1's marker beside the libraries. Answers the folder. The files are hard
// links to one copy made per test process: change them only by removing them or writing new
// ones (qmtest::ReplaceFile), never by writing into them.
std::filesystem::path CopySampleGame(std::initializer_list<const char*> discs);
// Adds disc `disc` (1 or 2) to a folder CopySampleGame made: its library as QM3DISC/DiscN.qmd and
// its marker QM3DISCN.MRK beside the libraries, hard links as above.
void AddSampleDisc(const std::filesystem::path& folder, int disc);
// Puts library `library` ("QM3Data", "QM3Lang", "Disc1", "Disc2") of such a folder in its folder
// form, a file per resource (data/game's, hard links as above), in place of its packed file, and
// answers where it is (QM3Data.qmd, QM3DISC/Disc1.qmd): for a test that replaces or removes a
// resource, before the game opens the library.
std::filesystem::path UnpackSampleLibrary(const std::filesystem::path& folder, const std::string& library);
// Packs library `library` of such a folder, put in its folder form by UnpackSampleLibrary and
// changed, back into its file, as the build packs it: for a test that plays changed data from a
// packed library.
void PackSampleLibrary(const std::filesystem::path& folder, const std::string& library);
// Makes the folder the program folder (drive C: the test's folder) and installs the engine's
// hooks and window classes, as the program does before it makes its application.
void UseSampleGame(const std::filesystem::path& folder);

// The running game saved through its document as a journey on the trail is, on disc 2, under
// the name `name`; the file's bytes (the file itself is removed).
std::string SavedRunningGame(const char* name);

// The game window's top `rows` rows, drawn now, against the golden picture
// tests/game/shell/golden/NAME; with QM_UPDATE_GOLDEN=1 in the environment the picture made
// becomes the golden one.
void ExpectGameWindowGolden(const char* name, int rows);
// The same for an area of the game window.
void ExpectGameWindowAreaGolden(const char* name, const CRect& area);

// A fixture with the game started on a copy of the sample data, past its start (the opening
// screen current), its sounds fakes that note into `sounds`.
class SampleGameScreen : public ::testing::Test {
protected:
    SampleGameScreen();
    ~SampleGameScreen() override;
    void SetUp() override;
    // Closes the game (and its open document) and puts the game's sounds back.
    void TearDown() override;
    // Changes to the copied data before the game starts.
    virtual void PrepareData(const std::filesystem::path&) {}
    // The started game's travel module (null before SetUp).
    static CTravel* Travel();
    // Hides the opening screen (the video module in slot 0), so that the screens a test shows
    // and its golden pictures stand alone over the game window.
    static void HideOpeningScreen();
    // Where a test of one of the game's screens starts: the random numbers seeded, SetUp, the
    // travel module made (a fatal failure if not) and the opening screen hidden.
    void SetUpWithOpeningHidden(uint32_t seed);

    std::filesystem::path folder;
    Log sounds;
    std::unique_ptr<CMsgBox> box;
    std::unique_ptr<CQM3Appl> appl;
};

} // namespace shelltest
