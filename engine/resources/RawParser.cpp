// The definition-text parser: the text it works on, blanks and comments, identifiers, numbers,
// value expressions, string values and the typed field readers. The directives are in
// RawParserDirectives.cpp.
#include "engine/resources/RawParser.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <limits>

#include "engine/framework/TextChars.h"

namespace {

// The only operators ReadExpression recognises. None has precedence over another.
bool IsOperator(char c)
{
    return c == '+' || c == '-' || c == '*' || c == '/' || c == '%' || c == '&' || c == '|';
}

// 32-bit two's complement arithmetic, applied strictly left to right. Division and remainder
// by 0 give 0; the one quotient that does not fit (the smallest value by -1) wraps.
int32_t ApplyOperator(char op, int32_t a, int32_t b)
{
    // The arithmetic is done unsigned so that overflow wraps instead of being undefined: INT32_MAX
    // + 1 gives INT32_MIN.
    const uint32_t ua = static_cast<uint32_t>(a), ub = static_cast<uint32_t>(b);
    switch (op) {
    case '+': return static_cast<int32_t>(ua + ub);
    case '-': return static_cast<int32_t>(ua - ub);
    case '*': return static_cast<int32_t>(ua * ub);
    case '/':
        if (b == 0)
            return 0;
        return (a == INT32_MIN && b == -1) ? INT32_MIN : a / b;
    case '%':
        // A remainder by -1 is always 0, and returning early avoids INT32_MIN % -1, which C++
        // leaves undefined.
        if (b == 0 || b == -1)
            return 0;
        return a % b;
    case '&': return static_cast<int32_t>(ua & ub);
    case '|': return static_cast<int32_t>(ua | ub);
    default: return a;
    }
}

} // namespace

// Every parser starts with the predefined symbols _WIN_ and _WIN32_, both of value 1, plus a text
// symbol APPVERSTR when version text is available.
CRawParser::CRawParser(std::string_view text, const char* type, int32_t id, uint32_t includeMask)
    : symbols_(std::make_unique<CRawDefList>()), includeMask_(includeMask), text_(text), id_(id)
{
    // Copies at most sizeof type_ - 1 characters and never touches the last byte.
    if (type)
        std::strncpy(type_, type, sizeof type_ - 1);
    symbols_->AddSymbol("_WIN_", 1, kSymPredefined, {}, {});
    symbols_->AddSymbol("_WIN32_", 1, kSymPredefined, {}, {});
    if (const char* version = ApplicationVersionText())
        symbols_->AddSymbol("APPVERSTR", 0, kSymPredefined, {}, version);
}

CRawParser::~CRawParser() = default;

// The pointers exist only while the source is locked; otherwise both are null, so callers that
// compare GetPos with GetEnd need LockSource first.
const char* CRawParser::GetPos() const { return lockCount_ > 0 ? text_.data() + pos_ : nullptr; }

const char* CRawParser::GetEnd() const
{
    if (lockCount_ == 0)
        return nullptr;
    return text_.data() + (text_.empty() ? 0 : text_.size() - 1);
}

void CRawParser::LockSource()
{
    ++lockCount_;
    // Every lock restarts reading at the beginning of the text.
    pos_ = 0;
}

// Clears every lock at once, however many LockSource calls came before.
void CRawParser::UnlockSource() { lockCount_ = 0; }

void CRawParser::CutText(int32_t offset, int32_t n)
{
    // An offset outside the text or an n of 0 or less does nothing. After a cut, the text is
    // written back and a locked parser resumes at the cut point.
    if (offset < 0 || n <= 0 || static_cast<size_t>(offset) >= text_.size())
        return;
    ReplaceText(static_cast<size_t>(offset), static_cast<size_t>(n), {});
    WriteBack();
    if (lockCount_ > 0)
        pos_ = static_cast<size_t>(offset);
}

void CRawParser::DefineSymbol(std::string_view name, int32_t value, int32_t kind, std::string_view enumName,
                              std::string_view text)
{
    // Definitions are dropped while skipping, and nameless ones are dropped too.
    if (!skipping_ && !name.empty())
        symbols_->AddSymbol(name, value, kind, enumName, text);
}

