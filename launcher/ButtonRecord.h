#pragma once
// The launcher's button record ("BTN" 1000): the menu window's title and the names another
// launcher's window is found by, where the items sit and how they look, the caption line and
// one entry per launch item. Its values are read in record order, so any format that yields
// them in this order serves.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CTextRsrc;

namespace tour {

struct ButtonEntry {
    std::string label;
    std::string command;
    std::string failure; // shown when the launch fails
    bool endsTour = false;
};

struct ButtonRecord {
    std::string title;                // field 0: the menu window's title
    std::string windowTitle;          // field 1: another launcher's window title
    std::string windowClass;          // field 2: its window class
    std::string borderTitle;          // field 3: the border window's title
    int32_t left = 0;                 // field 4
    int32_t top = 0;                  // field 5
    int32_t halfSpacing = 0;          // field 6: items lie 2 x this apart
    int32_t fontId = 0;               // field 7
    int32_t hoverColour = 0;          // field 8
    int32_t normalColour = 0;         // field 9
    std::string caption;              // field 10
    std::string extra;                // field 11, kept and not used
    std::vector<ButtonEntry> entries; // as many as the compiled list holds
};

// Where item i of a screen lies: from (left, top + 2 x halfSpacing x i), 350 pixels wide and
// as high as the item images' cel 0, or 20 pixels when there are none.
struct ItemPlace {
    int32_t left, top, right, bottom;
};
inline constexpr int32_t kItemWidth = 350;
inline constexpr int32_t kItemHeightWithoutImages = 20;
ItemPlace PlaceItem(const ButtonRecord& record, size_t index, std::optional<int32_t> celHeight);

// Why the record cannot make a menu of `width` x `height` pixels: it has no items, or an item
// lies wholly off the menu (its top at `height` or below, say). Empty when it can; an item
// partly off it (a top of 4294967295 is -1, one pixel above it) is drawn clipped.
std::string MenuFault(const ButtonRecord& record, std::optional<int32_t> celHeight, int32_t width,
                      int32_t height);

// Reads the record's values (taking its strings); nothing when they do not have this shape,
// values follow its last whole item or the record's format ended before its text, and then
// `fault` (when given) says why: "it ends before value 1 (the menu window's title)", "value 5
// (the items' left edge) is not a number", "item 6 is cut short after item 5 ("Help"): its text
// ends after 6 of an item's 7 values", "its format ends after item 1 ("Play"), with text left
// to read".
std::optional<ButtonRecord> ReadButtonRecord(CTextRsrc& record, std::string* fault = nullptr);

} // namespace tour
