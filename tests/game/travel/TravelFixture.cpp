/*
 * Test scaffolding for travel code. ScriptedDraws replaces the engine's random draw source with a
 * queue of expected (lo, hi, n) calls and the values to answer them, and reports any mismatch, any
 * unscripted draw and any leftover entry. RecordingTrip answers event possibility from a list and
 * records scene flags. OnsetListener collects health-condition onset messages. TravelTest copies
 * the sample record types into a temporary library folder in SetUp; tests may then add records,
 * item types, health kinds and string lists before Open mounts that folder as C:\Data.
 */
#include "tests/game/travel/TravelFixture.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/framework/Message.h"
#include "engine/framework/MsgMgr.h"
#include "engine/framework/Util.h"
#include "engine/resources/FoldLib.h"
#include "engine/resources/LibMgr.h"
#include "game/travel/HealthCond.h"
#include "tests/support/LibraryFixtures.h"
#include "tests/support/TestEnv.h"

namespace traveltest {

ScriptedDraws::ScriptedDraws()
{
    // While this object lives, every draw made through CUtil is answered by Next from the script.
    CUtil::SetDrawSource([this](int32_t lo, int32_t hi, int32_t n) { return Next(lo, hi, n); });
}

ScriptedDraws::~ScriptedDraws()
{
    // The hook is removed before any leftovers are reported, so no draw source is left pointing at
    // a destroyed object.
    CUtil::SetDrawSource(nullptr);
    for (const Entry& e : draws_)
        ADD_FAILURE() << "scripted draw left over: (" << e.lo << ", " << e.hi << ", " << e.n << ") -> "
                      << e.value;
}

// The value is the third argument but is stored after n, and n must match the call's third
// argument. The method returns *this so draws chain, as in Draw(1, 100, 90).Draw(35, 75, 50).
ScriptedDraws& ScriptedDraws::Draw(int32_t lo, int32_t hi, int32_t value, int32_t n)
{
    draws_.push_back({lo, hi, n, value});
    return *this;
}

int32_t ScriptedDraws::Next(int32_t lo, int32_t hi, int32_t n)
{
    if (draws_.empty()) {
        ADD_FAILURE() << "unscripted draw (" << lo << ", " << hi << ", " << n << ")";
        // An unscripted draw fails the test but answers lo, so the code under test can carry on.
        return lo;
    }
    const Entry e = draws_.front();
    draws_.pop_front();
    // A mismatch fails the test but still consumes the entry and answers its value, so the later
    // draws keep their order.
    EXPECT_TRUE(e.lo == lo && e.hi == hi && e.n == n)
        << "draw (" << lo << ", " << hi << ", " << n << ") where (" << e.lo << ", " << e.hi << ", " << e.n
        << ") was scripted";
    return e.value;
}

bool RecordingTrip::IsEventPossible(int16_t code) const
{
    return std::find(possible.begin(), possible.end(), code) != possible.end();
}

void RecordingTrip::SetSceneFlag(int16_t flag, bool value)
{
    // Only flags 0 to 26 are accepted. Because this function returns void, a failed ASSERT returns
    // before anything is written.
    ASSERT_GE(flag, 0);
    ASSERT_LT(flag, 27);
    flags[static_cast<size_t>(flag)] = value ? 1 : 0;
}

OnsetListener::OnsetListener() : CEventObj(1, 93500, nullptr) { RegisterLiveObject(this); }

bool OnsetListener::HandleMessage(CMessage& message, CBaseObj*)
{
    // Only onset messages are recorded. Every message, onsets included, is answered false.
    if (message.GetId() != CHealthCond::kMsgOnset)
        return false;
    onsets.emplace_back(message.GetParam(0), message.GetParam(1));
    if (onOnset)
        onOnset(reinterpret_cast<CPartyMember*>(message.GetParam(0)),
                reinterpret_cast<CHealthCond*>(message.GetParam(1)));
    return false;
}

namespace {

// A file that cannot be opened yields an empty string rather than an error.
std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

void TravelTest::SetUp()
{
    // The library is written under Data in the temporary folder, which Open later mounts as
    // C:\Data.
    writer_.emplace(qmtest::TempDir() / "Data");
    // Every flag starts at -1, which SetSceneFlag never writes, so a flag that was never set can
    // be told apart from 0 and 1.
    trip_.flags.fill(-1);
    const std::filesystem::path data = qmtest::SourceDir() / "data" / "game" / "QM3Data";
    // Copies record 0 of each listed type from the source tree's game data. Further records are
    // added through AddRecord.
    for (const char* type :
         {"IVT", "FVT", "OCP", "PPL", "HLT", "HIL", "NOD", "RVR", "WTH", "EVT", "STO", "PRC"})
        writer_->Add(type, 0, ReadText(data / type / qmtest::FolderLibraryWriter::FileName(type, 0)));
    AddStrings(CPartyMember::kRandomNameList, {"Ann", "Bo", "Cy"});
}

void TravelTest::NoOnceFlags(ScriptedDraws& draws)
{
    draws.Draw(1, 100, 90).Draw(35, 75, 50); // kind 28
    draws.Draw(1, 100, 90).Draw(35, 75, 50); // kind 17
    draws.Draw(1, 100, 90).Draw(1, 20, 10);  // kind 34
}

std::unique_ptr<CParty> TravelTest::NewParty()
{
    // The draws are scripted in the order the CParty constructor consumes them. When `draws` is
    // destroyed at the end of this function, it fails the test if any draw is left over.
    ScriptedDraws draws;
    draws.Draw(15, 20, 17).Draw(1, 12, 3).Draw(1, 28, 9).Draw(1, 26, 4);
    draws.Draw(0, 2, 1); // the name
    NoOnceFlags(draws);
    auto party = std::make_unique<CParty>();
    trip_.party = party.get();
    return party;
}

void TravelTest::Join(CParty& party, int16_t slot, int16_t id)
{
    ScriptedDraws draws;
    NoOnceFlags(draws);
    party.CreateMember(slot, id);
    // The member count only grows to cover the slot. For example, slot 3 with 2 members counted
    // makes the count 4.
    party.SetMemberCount(std::max<int16_t>(party.CountMembers(false), static_cast<int16_t>(slot + 1)));
}

void TravelTest::AddItemType(int16_t type, int16_t units, int32_t weight, int32_t price, int16_t shelf,
                             std::vector<int16_t> tags, int16_t category)
{
    std::ostringstream text;
    text << type << ", " << units << ", " << weight << ", " << price << ", " << shelf << ", " << category;
    // Exactly 10 tags follow the six fixed fields: resize pads a short list with zeros and cuts a
    // long one.
    tags.resize(10, 0);
    for (int16_t t : tags)
        text << ", " << t;
    AddRecord("IVT", type, text.str());
}

void TravelTest::AddHealth(int32_t kind, const Health& h)
{
    std::ostringstream text;
    // Values are separated by commas: "5 -1" would read as the difference 4.
    const int16_t words[] = {h.flags,  h.v,      h.w,      0,        0,        h.incMin, h.incMax,   h.actMin,
                             h.actMax, h.recMin, h.recMax, h.sevMin, h.sevMax, h.recSev, h.recognise};
    for (int16_t word : words)
        text << word << ", ";
    // Eight zero words close the record after the fifteen fields above.
    text << "0, 0, 0, 0, 0, 0, 0, 0";
    AddRecord("HLT", kind, text.str());
}

void TravelTest::AddRecord(const char* type, int32_t id, const std::string& text)
{
    writer_->Add(type, id, text);
}

void TravelTest::AddStrings(int32_t id, const std::vector<std::string>& entries)
{
    std::string text;
    for (const std::string& e : entries)
        text += "\"" + e + "\"\n";
    writer_->Add("STR", id, text);
}

void TravelTest::Open()
{
    // The temporary folder must stand for drive C before the C:\Data library is added.
    qmtest::UseTempDirAsDriveC();
    GetLibMgr()->AddLibrary(std::make_unique<CFoldLib>("C:\\Data"));
}

} // namespace traveltest