bool CRawParser::LookupValue(std::string_view name, int32_t* value, std::string_view enumName) const
{
    // Only numeric symbols count; with an enumName given, the symbol must also belong to that
    // enum.
    const RawSymbol* symbol = FindSymbol(name);
    if (!symbol || !symbol->numeric)
        return false;
    if (!enumName.empty() && symbol->enumName != enumName)
        return false;
    if (value)
        *value = symbol->value;
    return true;
}

bool CRawParser::LookupText(std::string_view name, std::string* text, size_t n) const
{
    const RawSymbol* symbol = FindSymbol(name);
    // Enum members have no text. With n given, the text is cut to n - 1 characters: n 4 keeps
    // "abc" of "abcdef", and n 0 gives empty text.
    if (!symbol || symbol->kind == kSymEnumMember)
        return false;
    if (text)
        *text = symbol->text.substr(0, n > 0 ? n - 1 : 0);
    return true;
}

// ---- Blanks, comments and identifiers ----

void CRawParser::SkipBlanks()
{
    // Repeats until a pass moves nothing, so blanks and comments mixed in any order are all passed
    // over. A block comment with no close runs to the end of the text.
    for (;;) {
        const size_t before = pos_;
        while (IsBlankChar(Cur()))
            ++pos_;
        if (Cur() == '/' && At(pos_ + 1) == '/') {
            pos_ += 2;
            while (!AtTextEnd() && !IsLineEnd(Cur()))
                ++pos_;
            // A line comment also consumes the line ends that follow it.
            while (IsLineEnd(Cur()))
                ++pos_;
        } else if (Cur() == '/' && At(pos_ + 1) == '*') {
            pos_ += 2;
            while (!AtTextEnd() && !(Cur() == '*' && At(pos_ + 1) == '/'))
                ++pos_;
            if (!AtTextEnd())
                pos_ += 2;
        }
        if (pos_ == before)
            return;
    }
}

void CRawParser::SkipSpaces()
{
    // Only spaces and tabs are skipped, so single-line reading never leaves its line except
    // through a continuation.
    while (Cur() == ' ' || Cur() == '\t')
        ++pos_;
    // A backslash directly before a line end continues the line.
    while (Cur() == '\\' && IsLineEnd(At(pos_ + 1))) {
        ++pos_;
        while (IsLineEnd(Cur()))
            ++pos_;
        while (Cur() == ' ' || Cur() == '\t')
            ++pos_;
    }
}

void CRawParser::SkipBlanksIf(bool multiLine)
{
    if (multiLine)
        SkipBlanks();
    else
        SkipSpaces();
}

bool CRawParser::SkipComma(bool multiLine)
{
    // Blanks are skipped even when no comma follows; a false result leaves pos_ after those
    // blanks.
    SkipBlanksIf(multiLine);
    if (Cur() != ',')
        return false;
    ++pos_;
    SkipBlanksIf(multiLine);
    return true;
}

std::string CRawParser::ScanIdent(size_t maxLength)
{
    std::string name;
    // A longer name is cut, but read whole so that its tail does not become the next value.
    for (; IsIdentChar(Cur()); ++pos_)
        if (name.size() < maxLength)
            name += Cur();
    return name;
}

std::string CRawParser::ReadIdent(size_t maxLength, bool multiLine)
{
    SkipBlanksIf(multiLine);
    std::string name = ScanIdent(maxLength);
    SkipBlanksIf(multiLine);
    return name;
}

bool CRawParser::AtLineStart() const
{
    // True when only spaces and tabs lie between the previous line end, or the start of the text,
    // and pos_.
    size_t i = pos_;
    while (i > 0) {
        const char c = text_[i - 1];
        if (IsLineEnd(c))
            return true;
        if (c != ' ' && c != '\t')
            return false;
        --i;
    }
    return true;
}

