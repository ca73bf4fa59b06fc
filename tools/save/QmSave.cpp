#include "tools/save/QmSave.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include "game/base/save/QM3Doc.h"
#include "platform/Fatal.h"
#include "platform/system/TextEscape.h"
#include "tools/ToolMessages.h"
#include "tools/save/SavedGameReader.h"

namespace {

using qmsave::Reader;
using qmsave::Refuse;

// The file's layout and limits are the game document's own.
constexpr size_t kNameOffset = CQM3Doc::kNameOffset;
constexpr size_t kNameSize = CQM3Doc::kNameSize;
constexpr size_t kRecordsOffset = kNameOffset + kNameSize + 4;
constexpr uint16_t kVersion = CQM3Doc::kVersion;
constexpr int32_t kMaxFlags = CQM3Doc::kFlagCount;

std::string Quoted(const uint8_t* text, size_t n)
{
    return plat::Quoted(std::string_view(reinterpret_cast<const char*>(text), n));
}

std::string FourChars(uint32_t v)
{
    const uint8_t chars[4] = {static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16),
                              static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)};
    return Quoted(chars, 4);
}

void ShowHeader(Reader& in, std::ostream& out)
{
    if (in.Left() < kRecordsOffset)
        Refuse("the file ends inside its header");
    const auto magic = static_cast<uint32_t>(in.Number(4, "the header"));
    const auto type = static_cast<uint32_t>(in.Number(4, "the header"));
    const auto version = static_cast<uint32_t>(in.Number(2, "the header"));
    if (magic != CDoc::kMagic)
        Refuse("not a saved game (magic " + FourChars(magic) + ")");
    if (type != CQM3Doc::kDocType)
        Refuse("not a saved game of this game (type " + FourChars(type) + ")");
    if (version != kVersion)
        Refuse("version " + std::to_string(version) + " is not " + std::to_string(kVersion));
    out << "header VORT QMK3 " << version << '\n';
    in.Take(kNameOffset - 10, "the header");
    const uint8_t* name = in.Take(kNameSize, "the name");
    size_t length = 0;
    while (length < kNameSize && name[length] != 0)
        ++length;
    out << "name " << Quoted(name, length) << '\n';
    const int32_t disc = in.Long("the disc");
    // The game opens no other disc; one its data names no marker for it refuses as well, but
    // that needs the data.
    if (disc == CQM3Doc::kNewGameDisc)
        Refuse("disc " + std::to_string(disc) + " is a new game's, before the trail, which is never saved");
    if (!CQM3Doc::IsSavedGameDisc(disc))
        Refuse("disc " + std::to_string(disc) + " is none of the game's (0 to " +
               std::to_string(CQM3Doc::kLastDisc) + ")");
    out << "disc " << disc << '\n';
}

void ShowFlags(Reader& in, std::ostream& out)
{
    const int16_t count = in.Short("record 4");
    if (count < 1 || count > kMaxFlags)
        Refuse("record 4 holds " + std::to_string(count) + " flags (1 to 100 are allowed)");
    out << "flags " << count << '\n';
    for (int16_t i = 0; i < count; ++i) {
        const int32_t id = in.Long("record 4");
        const int32_t value = in.Long("record 4");
        if (id == 0)
            Refuse("record 4 holds a flag with id 0");
        out << "flag " << id << ' ' << value << '\n';
    }
}

// Record 0, the module manager's state, which the game reads but never writes: each entry's
// module, frame kind and state, the travel module's followed by its trip as record 2 holds it.
// The opening screen keeps no state of its own in a saved game; the other modules are never
// there when a game is loaded, and the game refuses them. True when it held the trip.
bool ShowModules(Reader& in, std::ostream& out)
{
    const int16_t current = in.Short("record 0");
    const int16_t count = in.Short("record 0");
    if (count < 0 || count > CQM3Doc::kModuleCount)
        Refuse("record 0 holds " + std::to_string(count) + " modules (0 to " +
               std::to_string(CQM3Doc::kModuleCount) + " are allowed)");
    out << "modules " << current << ' ' << count << '\n';
    bool trip = false;
    for (int16_t i = 0; i < count; ++i) {
        const int16_t index = in.Short("record 0");
        const int16_t kind = in.Short("record 0");
        const int16_t state = in.Short("record 0");
        if (!CQM3Doc::IsModuleAtLoad(index))
            Refuse("record 0 names module " + std::to_string(index) +
                   " (0 and 10 are allowed, the modules a game is loaded among)");
        out << "module " << index << ' ' << kind << ' ' << state << '\n';
        if (index == CQM3Doc::kTravelModule) {
            qmsave::ShowTravelRecord(in, out);
            trip = true;
        }
    }
    return trip;
}

// Prints the records up to and with the end record and what follows it. The records may come
// in any order and more than once, as the game reads them, but the trip must come before the
// end.
void ShowRecords(Reader& in, std::ostream& out)
{
    bool trip = false;
    while (in.Left() > 0) {
        const size_t at = in.Pos();
        const int16_t tag = in.Short("a record tag");
        switch (tag) {
        case CQM3Doc::kTagDiary: {
            const auto length = static_cast<uint32_t>(in.Number(4, "record 1"));
            const uint8_t* text = in.Take(length, "record 1");
            out << "diary " << length << ' ' << Quoted(text, length) << '\n';
            break;
        }
        case CQM3Doc::kTagTravel:
            out << "travel\n";
            qmsave::ShowTravelRecord(in, out);
            trip = true;
            break;
        case CQM3Doc::kTagFlags: ShowFlags(in, out); break;
        case CQM3Doc::kTagEnd:
            if (!trip)
                Refuse("the end record at offset " + std::to_string(at) + " comes before any trip record");
            out << "end\n";
            if (in.Left() > 0)
                out << "trailing " << in.Left() << '\n';
            return;
        case CQM3Doc::kTagModules:
            if (ShowModules(in, out))
                trip = true;
            break;
        default: Refuse("unknown record tag " + std::to_string(tag) + " at offset " + std::to_string(at));
        }
    }
    Refuse("no end record");
}

} // namespace

std::string ShowSavedGame(const std::vector<uint8_t>& bytes)
{
    std::ostringstream out;
    Reader in(bytes);
    ShowHeader(in, out);
    ShowRecords(in, out);
    return out.str();
}

int RunQmSave(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (args.size() != 1) {
        err << "usage: qmsave FILE\n";
        return 1;
    }
    const std::string& path = args[0];
    return RunToolWork("qmsave", err, [&] {
        try {
            std::error_code ec;
            std::ifstream file(path, std::ios::binary);
            if (std::filesystem::is_directory(path, ec) || !file)
                Refuse("cannot read the file");
            const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file),
                                             std::istreambuf_iterator<char>()};
            if (file.bad())
                Refuse("cannot read the file");
            out << ShowSavedGame(bytes);
            return 0;
        } catch (const plat::FatalError&) {
            throw; // the engine's own report, which RunToolWork says in its words
        } catch (const std::runtime_error& e) {
            throw std::runtime_error(path + ": " + e.what());
        }
    });
}
