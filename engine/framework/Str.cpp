/*
 * A string class that owns a heap buffer of NUL-terminated text, while every empty string shares
 * one static text that is never freed or written. Each edit builds a fresh buffer with Allocate
 * and hands it to Adopt, which frees the old one. Length is counted with strlen, so the text ends
 * at its first NUL. Positions are 0-based, except in ExtractTo, which counts from 1.
 */
#include "engine/framework/Str.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "engine/framework/Diag.h"
#include "engine/framework/EngineStrings.h"
#include "engine/framework/TplRec.h"

namespace {

// The engine message reported for an index outside the text.
constexpr int32_t kIndexOutOfRangeString = 11;

// The one text every empty string points at. It is never freed and never written.
char g_emptyText[1] = {'\0'};

std::string_view View(const CStr& s)
{
    return std::string_view(s.GetText(), static_cast<size_t>(s.GetLength()));
}

bool InSet(const CStr& set, char c) { return c != '\0' && std::strchr(set.GetText(), c) != nullptr; }

char FoldCase(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

} // namespace

// ---- Storage ---------------------------------------------------------------------------

char* CStr::Allocate(size_t length)
{
    // Zero length gives the shared empty text, so callers must not write into it.
    if (length == 0)
        return g_emptyText;
    char* buffer = new char[length + 1];
    buffer[length] = '\0';
    return buffer;
}

void CStr::Adopt(char* buffer)
{
    // A buffer holding empty text is freed and swapped for the shared text, so every empty string
    // keeps that one pointer.
    if (buffer != g_emptyText && buffer[0] == '\0') {
        delete[] buffer;
        buffer = g_emptyText;
    }
    // Skips the shared text and the buffer being adopted, so Adopt(text_) frees nothing.
    if (text_ != g_emptyText && text_ != buffer)
        delete[] text_;
    text_ = buffer;
}

// Counts up to the first NUL, not the allocated size.
size_t CStr::Size() const { return std::strlen(text_); }

int32_t CStr::GetLength() const { return static_cast<int32_t>(std::min<size_t>(Size(), INT32_MAX)); }

// ---- Construction ----------------------------------------------------------------------

CStr::CStr() : text_(g_emptyText) {}

// Goes through the char* constructor, so the copy gets its own buffer and an empty source stays on
// the shared text.
CStr::CStr(const CStr& other) : CStr(other.text_) {}

// Takes the buffer and leaves other on the shared empty text.
CStr::CStr(CStr&& other) noexcept : text_(other.text_) { other.text_ = g_emptyText; }

// A null source or n of 0 or less gives an empty string; otherwise the first n characters are
// taken.
CStr::CStr(const CStr* source, int32_t n) : text_(g_emptyText)
{
    if (source && n > 0)
        *this = CStr(source->text_, n);
}

CStr::CStr(const char* text, int32_t n) : text_(g_emptyText)
{
    if (!text || text == g_emptyText || text[0] == '\0')
        return;
    // n characters are taken; a shorter text ends early and the rest of the buffer is NUL.
    const size_t available = n > 0 ? strnlen(text, static_cast<size_t>(n)) : std::strlen(text);
    // For "abc" with n 5, available is 3 and the buffer holds "abc" and three NULs, so the length
    // reads 3; with n 2 it is "ab".
    const size_t length = n > 0 ? static_cast<size_t>(n) : available;
    char* buffer = Allocate(length);
    std::memset(buffer, 0, length);
    std::memcpy(buffer, text, available); // NOLINT(bugprone-not-null-terminated-result): Allocate ends it
    Adopt(buffer);
}

// Example with grouping: -1234567 gathers "765,432,1-" backwards, and the reverse gives
// "-1,234,567". At most 14 characters fit easily in 32.
CStr::CStr(int32_t value, bool grouping) : text_(g_emptyText)
{
    // The magnitude is taken in 64 bits so the most negative value prints as well.
    uint64_t magnitude = value < 0 ? static_cast<uint64_t>(-static_cast<int64_t>(value)) : value;
    char digits[32];
    size_t n = 0;
    int inGroup = 0;
    do {
        // A comma goes before the 4th, 7th and 10th digit from the right.
        if (grouping && inGroup == 3) {
            digits[n++] = ',';
            inGroup = 0;
        }
        digits[n++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
        ++inGroup;
    } while (magnitude != 0);
    if (value < 0)
        digits[n++] = '-';
    std::reverse(digits, digits + n);
    digits[n] = '\0';
    *this = CStr(digits);
}

CStr::~CStr()
{
    if (text_ != g_emptyText)
        delete[] text_;
}

CStr& CStr::operator=(const CStr& other)
{
    // The copy is made first and its buffer handed to Adopt, so the old text is freed only after
    // the copy exists.
    if (this != &other)
        Adopt(CStr(other).Release());
    return *this;
}

CStr& CStr::operator=(CStr&& other) noexcept
{
    if (this != &other) {
        // Adopt frees this string's old text before taking other's buffer.
        Adopt(other.text_);
        other.text_ = g_emptyText;
    }
    return *this;
}

// The caller takes the buffer, which may be the shared empty text and then must never be deleted.
char* CStr::Release()
{
    char* text = text_;
    text_ = g_emptyText;
    return text;
}

// A null source empties this string; otherwise the source is moved out and left empty.
void CStr::Assign(std::unique_ptr<CStr> source)
{
    if (!source) {
        Empty();
        return;
    }
    *this = std::move(*source);
}

// ---- Concatenation ---------------------------------------------------------------------

namespace {

// Joins three pieces into a buffer of exactly their summed length.
void Join3(std::string_view a, std::string_view b, std::string_view c, char* out)
{
    // Writes no terminator; Allocate has already placed it at the summed length.
    for (std::string_view piece : {a, b, c})
        out = std::copy(piece.begin(), piece.end(), out);
}

} // namespace

void CStr::Append(const CStr& other)
{
    // Appending is an insert at index -1, the end.
    if (!other.IsEmpty())
        Insert(other, -1);
}

void CStr::Append(const CStr* other)
{
    if (other)
        Append(*other);
}

CStr& CStr::operator+=(const CStr& other)
{
    Append(other);
    return *this;
}

CStr operator+(const CStr& a, const CStr& b)
{
    CStr result(a);
    result.Append(b);
    return result;
}

void CStr::Prepend(const CStr& other) { Insert(other, 0); }

bool CStr::Insert(const CStr& other, int32_t index)
{
    const std::string_view self = View(*this);
    // Index -1 means the end, and an index equal to the length also appends; other negatives or
    // larger values fail. For example, "abc" with "X" at 1 gives "aXbc".
    if (index < -1 || index > static_cast<int64_t>(self.size()))
        return false;
    if (other.IsEmpty())
        return true;
    const size_t at = index == -1 ? self.size() : static_cast<size_t>(index);
    const std::string_view add = View(other);
    char* buffer = Allocate(self.size() + add.size());
    Join3(self.substr(0, at), add, self.substr(at), buffer);
    Adopt(buffer);
    return true;
}

void CStr::Empty() { Adopt(g_emptyText); }

// ---- Access and search -----------------------------------------------------------------

char CStr::GetAt(int16_t index) const
{
    const int32_t length = GetLength();
    // -1 reads the last character; any index outside the text gives '\0'.
    if (index == -1)
        return length > 0 ? text_[length - 1] : '\0';
    if (index < 0 || index >= length)
        return '\0';
    return text_[index];
}

void CStr::SetAt(int32_t index, char c)
{
    // An empty string writes nothing, which keeps the shared text unwritten.
    if (IsEmpty())
        return;
    // An index outside the text is reported as fatal through ReportError with the engine's index
    // message.
    if (index < 0 || index >= GetLength())
        ReportError(kReportFatal, GetEngineText(kIndexOutOfRangeString).c_str(), "Str", 1010);
    text_[index] = c;
}

int32_t CStr::Find(char c, int32_t start) const
{
    const std::string_view self = View(*this);
    // A negative start counts as 0; a start at or past the end gives -1.
    start = std::max(start, 0);
    if (static_cast<size_t>(start) >= self.size())
        return -1;
    const size_t found = self.find(c, static_cast<size_t>(start));
    return found == std::string_view::npos ? -1 : static_cast<int32_t>(found);
}

int32_t CStr::FindAnyOf(const CStr& set, int32_t start) const
{
    const std::string_view self = View(*this);
    start = std::max(start, 0);
    if (static_cast<size_t>(start) >= self.size() || set.IsEmpty())
        return -1;
    const size_t found = self.find_first_of(View(set), static_cast<size_t>(start));
    return found == std::string_view::npos ? -1 : static_cast<int32_t>(found);
}

int32_t CStr::FindNext(const CStr& what, int32_t& pos) const
{
    const std::string_view self = View(*this);
    // pos is a cursor. A hit moves it past the match, and a miss sets it to the length, so
    // repeated calls end. For "abab" and "ab" from 0, the calls return 0 (pos 2), then 2 (pos 4),
    // then -1.
    if (what.IsEmpty() || pos < 0 || static_cast<size_t>(pos) >= self.size())
        return -1;
    const size_t found = self.find(View(what), static_cast<size_t>(pos));
    if (found == std::string_view::npos) {
        pos = static_cast<int32_t>(self.size());
        return -1;
    }
    pos = static_cast<int32_t>(found + static_cast<size_t>(what.GetLength()));
    return static_cast<int32_t>(found);
}

int32_t CStr::CompareText(const char* a, const char* b, bool caseSensitive)
{
    // A null first text sorts first, even against a null second text.
    if (!a)
        return -1;
    if (!b)
        return 1;
    for (;; ++a, ++b) {
        const char ca = caseSensitive ? *a : FoldCase(*a);
        const char cb = caseSensitive ? *b : FoldCase(*b);
        // Stops at the first difference or at the common end and returns the byte difference; only
        // ASCII A–Z are folded.
        if (ca != cb || ca == '\0')
            return static_cast<unsigned char>(ca) - static_cast<unsigned char>(cb);
    }
}

// Compare ignores case but == does not, so "A" and "a" compare as 0 yet are unequal.
int32_t CStr::Compare(const CStr& other) const { return CompareText(text_, other.text_, false); }

bool CStr::operator==(const CStr& other) const { return std::strcmp(text_, other.text_) == 0; }

// ---- Cutting and editing ---------------------------------------------------------------

bool CStr::ExtractTo(int32_t pos, int32_t count, CStr* dest) const
{
    const int32_t length = GetLength();
    // pos counts from 1; 0 means from the start and -1 means the last count characters; other
    // values below 1 fail, as does an empty text.
    if (!dest || length == 0 || pos > length || (pos < 1 && pos != 0 && pos != -1))
        return false;
    // For "hello", pos 2 with kAllAvailable gives 4 available, first 1, and "ello"; pos -1 with
    // count 2 gives first 3 and "lo".
    const int32_t available = pos < 1 ? length : length - (pos - 1);
    if (count == kAllAvailable)
        count = available;
    if (count < 0 || count > available)
        return false;
    int32_t first = pos - 1;
    if (pos == 0)
        first = 0;
    else if (pos == -1)
        first = length - count;
    *dest = Slice(text_ + first, count);
    return true;
}

bool CStr::Extract(int32_t pos, int32_t count)
{
    // The result is built aside, so this string stays unchanged when extraction fails.
    CStr result;
    if (!ExtractTo(pos, count, &result))
        return false;
    *this = std::move(result);
    return true;
}

bool CStr::Delete(int32_t index, int32_t count)
{
    const int32_t length = GetLength();
    if (index >= length)
        return false;
    // A negative index clips to 0 and shortens count by one minus index: index -2 with count 5
    // becomes index 0 with count 2.
    if (index < 0) {
        count = count - 1 + index;
        index = 0;
    }
    // Having nothing to remove still counts as success.
    if (count <= 0 || length == 0)
        return true;
    count = std::min(count, length - index);
    const std::string_view self = View(*this);
    char* buffer = Allocate(self.size() - static_cast<size_t>(count));
    Join3(self.substr(0, static_cast<size_t>(index)), {}, self.substr(static_cast<size_t>(index + count)),
          buffer);
    Adopt(buffer);
    return true;
}

void CStr::DeleteLeft(int32_t n) { Delete(0, n); }

void CStr::DeleteRight(int32_t n)
{
    const int32_t length = GetLength();
    n = std::min(n, length);
    if (n > 0)
        Delete(length - n, n);
}

bool CStr::Replace(const CStr& from, const CStr& to)
{
    const std::string_view self = View(*this);
    const std::string_view what = View(from);
    const std::string_view with = View(to);
    if (what.empty() || self.empty() || what.size() > self.size())
        return false;
    size_t occurrences = 0;
    // A first pass counts non-overlapping matches so the buffer is sized exactly. "aaaa" with "aa"
    // replaced by "b" gives 2 matches and a size of 4-4+2 = 2, making "bb".
    for (size_t at = self.find(what); at != std::string_view::npos; at = self.find(what, at + what.size()))
        ++occurrences;
    if (occurrences == 0)
        return false;
    char* buffer = Allocate(self.size() - occurrences * what.size() + occurrences * with.size());
    char* out = buffer;
    size_t from_ = 0;
    // The second pass copies the text between matches, then the replacement, and resumes after
    // each match, so it meets the same matches as the count.
    for (size_t at = self.find(what); at != std::string_view::npos; at = self.find(what, from_)) {
        out = std::copy(self.begin() + static_cast<ptrdiff_t>(from_),
                        self.begin() + static_cast<ptrdiff_t>(at), out);
        out = std::copy(with.begin(), with.end(), out);
        from_ = at + what.size();
    }
    std::copy(self.begin() + static_cast<ptrdiff_t>(from_), self.end(), out);
    Adopt(buffer);
    return true;
}

bool CStr::RemoveChars(const CStr& set)
{
    // An empty text answers false; otherwise true, even when nothing was removed.
    if (IsEmpty())
        return false;
    const std::string_view self = View(*this);
    const size_t kept =
        static_cast<size_t>(std::count_if(self.begin(), self.end(), [&](char c) { return !InSet(set, c); }));
    char* buffer = Allocate(kept);
    std::copy_if(self.begin(), self.end(), buffer, [&](char c) { return !InSet(set, c); });
    Adopt(buffer);
    return true;
}

std::unique_ptr<CStr> CStr::SpanOf(const CStr& set, int32_t& pos) const
{
    const int32_t length = GetLength();
    // A pos outside the text gives an empty result and leaves pos alone. Otherwise the run of set
    // characters from pos is taken and pos moves past it; a non-set character at pos gives an
    // empty result.
    if (pos < 0 || pos >= length)
        return std::make_unique<CStr>();
    int32_t end = pos;
    while (end < length && InSet(set, text_[end]))
        ++end;
    auto span = std::make_unique<CStr>(Slice(text_ + pos, end - pos));
    pos = end;
    return span;
}

std::unique_ptr<CStr> CStr::NextSpanOf(const CStr& set, int32_t& pos) const
{
    // Moves pos to the first set character at or after it; with none, pos is left unchanged.
    int32_t start = FindAnyOf(set, pos);
    if (start < 0)
        return std::make_unique<CStr>();
    return SpanOf(set, pos = start);
}

std::unique_ptr<CStr> CStr::NextToken(const CStr& set, int32_t& pos) const
{
    const int32_t length = GetLength();
    if (pos < 0 || pos >= length)
        return std::make_unique<CStr>();
    // A delimiter at pos gives an empty token and steps past only that one delimiter, so "a,,b"
    // split on "," yields "a", "", "", "b".
    if (InSet(set, text_[pos])) {
        ++pos;
        return std::make_unique<CStr>();
    }
    int32_t end = FindAnyOf(set, pos);
    if (end < 0)
        end = length;
    auto token = std::make_unique<CStr>(Slice(text_ + pos, end - pos));
    pos = end;
    return token;
}

std::unique_ptr<CTplRec> CStr::Tokenize(const CStr& set) const
{
    // Unlike NextToken, delimiter runs are skipped, so no empty tokens occur. The result is null
    // when the text is empty or holds only delimiters.
    std::unique_ptr<CTplRec> list;
    const std::string_view self = View(*this);
    size_t at = 0;
    while (at < self.size()) {
        while (at < self.size() && InSet(set, self[at]))
            ++at;
        size_t end = at;
        while (end < self.size() && !InSet(set, self[end]))
            ++end;
        if (end == at)
            break;
        if (!list)
            list = std::make_unique<CTplRec>();
        list->Add(std::make_unique<CStr>(Slice(text_ + at, static_cast<int32_t>(end - at))));
        at = end;
    }
    return list;
}

// Words are split on whitespace and the characters , . ! ? ; :
std::unique_ptr<CTplRec> CStr::SplitWords() const { return Tokenize(CStr(" \r\n\t\f\v,.!?;:")); }

void CStr::SetLength(int32_t n)
{
    const int32_t length = GetLength();
    // Truncates, or pads with spaces to n characters; a negative n or the current length leaves
    // the text unchanged.
    if (n < 0 || n == length)
        return;
    *this = Resized(n, ' ');
}

void CStr::SetSize(int32_t n)
{
    const int32_t length = GetLength();
    // Non-positive n, or n equal to the length plus one, leaves the text unchanged; n 1 empties
    // it. Otherwise the text becomes n characters, padded with byte 0x01.
    if (n <= 0 || n == length + 1)
        return;
    if (n == 1) {
        Empty();
        return;
    }
    *this = Resized(n, '\x01');
}

void CStr::MakeUpper()
{
    // Only ASCII letters change, in place; on the shared empty text the loop never runs.
    for (char* p = text_; *p; ++p)
        if (*p >= 'a' && *p <= 'z')
            *p = static_cast<char>(*p - 'a' + 'A');
}

void CStr::MakeLower()
{
    for (char* p = text_; *p; ++p)
        *p = FoldCase(*p);
}

void CStr::Reverse() { std::reverse(text_, text_ + Size()); }

// ---- Numbers ---------------------------------------------------------------------------

bool CStr::ParseNumber(int32_t* out, int32_t base) const
{
    if (!out)
        return false;
    *out = 0;
    if (IsEmpty())
        return false;
    std::string_view digits = View(*this);
    // Only a leading '-' is taken as a sign; '+' and spaces count as invalid digits.
    const bool negative = digits.front() == '-';
    if (negative)
        digits.remove_prefix(1);
    if (base == 0) {
        base = 10;
        // Base 0 picks 16 only for "0x" or "0X" followed by at least one character; otherwise it
        // picks 10.
        if (digits.size() >= 3 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
            base = 16;
            digits.remove_prefix(2);
        }
    }
    uint32_t value = 0; // wraps the way the 32-bit accumulator does
    for (char c : digits) {
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'z')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'Z')
            digit = c - 'A' + 10;
        // In base 10, commas are skipped, so "1,234" parses to 1234.
        if (base == 10 && c == ',')
            continue;
        // The first invalid character stops parsing: out keeps the value so far, unnegated, and
        // the answer is false. For example, "12z" gives 12.
        if (digit < 0 || digit >= base) {
            *out = static_cast<int32_t>(value);
            return false;
        }
        value = value * static_cast<uint32_t>(base) + static_cast<uint32_t>(digit);
    }
    *out = static_cast<int32_t>(value);
    // Negates only a positive result, so a value that wrapped negative keeps its sign.
    if (negative && *out > 0)
        *out = -*out;
    return true;
}

// ---- Helpers used above ----------------------------------------------------------------

CStr CStr::Slice(const char* text, int32_t n) { return n > 0 ? CStr(text, n) : CStr(); }

CStr CStr::Resized(int32_t n, char pad) const
{
    const std::string_view self = View(*this);
    // Shrinking keeps the prefix and growing pads: "ab" resized to 4 with ' ' gives "ab  ".
    const size_t size = static_cast<size_t>(std::max(n, 0)); // a negative length is empty
    char* buffer = Allocate(size);
    const size_t kept = std::min(size, self.size());
    std::copy_n(self.data(), kept, buffer);
    std::memset(buffer + kept, pad, size - kept);
    CStr result;
    result.Adopt(buffer);
    return result;
}
