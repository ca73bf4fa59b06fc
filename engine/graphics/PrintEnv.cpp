/*
 * Runs the print dialog, measures the chosen printer's page in points, makes the printer device
 * and maps points onto its pixels, then forwards document and page calls to the device.
 * Construction leaves error_ at 0 only when the dialog was confirmed, the page fits in 16-bit
 * points and the mapping took; Create turns any other outcome into null. StartDoc must come before
 * drawing, as it hands the device's drawing context to the base environment.
 */
#include "engine/graphics/PrintEnv.h"

#include <algorithm>
#include <cerrno>

#include "engine/framework/Str.h"
#include "engine/graphics/Region.h"
#include "platform/windows/Dialogs.h"

namespace {

// The margin is this many printer dots from the paper's edge, less what the printer cannot
// print there.
constexpr int32_t kMarginDots = 129;
constexpr double kPointsPerInch = 72.0;
// Pages are measured in 16-bit points.
constexpr int32_t kMaxPoints = 32767;
constexpr int32_t kCancelled = -1;

// Dialog page numbers are forced into 1 to 32767; 0 becomes 1.
uint16_t DialogPage(int page) { return static_cast<uint16_t>(std::clamp(page, 1, kMaxPoints)); }

} // namespace

CPrintEnv::CPrintEnv() = default;

CPrintEnv::CPrintEnv(CPrinter* printer)
{
    if (!printer)
        return;
    const auto answer =
        plat::GetDialogService().Print(printer->MakeDialogRequest(plat::PrintDialogKind::Print));
    if (!answer) {
        error_ = kCancelled;
        return;
    }
    printer->SetFromPage(DialogPage(answer->fromPage));
    printer->SetToPage(DialogPage(answer->toPage));
    printer_ = printer;
    SetKind(kEnvPrinter);
    // The page is measured before the device is made, so that a page too large to measure in
    // points is refused before the device allocates its pixels.
    SetUpPage(plat::PrinterDevice::Bounded(answer->caps));
    // Only a page that measured successfully gets a device and the points mapping.
    if (error_ == 0) {
        device_ = std::make_unique<plat::PrinterDevice>(*answer);
        SetPointsMapping();
    }
    // The dialog's answer becomes the program's printer choice even when the page was refused.
    SetPrinterChoice(*answer);
}

CPrintEnv::~CPrintEnv()
{
    // The drawing context belongs to the device: put the defaults back and forget it before
    // the device goes.
    ReleaseGdiObjects();
    DetachDC();
    device_.reset();
}

std::unique_ptr<CPrintEnv> CPrintEnv::Create(CPrinter& printer, uint8_t flag)
{
    (void)flag;
    auto env = std::make_unique<CPrintEnv>(&printer);
    // A nonzero error covers a cancelled dialog (-1), an oversized page and a failed mapping.
    if (env->GetError() != 0)
        return nullptr;
    return env;
}

void CPrintEnv::SetUpPage(const plat::PrinterCaps& caps)
{
    deviceWidth_ = caps.width;
    deviceHeight_ = caps.height;
    horzResolution_ = static_cast<int16_t>(caps.dpiX);
    vertResolution_ = static_cast<int16_t>(caps.dpiY);
    // Example: 5100 dots at 600 dpi are 5100 / 600 * 72 = 612 points; the 32767-point limit is
    // about 455 inches.
    const double pageWidth = static_cast<double>(caps.width) / caps.dpiX * kPointsPerInch;
    const double pageHeight = static_cast<double>(caps.height) / caps.dpiY * kPointsPerInch;
    if (pageWidth > kMaxPoints || pageHeight > kMaxPoints) {
        error_ = EINVAL; // a page this large cannot be measured in points
        return;
    }
    pageWidth_ = static_cast<int32_t>(pageWidth);
    pageHeight_ = static_cast<int32_t>(pageHeight);
    // Example at 600 dpi with a printer offset of 75 dots: (129 - 75) * 72 / 600 = 6.48, kept as 6
    // points, so a 612-point page leaves 600 printable.
    leftMargin_ = static_cast<int16_t>((kMarginDots - caps.offsetX) * 72 / caps.dpiX);
    topMargin_ = static_cast<int16_t>((kMarginDots - caps.offsetY) * 72 / caps.dpiY);
    printableWidth_ = static_cast<int16_t>(pageWidth_ - 2 * leftMargin_);
    printableHeight_ = static_cast<int16_t>(pageHeight_ - 2 * topMargin_);
}

void CPrintEnv::SetPointsMapping()
{
    if (!device_)
        return;
    // The logical extent is the page in points and the device extent is the pixels, so a 612-point
    // page spans all 5100 dots.
    if (!device_->Context().SetMapping({pageWidth_, pageHeight_}, {deviceWidth_, deviceHeight_}))
        error_ = EINVAL;
}

bool CPrintEnv::Succeeded(int32_t error)
{
    // A success never clears an earlier failure, so error_ keeps the number of the last call that
    // failed.
    if (error != 0)
        error_ = error;
    return error == 0;
}

void CPrintEnv::SetLinkedEnv(CDrawEnv* env) { linked_ = env ? env : this; }

bool CPrintEnv::StartDoc(const CRect& rect, const CStr* name)
{
    if (!device_)
        return Succeeded(EINVAL);
    CPalette* linkedPalette = linked_ ? linked_->GetPalette() : nullptr;
    // The wrapper is made only once, around the linked palette's entries without owning them;
    // later StartDoc calls keep it.
    if (linkedPalette && linkedPalette->GetHandle() && !palette_)
        palette_ = std::make_unique<CPalette>(linkedPalette->GetHandle());
    Setup(&device_->Context(), rect, palette_.get());
    return Succeeded(device_->StartDoc(name ? std::string_view(name->GetText()) : std::string_view()));
}

bool CPrintEnv::StartPage()
{
    if (!device_)
        return Succeeded(EINVAL);
    const bool started = Succeeded(device_->StartPage());
    // A failed mapping is recorded in error_ but does not change the answer, which is StartPage's
    // alone.
    SetPointsMapping();
    return started;
}

bool CPrintEnv::EndPage() { return Succeeded(device_ ? device_->EndPage() : EINVAL); }
bool CPrintEnv::EndDoc() { return Succeeded(device_ ? device_->EndDoc() : EINVAL); }

void CPrintEnv::GetPrintableRect(CRect& out) const
{
    // The first two arguments are the top and left margins; the last two add the printable height
    // and width to them.
    out = CRect(topMargin_, leftMargin_, static_cast<int16_t>(topMargin_ + printableHeight_),
                static_cast<int16_t>(leftMargin_ + printableWidth_));
}

void CPrintEnv::BlitDib(CDibSect* bitmap, const CRect& src, const CRect& dest, const CRect* clip,
                        DrawRecord* record)
{
    (void)clip;
    (void)record;
    plat::DrawContext* dc = GetHDC();
    if (!bitmap || !bitmap->GetHandle() || !dc || !device_ || !BeginDraw())
        return;
    const plat::Surface& pixels = *bitmap->GetHandle();
    // Without stretching, the destination's size is copied from the source's top-left corner, so a
    // source of another size is not scaled.
    if (device_->Caps().canStretch)
        dc->StretchBlt(ToPlatRect(dest), pixels, ToPlatRect(src));
    else
        dc->BitBlt(ToPlatRect(dest), pixels, {src.GetLeft(), src.GetTop()});
    EndDraw();
}
