/*
 * Stores settings keys in one text file per part (machine or user); each key has an optional class
 * name and named, typed values, and SettingsKey handles refer to keys by path. Every read loads
 * and parses the whole file afresh, keeping nothing between calls. Every change goes through
 * ChangePart, which takes an exclusive flock on a companion lock file, re-reads the file, applies
 * the change to the parsed tree, serializes it and replaces the file. Names and key paths compare
 * without regard to ASCII case. A damaged file is never used or overwritten: reads and changes on
 * it fail with Corrupt.
 */
#include "platform/programs/Settings.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <sys/file.h>
#include <unistd.h>

#include "platform/files/FileReplace.h"

namespace plat {
namespace {

// The file starts with this line; a later format would change the number.
constexpr std::string_view kHeader = "QMSETTINGS 1";
// Settings files are small; anything bigger than this is not one.
constexpr uintmax_t kMaxFileSize = 4u << 20;

std::filesystem::path g_folder; // empty: the default folder
// These are the per-part file overrides: index 0 is the machine part and index 1 the other part.
// An empty entry means the default file in the settings folder.
std::filesystem::path g_files[2];
std::string g_lastError;
std::string g_lastPrinted; // a damaged file is reported once, not at every read
bool g_durable = true;

std::filesystem::path& FileOverride(SettingsPart part)
{
    return g_files[part == SettingsPart::Machine ? 0 : 1];
}

void SetError(std::string text) { g_lastError = std::move(text); }

// ---- Names ---------------------------------------------------------------------------------

char FoldCase(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b)
{
    // Only ASCII letters fold, so bytes from 0x80 up match only themselves. "KVL" equals "kvl",
    // but names of different lengths never match.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return FoldCase(x) == FoldCase(y); });
}

// True when `path` lies below `parent` ("A\B\C" below "a\b").
bool IsBelow(std::string_view path, std::string_view parent)
{
    // A backslash must follow right after the parent's length, with at least one character past
    // it. "A\B\C" is below "a\b" (size 5 > 4, with '\' at index 3), while "a\bc" and "a\b\" are
    // not.
    return path.size() > parent.size() + 1 && path[parent.size()] == '\\' &&
           SameName(path.substr(0, parent.size()), parent);
}

// A key path is one or more non-empty components joined by backslashes.
bool IsValidPath(std::string_view path)
{
    // This rejects "", "\A", "A\" and "A\\B" (which has an empty component). No other character is
    // checked, so a component may hold spaces or dots.
    if (path.empty() || path.front() == '\\' || path.back() == '\\')
        return false;
    return path.find("\\\\") == std::string_view::npos;
}

// ---- The stored tree -----------------------------------------------------------------------

// The first item whose name (the member given) is the wanted one, without regard to case.
template <class Item>
Item* FindNamed(std::vector<Item>& items, std::string Item::*name, std::string_view wanted)
{
    // This is a linear search in which the first match wins.
    for (Item& item : items)
        if (SameName(item.*name, wanted))
            return &item;
    return nullptr;
}

struct StoredValue {
    std::string name;
    SettingsValue value;
};

struct StoredKey {
    std::string path;
    std::string className;
    std::vector<StoredValue> values;

    StoredValue* FindValue(std::string_view name) { return FindNamed(values, &StoredValue::name, name); }
};

struct PartData {
    std::vector<StoredKey> keys;

