/*
 * Prints by writing each page as an indexed PNG file in a chosen folder. The device is Idle, in a
 * Document or in a Page, and StartDoc, StartPage, EndPage and EndDoc must come in that order. A
 * call out of order returns EINVAL and changes nothing. Drawing goes through dc_, which is built
 * over the page_ surface; StartPage clears that surface, and EndPage encodes it with the dc's
 * palette under a name made from the document name and the page number. Results are errno-style
 * numbers, with 0 for success.
 */
#include "platform/printing/PrinterDevice.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <system_error>

#include "platform/drawing/PngEncode.h"
#include "platform/files/FileReplace.h"

namespace plat {
namespace {

constexpr uint8_t kBlankPage = 255;
constexpr int32_t kMaxDpi = 10000;

bool IsNameCharacter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.';
}

} // namespace

// For example "My Doc" with page 3 gives "My_Doc-003.png", and an empty name with page 1 gives
// "document-001.png". Every byte other than an ASCII letter, digit, '-', '_' or '.' becomes '_'.
// Numbers of more than three digits are kept whole, so page 1234 gives "-1234.png".
std::string PageFileName(std::string_view docName, int32_t pageNumber)
{
    std::string name = docName.empty() ? std::string("document") : std::string(docName);
    std::replace_if(
        name.begin(), name.end(), [](char c) { return !IsNameCharacter(c); }, '_');
    char number[16];
    std::snprintf(number, sizeof number, "-%03d.png", static_cast<int>(pageNumber));
    return name + number;
}

// Sizes and resolutions are kept at 1 or more and offsets at 0 or more; a width of 0 becomes 1.
PrinterCaps PrinterDevice::Bounded(PrinterCaps caps)
{
    caps.width = std::clamp(caps.width, 1, kMaxPixels);
    caps.height = std::clamp(caps.height, 1, kMaxPixels);
    caps.dpiX = std::clamp(caps.dpiX, 1, kMaxDpi);
    caps.dpiY = std::clamp(caps.dpiY, 1, kMaxDpi);
    caps.offsetX = std::clamp(caps.offsetX, 0, kMaxPixels);
    caps.offsetY = std::clamp(caps.offsetY, 0, kMaxPixels);
    return caps;
}

// page_ is sized from caps_ after clamping, since the initializer list reads the bounded caps_.
PrinterDevice::PrinterDevice(const PrintSetupResult& choice)
    : caps_(Bounded(choice.caps)), folder_(choice.folder), page_(caps_.width, caps_.height), dc_(page_)
{
    // Without a palette selected a page has the system colours, black between.
    page_.colors = SystemPalette();
}

int32_t PrinterDevice::StartDoc(std::string_view name)
{
    if (state_ != State::Idle)
        return EINVAL;
    docName_ = name;
    pageNumber_ = 0;
    state_ = State::Document;
    return 0;
}

int32_t PrinterDevice::StartPage()
{
    if (state_ != State::Document)
        return EINVAL;
    // The page is cleared to index 255 and the page number goes up, so the first page is 1.
    std::fill(page_.pixels.begin(), page_.pixels.end(), kBlankPage);
    ++pageNumber_;
    state_ = State::Page;
    return 0;
}

int32_t PrinterDevice::EndPage()
{
    if (state_ != State::Page)
        return EINVAL;
    // The state goes back to Document before the write, so a failed write still lets the next page
    // start.
    state_ = State::Document;
    std::error_code made;
    // The folder is created for every page; a folder that already exists is no error.
    std::filesystem::create_directories(folder_, made);
    if (made)
        return made.value();
    const std::vector<uint8_t> png =
        EncodeIndexedPng(page_, Rect{0, 0, page_.width, page_.height}, dc_.Palette());
    if (png.empty())
        return ENOMEM;
    return ReplaceFileContents(folder_ / PageFileName(docName_, pageNumber_), png, true);
}

int32_t PrinterDevice::EndDoc()
{
    if (state_ == State::Idle)
        return EINVAL;
    // An open page is ended first and its error is returned, but the device is Idle afterwards
    // either way.
    const int32_t pageError = state_ == State::Page ? EndPage() : 0;
    state_ = State::Idle;
    return pageError;
}

} // namespace plat