bool CRawParser::MatchKeyword(const char* keyword, bool multiLine)
{
    // The whole identifier must match exactly, letter case included. On a mismatch, pos_ goes back
    // to where it was, before any skipped blanks.
    const size_t start = pos_;
    if (ReadIdent(kMaxName, multiLine) == keyword)
        return true;
    pos_ = start;
    return false;
}

// ---- Numbers and value expressions ----

int32_t CRawParser::ParseNumber(const char* label, int16_t* status, bool report)
{
    // Numbers are decimal by default. "0x" starts hex, and a run of 0s and 1s followed by b is
    // binary: "101b" gives 5, with the b skipped. Digits build up in a uint32, so large values
    // wrap. Reading stops at a zero, a blank or a line end, or at a non-digit once a digit has
    // been read.
    const size_t start = pos_;
    uint32_t value = 0;
    int base = 10;
    bool haveDigit = false;
    if (Cur() == '0' && (At(pos_ + 1) == 'x' || At(pos_ + 1) == 'X')) {
        base = 16;
        pos_ += 2;
    } else if (Cur() == '\'') {
        // A character constant: up to four characters, each a signed byte.
        ++pos_;
        int count = 0;
        for (; !AtTextEnd() && Cur() != '\''; ++pos_) {
            if (++count > 4) {
                if (count == 5)
                    Fail(kErrCharConstant, text_.data() + start, pos_, 30);
                continue;
            }
            // Each character shifts what came before up 8 bits, so 'AB' gives 'A' * 256 + 'B'. A
            // character above 127 is taken as a negative byte before it is added.
            value =
                value * 256u + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(Cur())));
        }
        if (Cur() == '\'')
            ++pos_;
        haveDigit = true;
    } else {
        size_t i = pos_;
        while (At(i) == '0' || At(i) == '1')
            ++i;
        if (i > pos_ && (At(i) == 'b' || At(i) == 'B'))
            base = 2;
    }
    for (;;) {
        const char c = Cur();
        if (c == '\0' || c == ' ' || c == '\t' || IsLineEnd(c))
            break;
        if (base == 2 && (c == 'b' || c == 'B')) {
            ++pos_;
            continue;
        }
        const int digit = DigitValue(c, base);
        // A non-digit before any digit is a failure, and pos_ goes back to the start so that the
        // caller can read the same place as a name.
        if (digit < 0) {
            if (haveDigit)
                break;
            const size_t bad = pos_;
            if (status)
                *status = 1;
            pos_ = start;
            if (report)
                Fail(kErrNotAValue, label, bad, base);
            return 0;
        }
        value = value * static_cast<uint32_t>(base) + static_cast<uint32_t>(digit);
        haveDigit = true;
        ++pos_;
    }
    if (!haveDigit) {
        // "0x" at the end of the text.
        if (status)
            *status = 1;
        pos_ = start;
        if (report)
            Fail(kErrNotAValue, label, pos_, base);
        return 0;
    }
    if (status)
        *status = 0;
    return static_cast<int32_t>(value);
}