    StoredKey* FindKey(std::string_view path) { return FindNamed(keys, &StoredKey::path, path); }
};

// ---- Text form -----------------------------------------------------------------------------
// QMSETTINGS 1
// [Software\KVL\Quillmark III]
// class "Application Per-User Data"
// "Installed" number 1
// "Version Number:" string "3.0.0%00"
// "Window" binary 0a0b
// Texts in quotes and brackets escape '%', '"', '[', ']' and every byte outside 0x20-0x7e
// as %XX, so any name or string survives the round trip.

bool NeedsEscape(unsigned char c)
{
    // Escaping '[' and ']' keeps a key line's brackets unambiguous. Escaping '"' lets Quoted find
    // the closing quote with a plain search. '%' itself becomes "%25".
    return c < 0x20 || c > 0x7e || c == '%' || c == '"' || c == '[' || c == ']';
}

std::string Escape(std::string_view text)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (NeedsEscape(c)) {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Every '%' must be followed by two hex digits of either case; for example, "%4a" gives 'J'. A '%'
// within the last two characters, or one followed by a non-hex character, makes the whole text
// invalid.
std::optional<std::string> Unescape(std::string_view text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        if (i + 2 >= text.size())
            return std::nullopt;
        const int hi = HexDigit(text[i + 1]);
        const int lo = HexDigit(text[i + 2]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return out;
}

// Lower-case digits are used, two per byte: {0x0a, 0x0b} gives "0a0b".
std::string ToHex(const std::vector<uint8_t>& bytes)
{
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    for (uint8_t b : bytes) {
        out += kHex[b >> 4];
        out += kHex[b & 15];
    }
    return out;
}

std::string Serialize(const PartData& data)
{
    // A blank line comes before each key. A class line is written only for a non-empty class, so
    // an empty class and a missing class line read back the same.
    std::string out(kHeader);
    out += '\n';
    for (const auto& key : data.keys) {
        out += "\n[" + Escape(key.path) + "]\n";
        if (!key.className.empty())
            out += "class \"" + Escape(key.className) + "\"\n";
        for (const auto& v : key.values) {
            out += '"' + Escape(v.name) + "\" ";
            const auto& bytes = v.value.data;
            switch (v.value.type) {
            case SettingsType::String:
                out += "string \"" +
                       Escape(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())) +
                       '"';
                break;
            // A number is written in decimal from its first four bytes, low byte first. Write
            // refuses Number data of any other size.
            case SettingsType::Number: out += "number " + std::to_string(SettingsNumber(bytes)); break;
            case SettingsType::Binary: out += "binary " + ToHex(bytes); break;
            }
            out += '\n';
        }
    }
    return out;
}

// Reads the text of one line, reporting the first thing that is wrong with it.
class LineParser {
public:
    explicit LineParser(std::string_view line) : line_(line) {}

    bool AtEnd() const { return pos_ >= line_.size(); }
    std::string_view Rest() const { return line_.substr(std::min(pos_, line_.size())); }

    std::optional<std::string> Quoted()
    {
        // Quoted does not skip blanks, so the quote must be at the current position. The closing
        // quote is simply the next '"', which works because quotes inside the text are escaped as
        // %22. pos_ moves past the closing quote even when the text inside fails to unescape.
        if (AtEnd() || line_[pos_] != '"')
            return std::nullopt;
        const size_t close = line_.find('"', pos_ + 1);
        if (close == std::string_view::npos)
            return std::nullopt;
        auto text = Unescape(line_.substr(pos_ + 1, close - pos_ - 1));
        pos_ = close + 1;
        return text;
    }
    // Skips leading blanks, then takes everything up to the next space or the end of the line. At
    // the end of the line the view is empty.
    std::string_view Word()
    {
        SkipBlanks();
        const size_t start = pos_;
        while (pos_ < line_.size() && line_[pos_] != ' ')
            ++pos_;
        return line_.substr(start, pos_ - start);
    }
    void SkipBlanks()
    {
        while (pos_ < line_.size() && line_[pos_] == ' ')
            ++pos_;
    }

private:
    std::string_view line_;
    size_t pos_ = 0;
};

std::optional<uint32_t> ParseNumber(std::string_view text)
{
    // Allowing at most ten digits keeps value*10 far from overflowing uint64_t, and the 32-bit
    // limit is checked afterwards: "4294967295" passes, "4294967296" does not. Signs, blanks and
    // an empty text are refused.
    if (text.empty() || text.size() > 10)
        return std::nullopt;
    uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + static_cast<uint64_t>(c - '0');
    }
    if (value > 0xFFFFFFFFu)
        return std::nullopt;
    return static_cast<uint32_t>(value);
}

std::optional<std::vector<uint8_t>> ParseHex(std::string_view text)
{
    // Odd lengths are refused. An empty text gives zero bytes, so a binary value may be empty.
    if (text.size() % 2 != 0)
        return std::nullopt;
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i < text.size(); i += 2) {
        const int hi = HexDigit(text[i]);
        const int lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        bytes.push_back(static_cast<uint8_t>(hi * 16 + lo));
    }
    return bytes;
}

std::vector<uint8_t> NumberBytes(uint32_t n)
{
    // The bytes are little-endian: 258 becomes {0x02, 0x01, 0x00, 0x00}, which SettingsNumber
    // turns back into 258.
    return {static_cast<uint8_t>(n), static_cast<uint8_t>(n >> 8), static_cast<uint8_t>(n >> 16),
            static_cast<uint8_t>(n >> 24)};
}

// Parses one value line ("name" type data) into `out`; returns the problem, or empty.
std::string ParseValueLine(std::string_view line, StoredValue& out)
{
    // For "\"Installed\" number 1", Quoted takes "Installed" and stops after its closing quote,
    // Word skips the blank and takes "number", and Rest is "1", which becomes {1, 0, 0, 0}. Text
    // after a string's closing quote is refused. Number and binary data take the whole rest of the
    // line, so a trailing blank makes them fail.
    LineParser p(line);
    auto name = p.Quoted();
    if (!name)
        return "a value name must be a quoted text";
    out.name = *name;
    const std::string_view type = p.Word();
    p.SkipBlanks();
    if (type == "string") {
        auto text = p.Quoted();
        if (!text || !p.Rest().empty())
            return "a string value must be one quoted text";
        out.value = {SettingsType::String, std::vector<uint8_t>(text->begin(), text->end())};
    } else if (type == "number") {
        auto n = ParseNumber(p.Rest());
        if (!n)
            return "a number value must be a decimal number below 4294967296";
        out.value = {SettingsType::Number, NumberBytes(*n)};
    } else if (type == "binary") {
        auto bytes = ParseHex(p.Rest());
        if (!bytes)
            return "a binary value must be pairs of hexadecimal digits";
        out.value = {SettingsType::Binary, std::move(*bytes)};
    } else {
        return "unknown value type \"" + std::string(type) + "\"";
    }
    return {};
}

// Parses a whole file; on failure returns the problem with its line number.
std::string Parse(std::string_view text, PartData& data)
{
    size_t lineNo = 0;
    bool sawHeader = false;
    // key is re-pointed after every push_back of a new key, because pushing may move the vector's
    // elements.
    StoredKey* key = nullptr;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++lineNo;
        // A trailing '\r' is dropped, so files with CRLF line ends read the same. Blank lines and
        // lines starting with '#' are skipped anywhere, even before the header.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line.front() == '#')
            continue;
        // Line numbers count every line, including skipped ones, so the reported number matches
        // the line's place in the file.
        const std::string where = "line " + std::to_string(lineNo) + ": ";
        if (!sawHeader) {
            if (line != kHeader)
                return where + "the file does not start with \"" + std::string(kHeader) + "\"";
            sawHeader = true;
        } else if (line.front() == '[') {
            if (line.back() != ']')
                return where + "a key line must end with ']'";
            auto path = Unescape(line.substr(1, line.size() - 2));
            if (!path || !IsValidPath(*path))
                return where + "bad key path";
            // Keys compare without regard to case, so "[A]" after "[a]" counts as listed twice.
            if (data.FindKey(*path))
                return where + "the key is listed twice";
            data.keys.push_back({*path, {}, {}});
            key = &data.keys.back();
        } else if (line.starts_with("class ")) {
            LineParser p(line.substr(6));
            auto className = p.Quoted();
            if (!key || !className || !p.AtEnd())
                return where + "a class line must follow a key and hold one quoted text";
            key->className = *className;
        } else {
            StoredValue value;
            if (!key)
                return where + "a value must follow a key";
            if (auto problem = ParseValueLine(line, value); !problem.empty())
                return where + problem;
            if (key->FindValue(value.name))
                return where + "the value is listed twice";
            key->values.push_back(std::move(value));
        }
    }
    // A file holding only blank and comment lines has no header and is refused as empty, whereas a
    // missing file is an empty part.
    if (!sawHeader)
        return "the file is empty";
    return {};
}

