/*
 * Builds and caches a format description for each record type. A description is a byte string of
 * keyword codes: an enum keyword is followed by a zero-terminated name, and a count or fixed
 * keyword by a 4-byte value. Find looks a type up in the process-wide list. On a miss it loads
 * record 0 of that type through the library manager and compiles its text with CRawParser.
 * FormatCursor reads a compiled block back in the same encoding. AddRecordFormat and
 * AddLibIdFormat register blocks directly, either from a code array or from the type's text
 * record.
 */
#include "engine/resources/FormatList.h"

#include <cstring>

#include "engine/framework/Diag.h"
#include "engine/framework/EngineStrings.h"
#include "engine/resources/LibMgr.h"
#include "engine/resources/RawParser.h"
#include "engine/resources/RsrcBlock.h"

namespace {

// Indexed by format code: a keyword's position is the code CompileFormat stores, and its kind
// decides which operand bytes follow it, so reordering entries changes every compiled block. For
// example, "fnbyte" sits at position 19.
constexpr FormatKeyword kKeywords[kFmtCodeCount] = {
    {" ", kFmtKindPlain, 0},       {"byte", kFmtKindPlain, 1},     {"ubyte", kFmtKindPlain, 1},
    {"tbyte", kFmtKindEnum, 1},    {"tubyte", kFmtKindEnum, 1},    {"short", kFmtKindPlain, 2},
    {"ushort", kFmtKindPlain, 2},  {"tshort", kFmtKindEnum, 2},    {"tushort", kFmtKindEnum, 2},
    {"long", kFmtKindPlain, 4},    {"ulong", kFmtKindPlain, 4},    {"tlong", kFmtKindEnum, 4},
    {"tulong", kFmtKindEnum, 4},   {"string", kFmtKindPlain, 4},   {"list", kFmtKindPlain, 0},
    {"endlist", kFmtKindPlain, 0}, {"sizelist", kFmtKindCount, 0}, {"var", kFmtKindBreak, 0},
    {"fbyte", kFmtKindPlain, 1},   {"fnbyte", kFmtKindFixed, 1},   {"fnubyte", kFmtKindFixed, 1},
    {"fshort", kFmtKindPlain, 2},  {"fnshort", kFmtKindFixed, 2},  {"fnushort", kFmtKindFixed, 2},
    {"flong", kFmtKindPlain, 4},   {"fnlong", kFmtKindFixed, 4},   {"fnulong", kFmtKindFixed, 4},
    {"fstring", kFmtKindPlain, 4},
};

// The longest identifier a format text may hold.
constexpr size_t kMaxFormatWord = 2047;

// Only ASCII capitals fold, so keywords and record types match regardless of their letter case.
char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualFolded(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (FoldAscii(a[i]) != FoldAscii(b[i]))
            return false;
    return true;
}

// A record type as the table keeps it: at most 4 characters.
std::string_view TypeKey(const char* type) { return std::string_view(type, strnlen(type, 4)); }

// Reports the message naming the format record being read (record 0 of its type).
void FailFormat(int32_t message, const char* type, int32_t id, uint32_t line)
{
    const std::string text =
        GetEngineText(message) + ": " + std::string(TypeKey(type)) + " " + std::to_string(id);
    ReportError(kReportFatal, text.c_str(), "TextRsrc", line);
}

void AppendValue(FormatBlock& format, int32_t value)
{
    uint8_t bytes[4];
    std::memcpy(bytes, &value, 4);
    format.insert(format.end(), bytes, bytes + 4);
}

} // namespace

// A code past the table falls back to entry 0 instead of reading outside it.
const FormatKeyword& GetFormatKeyword(uint8_t code) { return kKeywords[code < kFmtCodeCount ? code : 0]; }

// A linear, case-insensitive search over the table. It gives -1 for a word that is no keyword,
// which CompileFormat treats as an error.
int FindFormatKeyword(std::string_view word)
{
    for (int code = 0; code < kFmtCodeCount; ++code)
        if (EqualFolded(word, kKeywords[code].keyword))
            return code;
    return -1;
}

// At the end of the block it keeps giving kFmtNone, so a walk over a truncated block stops instead
// of overrunning.
uint8_t FormatCursor::ReadCode() { return AtEnd() ? uint8_t{kFmtNone} : format_[pos_++]; }

// Reads up to the zero byte that CompileFormat appends after an enum name and consumes that
// terminator. At the end of the block it returns whatever was read.
std::string FormatCursor::ReadName()
{
    std::string name;
    while (!AtEnd() && format_[pos_] != 0)
        name += static_cast<char>(format_[pos_++]);
    if (!AtEnd())
        ++pos_;
    return name;
}

