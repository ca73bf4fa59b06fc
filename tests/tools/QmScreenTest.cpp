// qmscreen renders the screens of the engine data exactly as the committed golden pictures
// show them. After a deliberate change of a screen, its data or the fonts, make the pictures
// again with
//   build/test/tools/qmscreen data/engine --tpl 1000 tests/tools/golden/demo-screen.png
//   build/test/tools/qmscreen data/engine --tpl 1001 tests/tools/golden/controls-screen.png
//   build/test/tools/qmscreen data/engine --tpl 1002 tests/tools/golden/elements-screen.png
//   build/test/tools/qmscreen data/engine --tpl 1003 tests/tools/golden/imagectl-screen.png
//   build/test/tools/qmscreen data/engine --tpl 1004 tests/tools/golden/native-controls-screen.png
//   build/test/tools/qmscreen data/engine --tpl 1005 tests/tools/golden/scroll-list-screen.png
#include <gtest/gtest.h>

#include "tests/support/FolderLibraryWriter.h"
#include "tests/support/TestEnv.h"
#include "tests/support/ToolRun.h"
#include "tools/PngImage.h"
#include "tools/QmLib.h"
#include "tools/QmScreen.h"

namespace fs = std::filesystem;

namespace {

// The engine data folder in the source tree, listed after a small folder library wherever a test
// needs the engine's resources behind its own.
const fs::path kEngineData = qmtest::SourceDir() / "data" / "engine";

// The engine data packed as the build packs it.
std::string PackedEngineData()
{
    // Packs the folder into one .qmd file with qmlib pack, so the render test reads the engine
    // data as a packed library rather than as a folder.
    const fs::path packed = qmtest::TempDir() / "engine.qmd";
    const qmtest::ToolRun r = qmtest::RunTool(RunQmLib, {"pack", kEngineData.string(), packed.string()});
    // ASSERT_EQ needs a function returning void, so a failed pack is only recorded here and the
    // path is still returned.
    EXPECT_EQ(r.status, 0) << r.err;
    return packed.string();
}

TEST(QmScreen, RendersTheEngineDataScreensAsTheirGoldenPictures)
{
    // One screen: the TPL id passed to --tpl, its golden PNG under tests/tools/golden, and the
    // size its screen must have.
    struct Case {
        const char* tpl;
        const char* golden;
        int width, height;
    };
    const std::string packed = PackedEngineData();
    for (const Case& c :
         {Case{"1000", "demo-screen.png", 320, 184}, Case{"1001", "controls-screen.png", 240, 160},
          Case{"1002", "elements-screen.png", 320, 200}, Case{"1003", "imagectl-screen.png", 240, 160},
          Case{"1004", "native-controls-screen.png", 320, 240},
          Case{"1005", "scroll-list-screen.png", 240, 160}}) {
        // Every case writes to the same screen.png, which the next render overwrites.
        const fs::path out = qmtest::TempDir() / "screen.png";
        const qmtest::ToolRun r = qmtest::RunTool(RunQmScreen, {packed, "--tpl", c.tpl, out.string()});
        ASSERT_EQ(r.status, 0) << r.err;
        const IndexedImage made = ReadIndexedPng(out);
        const IndexedImage golden =
            ReadIndexedPng(qmtest::SourceDir() / "tests" / "tools" / "golden" / c.golden);
        // Size and palette are checked apart and tagged with the TPL id, so a mismatch says which
        // part differs.
        EXPECT_EQ(made.width, c.width) << c.tpl;
        EXPECT_EQ(made.height, c.height) << c.tpl;
        EXPECT_EQ(made.palette, golden.palette) << c.tpl;
        // The pixels are compared only when both sizes match, and the failure message names the
        // TPL whose screen differs.
        EXPECT_TRUE(made.width == golden.width && made.height == golden.height &&
                    made.pixels == golden.pixels)
            << "the screen of TPL " << c.tpl << " differs from its golden picture";
    }
}

TEST(QmScreen, LibrariesAreSearchedInTheOrderGiven)
{
    // A first library with a white colour table and a list without a window template.
    qmtest::FolderLibraryWriter first(qmtest::TempDir() / "first");
    std::string table{static_cast<char>(0),   0, static_cast<char>(250), static_cast<char>(250),
                      static_cast<char>(250), 0};
    // TPL 7 holds only a root line; the checks below expect its screen to be 40 wide and 30 high.
    first.Add("CLT", 1, table);
    first.Add("TPL", 7, "1, 1, 0, 9, 0, 0, 0, 0, 0, 0, 30, 40\n");
    const fs::path out = qmtest::TempDir() / "screen.png";
    // The first library is listed before the engine data, so its TPL 7 and CLT 1 are found before
    // any of the engine data's.
    const qmtest::ToolRun r = qmtest::RunTool(
        RunQmScreen, {first.Folder().string(), kEngineData.string(), "--tpl", "7", out.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    const IndexedImage made = ReadIndexedPng(out);
    EXPECT_EQ(made.width, 40); // a top-level window of the root's size
    EXPECT_EQ(made.height, 30);
    EXPECT_EQ(made.pixels, std::vector<uint8_t>(40 * 30, 255));
    const IndexedImage engine =
        ReadIndexedPng(qmtest::SourceDir() / "tests" / "tools" / "golden" / "demo-screen.png");
    // Entry 10 of the palette differs from the same entry in the demo golden picture, which was
    // made from the engine data, so the colour table came from the first library.
    EXPECT_NE(made.palette[10], engine.palette[10]); // the first library's colour table
}

TEST(QmScreen, DialogWindowTemplateShowsTheRootsSize)
{
    qmtest::FolderLibraryWriter dialog(qmtest::TempDir() / "dialog");
    // TPL 8 puts a dialog window line before the same root line as TPL 7, and the screen still
    // takes the root's 40 by 30 size.
    dialog.Add("TPL", 8, "0x35, 50, 0, -1, -1, 1, \"General store\"\n1, 1, 0, 9, 0, 0, 0, 0, 0, 0, 30, 40\n");
    const fs::path out = qmtest::TempDir() / "dialog.png";
    const qmtest::ToolRun r = qmtest::RunTool(
        RunQmScreen, {dialog.Folder().string(), kEngineData.string(), "--tpl", "8", out.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    const IndexedImage made = ReadIndexedPng(out);
    EXPECT_EQ(made.width, 40);
    EXPECT_EQ(made.height, 30);
    EXPECT_EQ(made.pixels, std::vector<uint8_t>(40 * 30, 255));
}

TEST(QmScreen, BadInputIsOneErrorLine)
{
    // This folder holds TPL 5 and 6 and no CLT, so the cases that list the engine data before it
    // take their colour table from the engine data.
    qmtest::FolderLibraryWriter bad(qmtest::TempDir() / "bad");
    bad.Add("TPL", 5, "1, 1, 0, 9, 0, 0, 0, 0, 0, 0, 10, 10\n77, 2\n"); // an unknown kind
    bad.Add("TPL", 6, "// nothing\n");
    const std::string out = (qmtest::TempDir() / "x.png").string();
    const std::string data = kEngineData.string();
    const std::string noPalette = (qmtest::TempDir() / "bad").string();
    // Each case pairs the arguments with a piece of the expected error: a missing output path or a
    // missing --tpl value gives the usage line, TPL 4 is absent from the engine data, and only the
    // case without the engine data reaches the missing CLT error.
    struct Case {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {{}, "usage: qmscreen"},
        {{data, out}, "usage: qmscreen"},
        {{data, "--tpl"}, "usage: qmscreen"},
        {{data, "--tpl", "x1", out}, "bad template list: x1"},
        {{"nowhere", "--tpl", "1000", out}, "nowhere: cannot open the library"},
        {{data, "--tpl", "4", out}, "Resource not found: TPL 4"},
        {{data, noPalette, "--tpl", "5", out}, "Bad definition text: TPL 5"},
        {{data, noPalette, "--tpl", "6", out}, "template list 6 builds no frame"},
        {{noPalette, "--tpl", "6", out}, "the libraries hold no CLT"},
        {{data, "--tpl", "1000", "--palette", "9", out}, "no resource CLT 9"},
    };
    // Every failure exits with 1 and writes exactly one line to the error output, and that line
    // holds the case's message.
    for (const Case& c : cases) {
        const qmtest::ToolRun r = qmtest::RunTool(RunQmScreen, c.args);
        EXPECT_EQ(r.status, 1) << c.error;
        EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

} // namespace