// ---- Files ---------------------------------------------------------------------------------

// Loads a part. A missing file is an empty part.
SettingsStatus LoadPart(SettingsPart part, PartData& data)
{
    const auto file = GetSettingsFile(part);
    std::error_code ec;
    // A missing file gives Ok and an empty part, but an error while checking for the file gives
    // IoError.
    if (!std::filesystem::exists(file, ec))
        return ec ? SettingsStatus::IoError : SettingsStatus::Ok;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) {
        SetError("settings file " + file.string() + ": " + ec.message());
        return SettingsStatus::IoError;
    }
    std::string problem;
    std::string text;
    // kMaxFileSize is 4u << 20, or 4194304 bytes. A larger file counts as damaged without being
    // read.
    if (size > kMaxFileSize) {
        problem = "the file is larger than any settings file";
    } else {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream buffer;
        buffer << in.rdbuf();
        // Reaching end-of-file is the normal end of the copy; only another stream failure counts
        // as an I/O error.
        if (!in && !in.eof()) {
            SetError("settings file " + file.string() + ": could not be read");
            return SettingsStatus::IoError;
        }
        text = buffer.str();
        problem = Parse(text, data);
    }
    if (problem.empty())
        return SettingsStatus::Ok;
    SetError("settings file " + file.string() + " is damaged (" + problem +
             "); its settings are not used and it is left as it is");
    // The message goes to stderr only when it differs from the last one printed, so repeated reads
    // of the same damaged file print it once. data is cleared so that a partly parsed tree is
    // never used.
    if (g_lastError != g_lastPrinted)
        std::fprintf(stderr, "%s\n", g_lastError.c_str());
    g_lastPrinted = g_lastError;
    data = {};
    return SettingsStatus::Corrupt;
}