// Bytes missing at the end read as 0. Both this and AppendValue copy with memcpy, so values keep
// host byte order.
int32_t FormatCursor::ReadValue()
{
    uint8_t bytes[4] = {};
    for (uint8_t& b : bytes)
        b = AtEnd() ? 0 : format_[pos_++];
    int32_t value;
    std::memcpy(&value, bytes, 4);
    return value;
}

// One list for the whole process, built on first use.
CFormatList& CFormatList::Get()
{
    static CFormatList list;
    return list;
}

// The zero-initialised type takes at most 4 characters; a 4-character type has no terminator,
// which TypeKey's strnlen bound allows for. Duplicates are not checked, and Lookup returns the
// earliest entry for a type.
void CFormatList::AddItem(const char* type, std::unique_ptr<FormatBlock> format)
{
    Entry entry{};
    if (type)
        std::strncpy(entry.type, type, 4);
    entry.format = std::move(format);
    entries_.push_back(std::move(entry));
}

void CFormatList::AddInline(const char* type, int32_t n, const uint8_t* codes)
{
    // A null type, null codes or n below 1 add nothing.
    if (!type || !codes || n < 1)
        return;
    AddItem(type, std::make_unique<FormatBlock>(codes, codes + n));
}

void CFormatList::Add(const char* type)
{
    std::unique_ptr<CRsrcBlock> text = GetLibMgr()->LoadResource(type, 0, 0xFFFFFFFF, false);
    // A missing or empty record reports a fatal error and adds nothing, so the next Find for the
    // type tries loading again.
    if (!text || text->GetSize() < 1) {
        FailFormat(text ? 14 : 12, type, 0, text ? 1299 : 1296);
        return;
    }
    AddItem(type, CompileFormat(text.get()));
}

// Compares only the first 4 characters, ignoring case: "lid" finds an entry stored as "LID".
const FormatBlock* CFormatList::Lookup(const char* type) const
{
    if (!type)
        return nullptr;
    const std::string_view key = TypeKey(type);
    for (const Entry& entry : entries_)
        if (EqualFolded(TypeKey(entry.type), key))
            return entry.format.get();
    return nullptr;
}

const FormatBlock* CFormatList::Find(const char* type)
{
    if (!type)
        return nullptr;
    if (const FormatBlock* format = Lookup(type))
        return format;
    Add(type);
    return Lookup(type);
}

// Each word becomes its code. "tbyte Color" gives code 3, the bytes of "Color" and a 0; "fnbyte 8"
// gives code 19 and the 4-byte value 8, which is read as an expression. Compiling stops at the
// first unknown word, after reporting it, and returns what was built so far.
std::unique_ptr<FormatBlock> CFormatList::CompileFormat(CRsrcBlock* text)
{
    auto format = std::make_unique<FormatBlock>();
    CRawParser parser(text, 0xFFFFFFFF);
    parser.Preprocess();
    // GetPos and GetEnd give pointers only while the source is locked, so the loop below depends
    // on this lock.
    parser.LockSource();
    parser.SkipBlanks();
    while (parser.GetPos() < parser.GetEnd()) {
        const std::string word = parser.ReadIdent(kMaxFormatWord, true);
        const int code = FindFormatKeyword(word);
        if (code < 0) {
            FailFormat(15, text->GetType(), text->GetId(), 1480);
            break;
        }
        format->push_back(static_cast<uint8_t>(code));
        switch (kKeywords[code].kind) {
        case kFmtKindEnum: {
            const std::string name = parser.ReadIdent(kMaxFormatWord, true);
            format->insert(format->end(), name.begin(), name.end());
            format->push_back(0);
            break;
        }
        case kFmtKindCount:
        case kFmtKindFixed: AppendValue(*format, parser.ReadLong("CFormatList::Add")); break;
        default: break;
        }
        parser.SkipBlanks();
    }
    parser.UnlockSource();
    return format;
}

void AddRecordFormat(const char* type, int32_t n, const uint8_t* codes)
{
    // One or more codes are registered as given; otherwise the format is compiled from the type's
    // text record.
    if (n >= 1)
        CFormatList::Get().AddInline(type, n, codes);
    else
        CFormatList::Get().Add(type);
}

void AddLibIdFormat()
{
    // The "LID" record: two unsigned longs, a long and two strings.
    static const uint8_t codes[] = {kFmtULong, kFmtULong, kFmtLong, kFmtString, kFmtString};
    AddRecordFormat("LID", static_cast<int32_t>(sizeof codes), codes);
}
