/*
 * Builds the saved-game tests' tools: Bytes appends big-endian file images to one string through
 * chainable calls, RecordingHost logs each request a document makes of the game into calls and
 * writes or reads the scripted travel bytes, and SaveTest installs a data library and the host
 * before each test and removes the host after it. LoadFile points host_.loading at the document
 * only while Load runs, which lets ResetTrip record whether it was called during a load.
 */
#include "tests/game/base/save/SaveFixture.h"

#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/windows/MessageBox.h"
#include "tests/engine/resources/DefinitionText.h"
#include "tests/support/LibraryFixtures.h"
#include "tests/support/TestEnv.h"

namespace savetest {

Bytes& Bytes::Raw(std::string_view text)
{
    bytes_.append(text);
    return *this;
}

Bytes& Bytes::Zeros(size_t n)
{
    bytes_.append(n, '\0');
    return *this;
}

Bytes& Bytes::U16(uint16_t v)
{
    // High byte first; U32 and Double are built from this, so every multibyte value comes out
    // big-endian.
    bytes_.push_back(static_cast<char>(v >> 8));
    bytes_.push_back(static_cast<char>(v & 0xFF));
    return *this;
}

Bytes& Bytes::U32(uint32_t v) { return U16(static_cast<uint16_t>(v >> 16)).U16(static_cast<uint16_t>(v)); }

Bytes& Bytes::U8(uint8_t v)
{
    bytes_.push_back(static_cast<char>(v));
    return *this;
}

Bytes& Bytes::U16s(std::initializer_list<int16_t> values)
{
    // A negative value goes out as its two's-complement 16 bits, -1 as FF FF.
    for (int16_t v : values)
        U16(static_cast<uint16_t>(v));
    return *this;
}

Bytes& Bytes::Double(double v, bool swapped)
{
    uint64_t raw;
    // The double's bit pattern is copied whole; with swapped its eight bytes are reversed before
    // the big-endian write, giving little-endian order.
    std::memcpy(&raw, &v, sizeof raw);
    if (swapped)
        raw = __builtin_bswap64(raw);
    return U32(static_cast<uint32_t>(raw >> 32)).U32(static_cast<uint32_t>(raw));
}

Bytes& Bytes::Start(std::string_view name, int32_t disc, uint16_t version)
{
    // The name is padded with zeros to 32 bytes, so a name of exactly 32 bytes has no terminating
    // 0.
    Raw("VORTQMK3").U16(version).Zeros(6).Raw(name).Zeros(32 - name.size());
    // A negative disc goes out as its 32-bit two's complement, -1 as FF FF FF FF.
    return U32(static_cast<uint32_t>(disc));
}

Bytes& Bytes::Diary(std::string_view text)
{
    // Tag 1, the text's length as 32 bits, then the text with no terminator.
    return U16(1).U32(static_cast<uint32_t>(text.size())).Raw(text);
}

void RecordingHost::SaveTravel(CQM3Doc& doc)
{
    calls.push_back("save travel");
    doc.Write(travelRecord.data(), static_cast<int32_t>(travelRecord.size()));
}

void RecordingHost::LoadTravel(CQM3Doc& doc)
{
    calls.push_back("load travel");
    ReadTravelState(doc);
}

void RecordingHost::ReadTravelState(CQM3Doc& doc) const
{
    // Asks the document for travelBytes bytes into a scratch buffer, and the bytes are then
    // dropped.
    std::vector<uint8_t> bytes(static_cast<size_t>(travelBytes));
    doc.Read(bytes.data(), travelBytes);
}

void RecordingHost::LoadModule(int16_t i, CQM3Doc& doc)
{
    calls.push_back("load " + std::to_string(i));
    // Only the travel module reads state; other modules are just logged.
    if (i == CQM3Doc::kTravelModule)
        ReadTravelState(doc);
}

void RecordingHost::ResetTrip()
{
    calls.push_back(loading && loading->IsLoading() ? "reset trip while loading" : "reset trip");
}

bool RecordingHost::SwitchDisc(int32_t disc)
{
    calls.push_back("disc " + std::to_string(disc));
    return discAvailable;
}

bool RecordingHost::HasModule(int16_t i) const
{
    for (int16_t m : modules)
        if (m == i)
            return true;
    return false;
}

void SaveTest::SetUp()
{
    std::string messages;
    // Entries 0 to 19 read "message 0" to "message 19".
    for (int i = 0; i < 20; ++i)
        messages += "\"message " + std::to_string(i) + "\" ";
    std::string diary;
    // 277 diary entries: entry 5 is empty and entry 83 has bracketed text, each other entry reads
    // "entry n".
    for (int i = 0; i < 277; ++i)
        diary += i == 5    ? "\"\" "
                 : i == 83 ? "\"We lost [one of our company].\" "
                           : "\"entry " + std::to_string(i) + "\" ";
    deftext::AddFolderLibrary({
        {"STR", 100, messages},
        // Disc 3 without a marker and disc 4, which the game never moves to, with one.
        {"STR", 90, "\"QM3DATA\" \"DISC1.MRK\" \"DISC2.MRK\" \"\" \"DISC4.MRK\""},
        {"STR", 8900, diary},
    });
    // The host is removed again in TearDown, so no later test is left with a pointer to this
    // fixture's host.
    SetSaveGameHost(&host_);
    plat::GetScriptedMessageBoxes().Clear();
}

void SaveTest::TearDown() { SetSaveGameHost(nullptr); }

std::filesystem::path SaveTest::Host(const std::string& name) const { return qmtest::TempDir() / name; }

std::unique_ptr<CFileSpec> SaveTest::Spec(const std::string& name)
{
    return std::make_unique<CFileSpec>(qmtest::EnginePath(qmtest::TempDir() / name).c_str());
}

std::string SaveTest::Read(const std::filesystem::path& path) { return qmtest::ReadWholeFile(path); }

void SaveTest::Write(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<std::string> SaveTest::Boxes()
{
    std::vector<std::string> texts;
    for (const plat::MessageBoxRequest& box : plat::GetScriptedMessageBoxes().Log())
        texts.push_back(box.text);
    return texts;
}

std::unique_ptr<CQM3Doc> SaveTest::LoadFile(const std::string& name, int16_t& code)
{
    auto doc = std::make_unique<CQM3Doc>(Spec(name));
    // Set only for the length of Load, so a trip reset outside a load is logged without "while
    // loading".
    host_.loading = doc.get();
    code = doc->Load();
    host_.loading = nullptr;
    return doc;
}

} // namespace savetest
