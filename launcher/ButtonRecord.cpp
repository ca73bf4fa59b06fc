#include "launcher/ButtonRecord.h"

#include <iterator>
#include <memory>

#include "engine/framework/Str.h"
#include "engine/resources/FormatList.h"
#include "engine/resources/TextRsrc.h"

namespace tour {
namespace {

// Said of a record whose format ended before its text did.
constexpr const char* kTextLeft = ", with text left to read";

// Walks the record's items in order, each read as the kind the button record expects.
class ItemReader {
public:
    explicit ItemReader(CTextRsrc& record) : record_(record), items_(record.GetItems()) {}

    size_t Remaining() const { return items_.size() - next_; }
    bool NextIsString() const
    {
        return next_ < items_.size() &&
               (items_[next_].code == kFmtString || items_[next_].code == kFmtFString);
    }
    bool NextIsNumber() const
    {
        return next_ < items_.size() && !NextIsString() && items_[next_].code != kFmtList &&
               items_[next_].code != kFmtEndList;
    }
    bool String(std::string& out)
    {
        if (!NextIsString())
            return false;
        const std::unique_ptr<CStr> text = record_.TakeString(items_[next_++].offset);
        out = text && text->GetText() ? text->GetText() : "";
        return true;
    }
    bool Number(int32_t& out)
    {
        if (!NextIsNumber())
            return false;
        out = record_.GetSignedNumber(items_[next_++]);
        return true;
    }
    bool ListCount() { return next_ < items_.size() && items_[next_++].code == kFmtList; }
    // Why value n (counted from 1), just refused as `kind`, does not read.
    std::string Refusal(size_t n, const char* name, const char* kind) const
    {
        const std::string value = "value " + std::to_string(n) + " (" + name + ")";
        if (next_ < items_.size())
            return value + " is not " + kind;
        return TextLeft() ? "its format ends before " + value + kTextLeft : "it ends before " + value;
    }
    // The compile stopped before the record's text ended: its format ended first.
    bool TextLeft() const { return record_.GetUnreadOffset().has_value(); }

private:
    CTextRsrc& record_;
    const std::vector<CTextRsrc::Item>& items_;
    size_t next_ = 0;
};

// The values of an item, in record order: a string or a number each.
struct EntryValue {
    const char* name;
    std::string ButtonEntry::*text; // null for a number
};
const EntryValue kEntry[] = {
    {"its label", &ButtonEntry::label},
    {"an unused number", nullptr},
    {"its command", &ButtonEntry::command},
    {"an unused number", nullptr},
    {"its failure text", &ButtonEntry::failure},
    {"its end flag", nullptr},
    {"an unused number", nullptr},
};
constexpr size_t kEndFlag = 5;

// Reads the next item. False when one of its values is missing or of another kind; `read` then
// counts the values before it.
bool ReadEntry(ItemReader& reader, ButtonEntry& entry, size_t& read)
{
    int32_t numbers[std::size(kEntry)] = {};
    for (read = 0; read < std::size(kEntry); ++read) {
        const EntryValue& value = kEntry[read];
        if (!(value.text ? reader.String(entry.*value.text) : reader.Number(numbers[read])))
            return false;
    }
    entry.endsTour = numbers[kEndFlag] != 0;
    return true;
}

// The values before the items, in record order: a string or a number each.
struct HeaderValue {
    const char* name;
    std::string ButtonRecord::*text;
    int32_t ButtonRecord::*number;
};
const HeaderValue kHeader[] = {
    {"the menu window's title", &ButtonRecord::title, nullptr},
    {"another launcher's window title", &ButtonRecord::windowTitle, nullptr},
    {"its window class", &ButtonRecord::windowClass, nullptr},
    {"the border window's title", &ButtonRecord::borderTitle, nullptr},
    {"the items' left edge", nullptr, &ButtonRecord::left},
    {"the first item's top", nullptr, &ButtonRecord::top},
    {"half the distance between items", nullptr, &ButtonRecord::halfSpacing},
    {"the label font", nullptr, &ButtonRecord::fontId},
    {"the hover colour", nullptr, &ButtonRecord::hoverColour},
    {"the normal colour", nullptr, &ButtonRecord::normalColour},
    {"the caption line", &ButtonRecord::caption, nullptr},
    {"the unused text", &ButtonRecord::extra, nullptr},
};

// Reads the header's values and the item list's count. Empty when they read, else why not: the
// first value that is missing or of another kind.
std::string ReadHeader(ItemReader& reader, ButtonRecord& button)
{
    for (size_t i = 0; i < std::size(kHeader); ++i) {
        const HeaderValue& value = kHeader[i];
        const bool read =
            value.text ? reader.String(button.*value.text) : reader.Number(button.*value.number);
        if (!read)
            return reader.Refusal(i + 1, value.name, value.text ? "a string" : "a number");
    }
    // A record with no items may store no count.
    if (reader.Remaining() == 0 || reader.ListCount())
        return "";
    return "value " + std::to_string(std::size(kHeader) + 1) + " (the items) is not a list";
}

// Why a record that read whole as far as its format goes is refused: its text goes on.
std::string TextLeftFault(const ButtonRecord& button)
{
    if (button.entries.empty())
        return std::string("its format ends before the items") + kTextLeft;
    return "its format ends after item " + std::to_string(button.entries.size()) + " (\"" +
           button.entries.back().label + "\")" + kTextLeft;
}

// Why the item after the record's whole items, whose value `read` (counted from 0) is missing
// or of another kind, does not read. A cut item would be placed with values the text never
// gave, so the record is refused rather than shown without it.
std::string EntryFault(const ItemReader& reader, const ButtonRecord& button, size_t read)
{
    const std::string item = "item " + std::to_string(button.entries.size() + 1);
    const EntryValue& value = kEntry[read];
    if (reader.Remaining() > 0)
        return item + "'s value " + std::to_string(read + 1) + " (" + value.name + ") is not " +
               (value.text ? "a string" : "a number");
    const std::string values =
        std::to_string(read) + " of an item's " + std::to_string(std::size(kEntry)) + " values";
    if (reader.TextLeft())
        return "its format ends inside " + item + ", after " + values + kTextLeft;
    const std::string after = button.entries.empty()
                                  ? ""
                                  : " after item " + std::to_string(button.entries.size()) + " (\"" +
                                        button.entries.back().label + "\")";
    return item + " is cut short" + after + ": its text ends after " + values;
}

} // namespace

std::optional<ButtonRecord> ReadButtonRecord(CTextRsrc& record, std::string* fault)
{
    ItemReader reader(record);
    ButtonRecord button;
    const std::string why = ReadHeader(reader, button);
    if (!why.empty()) {
        if (fault)
            *fault = why;
        return std::nullopt;
    }
    // The entries are those the compiled list holds, whatever its stored count says; every
    // value after the header belongs to a whole one.
    while (reader.Remaining() > 0) {
        ButtonEntry entry;
        size_t read = 0;
        if (!ReadEntry(reader, entry, read)) {
            if (fault)
                *fault = EntryFault(reader, button, read);
            return std::nullopt;
        }
        button.entries.push_back(std::move(entry));
    }
    // A format that ends before the text does would drop what follows without a word: one
    // whose list has no "endlist" ends after the first item.
    if (reader.TextLeft()) {
        if (fault)
            *fault = TextLeftFault(button);
        return std::nullopt;
    }
    return button;
}

ItemPlace PlaceItem(const ButtonRecord& record, size_t index, std::optional<int32_t> celHeight)
{
    // Wrapping arithmetic: the record's numbers are outside data.
    const uint32_t step = 2u * static_cast<uint32_t>(record.halfSpacing) * static_cast<uint32_t>(index);
    const auto top = static_cast<int32_t>(static_cast<uint32_t>(record.top) + step);
    const int32_t height = celHeight.value_or(kItemHeightWithoutImages);
    return {record.left, top, static_cast<int32_t>(static_cast<uint32_t>(record.left) + kItemWidth),
            static_cast<int32_t>(static_cast<uint32_t>(top) + static_cast<uint32_t>(height))};
}

std::string MenuFault(const ButtonRecord& record, std::optional<int32_t> celHeight, int32_t width,
                      int32_t height)
{
    if (record.entries.empty())
        return "has no items";
    for (size_t i = 0; i < record.entries.size(); ++i) {
        const ItemPlace p = PlaceItem(record, i, celHeight);
        // A partly shown item is drawn clipped. Each edge is checked on its own: the wrapping
        // sums may put right left of left.
        const bool shows = p.left < width && p.top < height && p.right > 0 && p.bottom > 0 &&
                           p.right > p.left && p.bottom > p.top;
        if (!shows)
            return "places item " + std::to_string(i + 1) + " (\"" + record.entries[i].label + "\") at " +
                   std::to_string(p.left) + ", " + std::to_string(p.top) + " - " + std::to_string(p.right) +
                   ", " + std::to_string(p.bottom) + ", wholly off the " + std::to_string(width) + " x " +
                   std::to_string(height) + " menu";
    }
    return "";
}

} // namespace tour