// Loads a part and finds a key in it (NotFound when it is not there); the key lives in data.
SettingsStatus LoadKey(SettingsPart part, std::string_view path, PartData& data, StoredKey*& key)
{
    if (auto status = LoadPart(part, data); status != SettingsStatus::Ok)
        return status;
    // The key points into data, so it is valid only while data lives and no key is added to it.
    key = data.FindKey(path);
    return key ? SettingsStatus::Ok : SettingsStatus::NotFound;
}

// Writes the file through a synced temporary file renamed over it, then syncs the folder so
// the rename itself survives a crash.
bool ReplaceFile(const std::filesystem::path& file, std::string_view text)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    return ReplaceFileContents(file, std::span<const uint8_t>(bytes, text.size()), g_durable) == 0;
}

// An exclusive flock on "<file>.lock", held while a part is read, changed and written.
class FileLock {
public:
    explicit FileLock(const std::filesystem::path& file)
    {
        fd_ = ::open((file.string() + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        // flock waits without a time limit for other writers. When open or flock fails, the lock
        // is not held and ChangePart refuses to write.
        if (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~FileLock()
    {
        if (fd_ >= 0)
            ::close(fd_); // closing drops the flock
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    bool Held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// Runs a change on a part: lock, re-read, change, write. A change that answers anything but
// Ok writes nothing.
SettingsStatus ChangePart(SettingsPart part, const std::function<SettingsStatus(PartData&)>& change)
{
    const auto file = GetSettingsFile(part);
    std::error_code ec;
    // The folder is made first so that the lock file can be created; any error here shows up as
    // the lock not being held.
    std::filesystem::create_directories(file.parent_path(), ec);
    FileLock lock(file);
    if (!lock.Held()) {
        SetError("settings file " + file.string() + " cannot be written (no lock file)");
        return SettingsStatus::AccessDenied;
    }
    PartData data;
    // The part is re-read under the lock, so a change another process made since any earlier read
    // is kept rather than overwritten. A damaged file stops here with Corrupt and is never
    // replaced.
    if (auto status = LoadPart(part, data); status != SettingsStatus::Ok)
        return status;
    if (auto status = change(data); status != SettingsStatus::Ok)
        return status;
    // The lock is held until this function returns, after the new file is in place.
    if (!ReplaceFile(file, Serialize(data))) {
        SetError("settings file " + file.string() + " cannot be written: " + std::strerror(errno));
        return SettingsStatus::AccessDenied;
    }
    return SettingsStatus::Ok;
}

} // namespace

// ---- Keys ----------------------------------------------------------------------------------

SettingsStatus SettingsKey::Read(std::string_view name, SettingsValue& value) const
{
    PartData data;
    StoredKey* key = nullptr;
    // Each read loads the whole file again, so it sees changes other processes have written. A key
    // deleted since it was opened answers NotFound.
    if (auto status = LoadKey(part_, path_, data, key); status != SettingsStatus::Ok)
        return status;
    StoredValue* stored = key->FindValue(name);
    if (!stored)
        return SettingsStatus::NotFound;
    value = stored->value;
    return SettingsStatus::Ok;
}

SettingsStatus SettingsKey::ReadClass(std::string& className) const
{
    PartData data;
    StoredKey* key = nullptr;
    if (auto status = LoadKey(part_, path_, data, key); status != SettingsStatus::Ok)
        return status;
    className = key->className;
    return SettingsStatus::Ok;
}

SettingsStatus SettingsKey::Write(std::string_view name, SettingsType type, std::span<const uint8_t> bytes)
{
    if (access_ != SettingsAccess::ReadWrite)
        return SettingsStatus::AccessDenied;
    // Number data must be exactly four bytes, the form that SettingsNumber and Serialize read.
    if (type == SettingsType::Number && bytes.size() != 4)
        return SettingsStatus::BadArgument;
    // The key must still exist when the change runs; one deleted since it was opened answers
    // NotFound and nothing is written. A value of the same name in any case is replaced together
    // with its type, and its stored name keeps its original case.
    return ChangePart(part_, [&](PartData& data) {
        StoredKey* key = data.FindKey(path_);
        if (!key)
            return SettingsStatus::NotFound;
        SettingsValue value{type, std::vector<uint8_t>(bytes.begin(), bytes.end())};
        if (StoredValue* stored = key->FindValue(name))
            stored->value = std::move(value);
        else
            key->values.push_back({std::string(name), std::move(value)});
        return SettingsStatus::Ok;
    });
}

SettingsStatus SettingsKey::WriteNumber(std::string_view name, uint32_t number)
{
    const auto bytes = NumberBytes(number);
    return Write(name, SettingsType::Number, bytes);
}

SettingsStatus OpenSettingsKey(SettingsPart part, std::string_view path, SettingsAccess access,
                               std::unique_ptr<SettingsKey>& key)
{
    key.reset();
    if (!IsValidPath(path))
        return SettingsStatus::BadArgument;
    PartData data;
    if (auto status = LoadPart(part, data); status != SettingsStatus::Ok)
        return status;
    const StoredKey* stored = data.FindKey(path);
    if (!stored)
        return SettingsStatus::NotFound;
    // The handle keeps the path as stored in the file, in the file's case, not as it was asked
    // for.
    key = std::make_unique<SettingsKey>(part, stored->path, access);
    return SettingsStatus::Ok;
}

SettingsStatus CreateSettingsKey(SettingsPart part, std::string_view path, std::string_view className,
                                 std::unique_ptr<SettingsKey>& key, bool* created)
{
    key.reset();
    if (!IsValidPath(path))
        return SettingsStatus::BadArgument;
    bool made = false;
    std::string storedPath;
    // The change always answers Ok, so the file is rewritten even when the key already existed.
    // For "A\B\C", the parent loop tries "A" and then "A\B", adding each missing one with no class
    // and no values.
    auto status = ChangePart(part, [&](PartData& data) {
        // Every key above the new one exists as a key of its own, the way a tree has it.
        for (size_t cut = path.find('\\'); cut != std::string_view::npos; cut = path.find('\\', cut + 1))
            if (!data.FindKey(path.substr(0, cut)))
                data.keys.push_back({std::string(path.substr(0, cut)), {}, {}});
        // An existing key keeps its class name whatever className is given, and *created becomes
        // false.
        if (StoredKey* existing = data.FindKey(path)) {
            storedPath = existing->path;
            return SettingsStatus::Ok;
        }
        data.keys.push_back({std::string(path), std::string(className), {}});
        storedPath = path;
        made = true;
        return SettingsStatus::Ok;
    });
    if (status != SettingsStatus::Ok)
        return status;
    if (created)
        *created = made;
    key = std::make_unique<SettingsKey>(part, storedPath, SettingsAccess::ReadWrite);
    return SettingsStatus::Ok;
}

SettingsStatus DeleteSettingsKey(SettingsPart part, std::string_view path)
{
    if (!IsValidPath(path))
        return SettingsStatus::BadArgument;
    return ChangePart(part, [&](PartData& data) {
        if (!data.FindKey(path))
            return SettingsStatus::NotFound;
        // Removes the key itself and every key below it, matched without regard to case. Deleting
        // "A\B" removes "a\b\c" but not "A\BC".
        std::erase_if(data.keys,
                      [&](const StoredKey& k) { return SameName(k.path, path) || IsBelow(k.path, path); });
        return SettingsStatus::Ok;
    });
}

uint32_t SettingsNumber(std::span<const uint8_t> data)
{
    uint32_t n = 0;
    // Reads up to four bytes, low byte first. Shorter data leaves the missing high bytes 0, so
    // {0x2c, 0x01} gives 300.
    for (size_t i = 0; i < 4 && i < data.size(); ++i)
        n |= static_cast<uint32_t>(data[i]) << (8 * i);
    return n;
}

// ---- Where the files are -------------------------------------------------------------------

std::filesystem::path DefaultSettingsFolder()
{
    // XDG_CONFIG_HOME counts only when it is an absolute path. Otherwise the folder is
    // $HOME/.config/kvl, or, when HOME is unset or empty, .config/kvl in the current folder.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config == '/')
        return std::filesystem::path(config) / "kvl";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".config" / "kvl";
    return std::filesystem::current_path() / ".config" / "kvl";
}

std::filesystem::path GetSettingsFolder() { return g_folder.empty() ? DefaultSettingsFolder() : g_folder; }
void SetSettingsFolder(const std::filesystem::path& folder) { g_folder = folder; }

std::filesystem::path GetSettingsFile(SettingsPart part)
{
    // A per-part override names the file directly and ignores the settings folder.
    if (const auto& file = FileOverride(part); !file.empty())
        return file;
    return GetSettingsFolder() / (part == SettingsPart::Machine ? "machine.settings" : "user.settings");
}

void SetSettingsFile(SettingsPart part, const std::filesystem::path& file) { FileOverride(part) = file; }

const std::string& LastSettingsError() { return g_lastError; }

void SetSettingsDurable(bool durable) { g_durable = durable; }

void ResetSettings()
{
    // Restores the default folder, files and durability, and forgets both the last error and the
    // last printed message, so a damaged file is reported again.
    g_folder.clear();
    g_files[0].clear();
    g_files[1].clear();
    g_lastError.clear();
    g_lastPrinted.clear();
    g_durable = true;
}

} // namespace plat
