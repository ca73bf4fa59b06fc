/*
 * Converts between a line-based text form of SEQ and CEL resources and their big-endian byte form.
 * The seq and cel commands read a text file, and PackSeqText turns each anim, frame or anchor line
 * into a row of signed 16-bit values. Each table is written as a count followed by its rows. The
 * show command loads a resource from a library, and ShowSeqBytes prints it back using the same
 * keywords. A SEQ holds an anim table and then a frame table; a CEL holds only an anchor table.
 */
#include "tools/QmSeq.h"

#include <ostream>
#include <sstream>
#include <stdexcept>

#include "engine/controls/anim/Sequence.h"
#include "engine/resources/BigEndian.h"
#include "engine/resources/LibMgr.h"
#include "engine/resources/RsrcBlock.h"
#include "tools/EngineLibrary.h"
#include "tools/ToolArgs.h"
#include "tools/ToolFiles.h"
#include "tools/ToolMessages.h"

namespace {

constexpr uint32_t kAllLibraries = 0xFFFFFFFF;

[[noreturn]] void Usage()
{
    throw std::runtime_error("usage: qmseq seq TEXT OUT | cel TEXT OUT | show LIBRARY TYPE NUMBER");
}

// One kind of line: its keyword and the names of its values.
struct LineKind {
    const char* keyword;
    std::vector<const char*> fields;
};

const LineKind kAnim{"anim", {"first", "next", "ticks", "count"}};
const LineKind kFrame{"frame", {"cel", "dh", "dv", "sound", "ticks", "dz"}};
const LineKind kAnchor{"anchor", {"h", "v"}};

// Splits on spaces, tabs and carriage returns and drops everything from '#' onward. So "anim 1 2 #
// note" gives {"anim", "1", "2"}, and a comment-only line gives no words. Runs of separators never
// produce empty words.
std::vector<std::string> Words(const std::string& line)
{
    std::vector<std::string> words;
    std::string word;
    for (const char c : line) {
        if (c == '#')
            break;
        if (c == ' ' || c == '\t' || c == '\r') {
            if (!word.empty())
                words.push_back(std::move(word));
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty())
        words.push_back(std::move(word));
    return words;
}

// Writes the low 16 bits high byte first. For example, 300 becomes 0x01 0x2C and -1 becomes 0xFF
// 0xFF.
void PutShort(std::vector<uint8_t>& out, int32_t value)
{
    const auto u = static_cast<uint16_t>(value);
    out.push_back(static_cast<uint8_t>(u >> 8));
    out.push_back(static_cast<uint8_t>(u & 0xFF));
}

// A table's rows as the text gives them.
using Rows = std::vector<std::vector<int16_t>>;

void PutTable(std::vector<uint8_t>& out, const Rows& rows, const char* what)
{
    // The count is stored as a signed 16-bit value, so a table longer than 32767 rows could not be
    // read back.
    if (rows.size() > 32767)
        throw std::runtime_error(std::string("more than 32767 ") + what + " lines");
    PutShort(out, static_cast<int32_t>(rows.size()));
    for (const auto& row : rows)
        for (const int16_t v : row)
            PutShort(out, v);
}

// Reads one table of the block, which SeqBlockFault found to hold every row its count says.
Rows ReadTable(BigEndianReader& in, size_t width)
{
    int16_t count = 0;
    in.ReadI16(count);
    Rows rows(static_cast<size_t>(count), std::vector<int16_t>(width));
    for (auto& row : rows)
        for (auto& v : row)
            in.ReadI16(v);
    return rows;
}

void PrintRows(std::ostringstream& out, const LineKind& kind, const Rows& rows)
{
    for (const auto& row : rows) {
        out << kind.keyword;
        for (const int16_t v : row)
            out << ' ' << v;
        out << '\n';
    }
}

// args are the command word, the text path and the output path. The text path also names the file
// in error messages.
int Pack(const std::vector<std::string>& args, bool cel)
{
    if (args.size() != 3)
        Usage();
    const std::vector<uint8_t> bytes = PackSeqText(ReadWholeFile(args[1]), cel, args[1]);
    WriteWholeFile(args[2], bytes);
    return 0;
}

int Show(const std::vector<std::string>& args, std::ostream& out)
{
    if (args.size() != 4)
        Usage();
    const std::string& type = args[2];
    if (type != "SEQ" && type != "CEL")
        throw std::runtime_error("type must be SEQ or CEL: " + type);
    const auto id = static_cast<int32_t>(ParseNumber(args[3], INT32_MIN, INT32_MAX, "number"));
    std::vector<uint8_t> bytes;
    EngineLibrary library(args[1]);
    library.Run([&] {
        std::unique_ptr<CRsrcBlock> block = GetLibMgr()->LoadResource(type.c_str(), id, kAllLibraries, false);
        if (!block)
            throw ResourceNotLoaded(args[1], type, id);
        // The block's whole contents are copied out inside Run, and decoding works on that copy
        // afterwards.
        bytes.resize(static_cast<size_t>(block->GetSize()));
        if (!bytes.empty())
            block->GetBytes(bytes.data(), block->GetSize(), 0);
    });
    // Decoding faults get the type and number in front, as in "SEQ 12: ...".
    try {
        out << ShowSeqBytes(bytes, type == "CEL");
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(type + " " + std::to_string(id) + ": " + e.what());
    }
    return 0;
}

} // namespace

std::vector<uint8_t> PackSeqText(const std::string& text, bool cel, const std::string& name)
{
    Rows anims, frames, anchors;
    std::istringstream lines(text);
    std::string line;
    // number counts every line, blank and comment-only ones included, so messages point at the
    // real line of the file.
    for (int number = 1; std::getline(lines, line); ++number) {
        const std::vector<std::string> words = Words(line);
        if (words.empty())
            continue;
        const std::string where = name + ":" + std::to_string(number) + ": ";
        const LineKind* kind = nullptr;
        Rows* rows = nullptr;
        // A keyword is accepted only for the chosen type. "anchor" in a seq text, or "anim" in a
        // cel text, is an unknown line.
        if (!cel && words[0] == kAnim.keyword)
            kind = &kAnim, rows = &anims;
        else if (!cel && words[0] == kFrame.keyword)
            kind = &kFrame, rows = &frames;
        else if (cel && words[0] == kAnchor.keyword)
            kind = &kAnchor, rows = &anchors;
        else
            throw std::runtime_error(where + "unknown line: " + words[0]);
        // The count must match exactly. For example, "anchor 3" fails with "anchor wants 2
        // values".
        if (words.size() != kind->fields.size() + 1)
            throw std::runtime_error(where + kind->keyword + " wants " + std::to_string(kind->fields.size()) +
                                     " values");
        std::vector<int16_t> row;
        for (size_t i = 0; i < kind->fields.size(); ++i) {
            try {
                // Each value must fit in a signed 16-bit number. ParseNumber names the field, and
                // any failure is prefixed with the file name and line number.
                row.push_back(
                    static_cast<int16_t>(ParseNumber(words[i + 1], -32768, 32767, kind->fields[i])));
            } catch (const std::runtime_error& e) {
                throw std::runtime_error(where + e.what());
            }
        }
        // row[3] is the anim's count field. It alone must be non-negative; the other fields may be
        // negative.
        if (kind == &kAnim && row[3] < 0)
            throw std::runtime_error(where + "negative count: " + words[4]);
        rows->push_back(std::move(row));
    }
    std::vector<uint8_t> out;
    // The tables go out in a fixed order that ShowSeqBytes reads back: anims before frames. An
    // empty text gives tables with a count of 0, which is two zero shorts for a SEQ and one for a
    // CEL.
    if (cel) {
        PutTable(out, anchors, "anchor");
    } else {
        PutTable(out, anims, "anim");
        PutTable(out, frames, "frame");
    }
    return out;
}

std::string ShowSeqBytes(const std::vector<uint8_t>& bytes, bool cel)
{
    // The whole block is checked before anything is read, which is what lets ReadTable trust the
    // counts.
    if (const std::string fault = SeqBlockFault(bytes.data(), bytes.size(), cel); !fault.empty())
        throw std::runtime_error(fault);
    BigEndianReader in(bytes.data(), bytes.size());
    std::ostringstream out;
    if (cel) {
        PrintRows(out, kAnchor, ReadTable(in, kAnchor.fields.size()));
        return out.str();
    }
    // Both tables are read before either is printed, because the frame table follows the anim
    // table in the bytes.
    const Rows anims = ReadTable(in, kAnim.fields.size());
    const Rows frames = ReadTable(in, kFrame.fields.size());
    PrintRows(out, kAnim, anims);
    PrintRows(out, kFrame, frames);
    return out.str();
}

int RunQmSeq(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    return RunToolCommand("qmseq", args, err, Usage,
                          {{"seq", [&] { return Pack(args, false); }},
                           {"cel", [&] { return Pack(args, true); }},
                           {"show", [&] { return Show(args, out); }}});
}
