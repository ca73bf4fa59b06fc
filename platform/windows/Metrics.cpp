/*
 * Supplies the desktop metrics and a fixed colour for each system colour. Only the screen size
 * comes from the display capabilities; every other metric keeps its declared default.
 */
#include "platform/windows/Metrics.h"

#include "platform/system/SystemInfo.h"

namespace plat {

Metrics GetMetrics()
{
    Metrics m;
    // Only width and height are copied. The rest of Metrics keeps the values set in its
    // declaration.
    const DisplayCaps caps = GetDisplayCaps();
    m.screenWidth = caps.width;
    m.screenHeight = caps.height;
    return m;
}

Rgb GetSysColor(SysColor color)
{
    switch (color) {
    case SysColor::Desktop: return {0x00, 0x80, 0x80};
    case SysColor::ActiveCaption: return {0x00, 0x00, 0x80};
    case SysColor::InactiveCaption: return {0x80, 0x80, 0x80};
    case SysColor::CaptionText: return {0xFF, 0xFF, 0xFF};
    // This case falls through, so InactiveCaptionText shares Menu's colour, just as WindowText
    // below shares WindowFrame's.
    case SysColor::InactiveCaptionText:
    case SysColor::Menu: return {0xC0, 0xC0, 0xC0};
    case SysColor::MenuText: return {0x00, 0x00, 0x00};
    case SysColor::Highlight: return {0x00, 0x00, 0x80};
    case SysColor::HighlightText: return {0xFF, 0xFF, 0xFF};
    case SysColor::GrayText: return {0x80, 0x80, 0x80};
    case SysColor::ButtonFace: return {0xC0, 0xC0, 0xC0};
    case SysColor::ButtonShadow: return {0x80, 0x80, 0x80};
    case SysColor::ButtonHighlight: return {0xFF, 0xFF, 0xFF};
    case SysColor::ButtonText: return {0x00, 0x00, 0x00};
    case SysColor::Window: return {0xFF, 0xFF, 0xFF};
    case SysColor::WindowText:
    case SysColor::WindowFrame: return {0x00, 0x00, 0x00};
    case SysColor::ScrollBar: return {0xC0, 0xC0, 0xC0};
    }
    // Reached only for a value outside the listed enumerators, and returns an Rgb built from {}.
    return {};
}

} // namespace plat
