/*
 * Checks the qmsave tool against saved games: one written by the game's own document with a
 * scripted travel record, one built byte by byte with a name lacking its 0 byte, a module record
 * and bytes after the end, and a table of damaged files. Each case writes a file into the
 * temporary folder, runs RunQmSave on it with string streams, and compares the printed lines, the
 * error text and the status. The fixture's recording host supplies the bytes that saving writes as
 * the travel record, so TravelLines must list TravelRecord's fields in the same order with the
 * same values.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "tests/game/base/save/SaveFixture.h"
#include "tests/support/TestEnv.h"
#include "tools/save/QmSave.h"

namespace savetest {
namespace {

class QmSaveTest : public SaveTest {
protected:
    // Runs qmsave on the file; the output, the error stream and the status.
    struct Run {
        std::string out;
        std::string err;
        int status;
    };
    // Passes the path as the only argument and captures both streams in memory, so each test
    // compares whole outputs as strings rather than line by line.
    static Run QmSave(const std::filesystem::path& path)
    {
        std::ostringstream out;
        std::ostringstream err;
        const int status = RunQmSave({path.string()}, out, err);
        return {out.str(), err.str(), status};
    }
};

// Record 2 of a trip two days out: one member with one condition, one item, a weather history
// counting up and down, eight travellers, two scene flags and the route map's progress.
Bytes TravelRecord(int16_t members = 1, int16_t conditions = 1, int16_t items = 1, int16_t packages = 6)
{
    Bytes b;
    b.U32(20100).U8(0).U16s({0, 1, 2, -5, 3, 3, 12, 40, 28, 100, 90, 2, 4, 7, -6, 6, 3, 77, 4});
    b.U32(2395761).U32(2395758).U16s({1, 0, 3, -7});
    // The second double is the float 0.1 widened to double and written byte-swapped; qmsave prints
    // 0.10000000149011612, the float's exact value, so the expected line shows the swap undone on
    // reading.
    b.U16s({members}).Double(412.5).Double(0.1F, true).U16s({9, 55, 0, 1, 2}).U8(1).U16s({3, 1, 0});
    // Fifteen single bytes, printed at the end of the party line as the one hex run
    // 000102030405060708090a0b0c0d0e.
    for (uint8_t i = 0; i < 15; ++i)
        b.U8(i);
    // Counts are written as given, even negative or too large, so the refusal table can build
    // records qmsave must reject; for a count of 0 or below the loops write no members or
    // conditions.
    for (int16_t m = 0; m < members; ++m) {
        // The name goes after its 32-bit length 12; its quotes come out escaped in the member
        // line, and 0xFFFFFFFF prints as -1, a signed 32-bit value.
        b.U32(12).Raw("Ann \"Ma\" Lee").U16s({3, 30, 5, 6}).U32(70000).U32(0xFFFFFFFF);
        // The bytes 0xFF, 0, 1 and three zeros print together as the single hex field
        // ff0001000000.
        b.U16s({800, 2, 2, 900, 10}).U8(0xFF).U8(0).U8(1).Zeros(3).U16s({-1, 7, 1, 2, 3, 4, 2, 1, 0, 0});
        b.U16s({conditions});
        for (int16_t c = 0; c < conditions; ++c)
            b.U16s({2, 40, 1, 5, 30, 3}).U8(1).U8(0).U16s({1, 10, 20, 0, 0, 23});
    }
    b.U16s({items});
    for (int16_t i = 0; i < items; ++i)
        b.U16s({132, packages, 0, -1}).Double(1.25);
    b.U16s({3, 0, 0, 0});
    // Thirty days, built by the same formulas as TravelLines' day lines: day 0 prints 60 40 0, day
    // 29 prints 89 11 2.
    for (int16_t d = 0; d < 30; ++d)
        b.U16s({static_cast<int16_t>(60 + d), static_cast<int16_t>(40 - d), static_cast<int16_t>(d % 3)});
    // Eight persons; only id 4 carries nonzero values, 5 and -1, matching the expected person 4
    // line.
    for (int16_t id : {1, 2, 3, 4, 6, 7, 9, 10})
        b.U16s({id, static_cast<int16_t>(id == 4 ? 5 : 0), static_cast<int16_t>(id == 4 ? -1 : 0)});
    b.U8(1).Zeros(25).U8(1);
    b.U16s({9999}).U8(1).U16s({120, -1, 33, 3});
    // Thirty-one more -1 values close the route, matching the 31 " -1" pieces TravelLines appends.
    for (int i = 1; i < 32; ++i)
        b.U16s({-1});
    return b;
}

// Expected qmsave lines for TravelRecord() with its default counts, in the order the record writes
// its fields; the two must change together.
std::string TravelLines()
{
    std::string days;
    for (int d = 0; d < 30; ++d)
        days += "day " + std::to_string(d) + ' ' + std::to_string(60 + d) + ' ' + std::to_string(40 - d) +
                ' ' + std::to_string(d % 3) + '\n';
    std::string visited;
    for (int i = 1; i < 32; ++i)
        visited += " -1";
    return "travel\n"
           "trip 20100 0 0 1 2 -5 3 3 12 40 28 100 90 2 4 7 -6 6 3 77 4 2395761 2395758 1 0 3 -7\n"
           "party 1 412.5 0.10000000149011612 9 55 0 1 2 1 3 1 0 000102030405060708090a0b0c0d0e\n"
           "member \"Ann \\\"Ma\\\" Lee\" 3 30 5 6 70000 -1 800 2 2 900 10 ff0001000000 -1 7 1 2 3 4 2 1 0 0 "
           "1\n"
           "condition 2 40 1 5 30 3 1 0 1 10 20 0 0 23\n"
           "supplies 1\n"
           "item 132 6 0 -1 1.25\n"
           "weather 3 0 0 0\n" +
           days +
           "person 1 0 0\nperson 2 0 0\nperson 3 0 0\nperson 4 5 -1\nperson 6 0 0\nperson 7 0 0\n"
           "person 9 0 0\nperson 10 0 0\n"
           "scene 010000000000000000000000000000000000000000000000000001\n"
           "route 9999 1 120 -1 33 3" +
           visited + "\n";
}

TEST_F(QmSaveTest, PrintsEveryItemOfASavedGameInFileOrder)
{
    host_.travel = true;
    // With travel on, saving calls the host's SaveTravel, which writes these bytes, and the output
    // then holds the travel lines.
    host_.travelRecord = TravelRecord().Str();
    CQM3Doc doc("Default");
    // The quotes come out escaped and the 0xE9 byte as the escape \xE9.
    doc.SetName(std::make_unique<CStr>("Ma \"Tex\" Caf\xE9"));
    doc.SetDisc(2);
    // The 20 in the diary line is the text's byte count: 7 for "Day one", 2 for CR LF, 1 tab, 4
    // for "Cold", 1 backslash, 3 for "wet" and 2 more for CR LF.
    doc.GetDiary()->SetText(CStr("Day one\r\n\tCold\\wet\r\n"));
    doc.SetLMFlag(12, 1);
    // A negative id and a value past 16 bits both survive; the flags print in the order they were
    // set.
    doc.SetLMFlag(-3, -70000);
    doc.SetFileSpec(Spec("slot2.qm3"));
    // The save must succeed before qmsave is run on the file it wrote.
    ASSERT_EQ(doc.Save(0, nullptr), CDoc::kOk);
    const Run run = QmSave(Host("slot2.qm3"));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, std::string("header VORT QMK3 257\n"
                                   "name \"Ma \\\"Tex\\\" Caf\\xE9\"\n"
                                   "disc 2\n"
                                   "diary 20 \"Day one\\r\\n\\tCold\\\\wet\\r\\n\"\n") +
                           TravelLines() +
                           "flags 2\n"
                           "flag 12 1\n"
                           "flag -3 -70000\n"
                           "end\n");

    // A name without its 0 byte, the module record the game reads but never writes (the travel
    // module's entry holding the trip, the opening screen's none), and bytes after the end.
    Write(Host("odd.qm3"), Bytes()
                               .Start(std::string(32, 'N'), 3)
                               .U16s({0, 10, 2, 10, 1, 0})
                               .Raw(TravelRecord().Str())
                               .U16s({0, 1, 3})
                               .U16(3)
                               .Raw("xyz")
                               .Str());
    std::string trip = TravelLines();
    // Here the trip sits inside module 10's entry rather than as a record of its own, so its lines
    // come without the "travel" line.
    trip.erase(0, trip.find('\n') + 1); // the lines after "travel"
    // The 32 N's with no terminator print whole, the disc is the 3 given to Start, and the three
    // bytes after the end record are reported as trailing 3.
    EXPECT_EQ(QmSave(Host("odd.qm3")).out, "header VORT QMK3 257\nname \"" + std::string(32, 'N') +
                                               "\"\ndisc 3\nmodules 10 2\nmodule 10 1 0\n" + trip +
                                               "module 0 1 3\nend\ntrailing 3\n");
}

TEST_F(QmSaveTest, RefusesWhatTheGameWouldRefuse)
{
    // A 52-byte header: 8 bytes of magic and type, the 16-bit version, 6 padding bytes, the
    // 32-byte name and the 32-bit disc; cutting it to 51 bytes makes the short-header case.
    const std::string start = Bytes().Start("Trail", 2).Str();
    // Tag 2 followed by a whole travel record, a trip the game accepts.
    const std::string trip = Bytes().U16(2).Raw(TravelRecord().Str()).Str();
    // The offset 58 in several messages is the 52-byte header plus the empty diary's 2-byte tag
    // and 4-byte length, where the next tag starts.
    const struct {
        const char* what;
        std::string bytes;
        std::string message;
    } cases[] = {
        {"short header", start.substr(0, 51), "the file ends inside its header"},
        {"magic", "VORX" + start.substr(4) + Bytes().U16(3).Str(), "not a saved game (magic \"VORX\")"},
        {"type", "VORTQMK\x01" + start.substr(8) + Bytes().U16(3).Str(),
         "not a saved game of this game (type \"QMK\\x01\")"},
        {"version", Bytes().Start("Trail", 2, 0x0102).U16(3).Str(), "version 258 is not 257"},
        {"disc below 0", Bytes().Start("Trail", -1).U16(3).Str(), "disc -1 is none of the game's (0 to 3)"},
        {"disc past the last", Bytes().Start("Trail", 4).U16(3).Str(),
         "disc 4 is none of the game's (0 to 3)"},
        {"disc 1", Bytes().Start("Trail", 1).Str() + trip + Bytes().U16(3).Str(),
         "disc 1 is a new game's, before the trail, which is never saved"},
        {"diary past the end", start + Bytes().U16(1).U32(9).Raw("short").Str(),
         "record 1 reaches past the end of the file"},
        {"half a tag", start + std::string(1, '\0'), "a record tag reaches past the end of the file"},
        {"13 modules", start + Bytes().U16(0).U16(10).U16(13).U16(3).Str(),
         "record 0 holds 13 modules (0 to 12 are allowed)"},
        {"module 12", start + Bytes().U16(0).U16(10).U16(1).U16(12).U16(1).U16(1).U16(3).Str(),
         "record 0 names module 12 (0 and 10 are allowed, the modules a game is loaded among)"},
        {"unknown tag", start + Bytes().Diary("").U16(7).Str(), "unknown record tag 7 at offset 58"},
        {"no end", start + Bytes().Diary("").Str() + trip, "no end record"},
        {"no trip", start + Bytes().Diary("").U16(3).Str(),
         "the end record at offset 58 comes before any trip record"},
        {"the end before the trip", start + Bytes().Diary("").U16(3).Str() + trip + Bytes().U16(3).Str(),
         "the end record at offset 58 comes before any trip record"},
        {"no flags", start + Bytes().U16(4).U16(0).U16(3).Str(),
         "record 4 holds 0 flags (1 to 100 are allowed)"},
        {"flag 0", start + Bytes().U16(4).U16(1).U32(0).U32(1).U16(3).Str(),
         "record 4 holds a flag with id 0"},
        {"six members", start + Bytes().U16(2).Raw(TravelRecord(6).Str()).U16(3).Str(),
         "record 2 holds 6 members (0 to 5 are allowed)"},
        {"negative members", start + Bytes().U16(2).Raw(TravelRecord(-1).Str()).U16(3).Str(),
         "record 2 holds -1 members (0 to 5 are allowed)"},
        {"negative conditions", start + Bytes().U16(2).Raw(TravelRecord(1, -2).Str()).U16(3).Str(),
         "record 2 holds a member with -2 conditions"},
        {"negative supplies", start + Bytes().U16(2).Raw(TravelRecord(1, 0, -1).Str()).U16(3).Str(),
         "record 2 holds -1 supplies"},
        {"negative packages", start + Bytes().U16(2).Raw(TravelRecord(1, 0, 1, -6).Str()).U16(3).Str(),
         "record 2 holds an item of type 132 with a negative count"},
        {"record 2 cut short", start + Bytes().U16(2).Raw(TravelRecord().Str().substr(0, 300)).Str(),
         "record 2 reaches past the end of the file"},
        // Fields that stop short of the next record: the game reads on into them.
        {"two bytes left over", start + trip + Bytes().U16(0).U16(3).Str(),
         "record 0 reaches past the end of the file"},
        {"nothing after it", start + trip, "no end record"},
    };
    // Every case reuses one file name and must fail with status 1, nothing on standard output, and
    // exactly one error line made of the tool's name, the path and the message.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Write(Host("bad.qm3"), c.bytes);
        const Run run = QmSave(Host("bad.qm3"));
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "qmsave: " + Host("bad.qm3").string() + ": " + c.message + "\n");
    }
    // A missing file and a folder give the same read error.
    for (const auto& path : {Host("missing.qm3"), qmtest::TempDir()}) {
        const Run run = QmSave(path);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "qmsave: " + path.string() + ": cannot read the file\n");
    }
}

TEST_F(QmSaveTest, AGameWhoseDiscWasDamagedIsRefusedByTheGameAndByQmsaveAlike)
{
    // The game's own save on disc 2; one bit of byte 50 makes its disc 32770.
    host_.travel = true;
    host_.travelRecord = TravelRecord().Str();
    CQM3Doc doc("Default");
    doc.SetDisc(2);
    doc.SetFileSpec(Spec("slot1.qm3"));
    ASSERT_EQ(doc.Save(0, nullptr), CDoc::kOk);
    // The unchanged file is accepted first, so the later refusal comes from the flipped bit alone.
    ASSERT_EQ(QmSave(Host("slot1.qm3")).status, 0);
    std::string bytes = Read(Host("slot1.qm3"));
    // Byte 50 is the third byte of the big-endian disc at bytes 48 to 51; setting its top bit adds
    // 0x8000, so disc 2 becomes 32770.
    bytes[50] = static_cast<char>(bytes[50] ^ 0x80);
    Write(Host("slot1.qm3"), bytes);

    int16_t code = -1;
    LoadFile("slot1.qm3", code);
    EXPECT_EQ(code, CDoc::kStreamFailure);
    // The fixture's string list 100 makes entry n read "message n", so the box shows entry 9.
    EXPECT_EQ(Boxes(), std::vector<std::string>{"message 9"}); // "The saved game cannot be read."
    const Run run = QmSave(Host("slot1.qm3"));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "qmsave: " + Host("slot1.qm3").string() + ": disc 32770 is none of the game's (0 to 3)\n");
}

} // namespace
} // namespace savetest