// Operands combine strictly left to right, starting from 0 with a pending '+': "2+3*4" gives
// ((0+2)+3)*4 = 20, and "-5" gives 0-5. After an operand the expression ends unless an operator
// follows. A failed number is read as a symbol name, looked up first in enumName and then, unless
// enumOnly is set, among all numeric symbols. Any failure sets the status to 1 and stops with the
// result so far.
int32_t CRawParser::ReadExpression(const char* label, const char* enumName, int16_t* status, bool report,
                                   bool enumOnly, bool multiLine, bool skipComma)
{
    const std::string_view enumView = enumName ? enumName : "";
    int32_t result = 0;
    char pending = '+';
    int16_t exprStatus = 0;
    auto commentFollows = [this] { return Cur() == '/' && (At(pos_ + 1) == '/' || At(pos_ + 1) == '*'); };
    while (!AtTextEnd()) {
        if (IsOperator(Cur())) {
            pending = Cur();
            ++pos_;
            if (!multiLine && pending == '/' && (Cur() == '/' || Cur() == '*')) {
                // The '/' began a comment, not a division.
                --pos_;
                break;
            }
            SkipBlanksIf(multiLine);
        }
        if (pending == 0)
            break; // two operands without an operator between them
        int16_t numberStatus = 0;
        int32_t operand = ParseNumber(label, &numberStatus, false);
        if (numberStatus == 0) {
            SkipBlanksIf(multiLine);
            // In single-line reading, a comment after an operand ends the expression once that
            // operand has been applied.
            if (!multiLine && commentFollows()) {
                result = ApplyOperator(pending, result, operand);
                break;
            }
        } else {
            const size_t nameAt = pos_;
            const std::string name = ReadIdent(kMaxName, multiLine);
            if (name.empty()) {
                exprStatus = 1;
                if (report)
                    Fail(kErrNotAValue, label, nameAt, 10);
                break;
            }
            bool found = LookupValue(name, &operand, enumView);
            if (!found && !enumView.empty() && !enumOnly)
                found = LookupValue(name, &operand, {});
            if (!found) {
                exprStatus = 1;
                // Only the first unknown name of the parse is kept, together with its position.
                if (!unknownName_)
                    unknownName_ = UnknownName{nameAt, name};
                if (report && enumView.empty())
                    Fail(kErrUnknownName, name.c_str(), nameAt, 0);
                else if (report)
                    Fail(kErrUnknownMember, enumName, nameAt, 0);
                break;
            }
        }
        result = ApplyOperator(pending, result, operand);
        pending = 0;
    }
    if (status)
        *status = exprStatus;
    // A trailing comma separator is consumed so that the next field starts at its own value.
    if (skipComma)
        SkipComma(multiLine);
    return result;
}

// ---- String values ----

std::string CRawParser::ReadQuoted(size_t max)
{
    // The opening character, " or ', also closes the string. \n, \r and \t become control
    // characters, and any other escaped character stands for itself: \" gives ". Reading stops
    // after max characters.
    const char quote = Cur();
    ++pos_;
    std::string out;
    while (out.size() < max && !AtTextEnd() && Cur() != quote) {
        if (Cur() != '\\') {
            out += Cur();
            ++pos_;
            continue;
        }
        const char next = At(pos_ + 1);
        if (next == '\0') {
            ++pos_; // a backslash at the very end adds nothing
            break;
        }
        pos_ += 2;
        if (IsLineEnd(next))
            continue; // a line continuation: the backslash and one line end add nothing
        out += next == 'n' ? '\n' : next == 'r' ? '\r' : next == 't' ? '\t' : next;
    }
    if (Cur() == quote)
        ++pos_;
    return out;
}

std::string CRawParser::ReadBareWord(size_t max)
{
    std::string out;
    while (out.size() < max && !AtTextEnd() && !IsBlankChar(Cur())) {
        if (Cur() != '\\') {
            out += Cur();
            ++pos_;
            continue;
        }
        const char next = At(pos_ + 1);
        if (next == '\0') {
            ++pos_;
            break;
        }
        pos_ += 2;
        if (!IsLineEnd(next))
            out += next;
    }
    return out;
}

// Quoted text is taken literally. Otherwise, an identifier that names a text symbol is replaced by
// that symbol's text, and anything else is re-read from the same start as a bare word. A following
// comma and any blanks are consumed.
std::string CRawParser::ReadToken(size_t max)
{
    SkipBlanks();
    std::string out;
    if (Cur() == '"' || Cur() == '\'') {
        out = ReadQuoted(max);
    } else {
        const size_t wordStart = pos_;
        const std::string name = ReadIdent(kMaxName, true);
        if (name.empty() || !LookupText(name, &out, max)) {
            pos_ = wordStart;
            out = ReadBareWord(max);
        }
    }
    SkipComma(true);
    SkipBlanks();
    return out;
}

void CRawParser::SkipToken()
{
    // Moves over one token the way ReadToken would, without building text or replacing symbols.
    // Inside quotes, escaped characters are skipped in pairs so that an escaped quote does not end
    // the string.
    SkipBlanks();
    const char quote = Cur();
    if (quote == '"' || quote == '\'') {
        ++pos_;
        while (!AtTextEnd() && Cur() != quote) {
            if (Cur() == '\\' && At(pos_ + 1) != '\0')
                ++pos_;
            ++pos_;
        }
        if (Cur() == quote)
            ++pos_;
    } else {
        while (!AtTextEnd() && !IsBlankChar(Cur()))
            ++pos_;
    }
    SkipBlanks();
}

// ---- Field readers ----

int32_t CRawParser::ReadValue(const char* label, const char* enumName, bool enumOnly, int16_t* status,
                              bool multiLine)
{
    SkipBlanksIf(multiLine);
    int16_t exprStatus = 0;
    // Errors are reported here only when the caller passes no status; with a status, a failure
    // comes back silently in it.
    const int32_t value =
        ReadExpression(label, enumName, &exprStatus, status == nullptr, enumOnly, multiLine, true);
    if (status)
        *status = exprStatus;
    return value;
}

template <typename T>
T CRawParser::ReadInRange(int16_t lowCode, int16_t highCode, const char* label, const char* enumName,
                          bool enumOnly, int16_t* status, bool multiLine)
{
    const int32_t value = ReadValue(label, enumName, enumOnly, status, multiLine);
    // The range is checked only in reporting mode, and the value is cast in either case: ReadByte
    // of 200 reports kErrByteHigh and returns -56.
    if (!status) {
        if (value < std::numeric_limits<T>::min())
            Fail(lowCode, label, pos_, value);
        else if (value > std::numeric_limits<T>::max())
            Fail(highCode, label, pos_, value);
    }
    return static_cast<T>(value);
}

int32_t CRawParser::ReadLong(const char* label, const char* enumName, bool enumOnly, int16_t* status,
                             bool multiLine)
{
    return ReadValue(label, enumName, enumOnly, status, multiLine);
}

uint32_t CRawParser::ReadULong(const char* label, const char* enumName, bool enumOnly, int16_t* status,
                               bool multiLine)
{
    // The bit pattern is kept, so -1 gives 4294967295.
    return static_cast<uint32_t>(ReadValue(label, enumName, enumOnly, status, multiLine));
}

int16_t CRawParser::ReadShort(const char* label, const char* enumName, bool enumOnly, int16_t* status,
                              bool multiLine)
{
    return ReadInRange<int16_t>(kErrShortLow, kErrShortHigh, label, enumName, enumOnly, status, multiLine);
}

uint16_t CRawParser::ReadUShort(const char* label, const char* enumName, bool enumOnly, int16_t* status,
                                bool multiLine)
{
    return ReadInRange<uint16_t>(kErrUShortLow, kErrUShortHigh, label, enumName, enumOnly, status, multiLine);
}

int8_t CRawParser::ReadByte(const char* label, const char* enumName, bool enumOnly, int16_t* status,
                            bool multiLine)
{
    return ReadInRange<int8_t>(kErrByteLow, kErrByteHigh, label, enumName, enumOnly, status, multiLine);
}

uint8_t CRawParser::ReadUByte(const char* label, const char* enumName, bool enumOnly, int16_t* status,
                              bool multiLine)
{
    return ReadInRange<uint8_t>(kErrUByteLow, kErrUByteHigh, label, enumName, enumOnly, status, multiLine);
}

void CRawParser::ReadString(char* buffer, int16_t n)
{
    // With a null buffer or an n below 1, the token is still consumed. Otherwise at most n - 1
    // characters and a terminator are stored, so n 8 holds seven characters.
    if (!buffer || n < 1) {
        ReadToken(0);
        return;
    }
    const std::string value = ReadToken(static_cast<size_t>(n - 1));
    std::memcpy(buffer, value.data(), value.size());
    buffer[value.size()] = '\0';
}

void CRawParser::Fail(int16_t code, const char* text, size_t position, int32_t number)
{
    // The position is clamped so that one past the end points at the end of the text.
    ReportParseError(code, text, text_.data() + std::min(position, text_.size()), number);
}
