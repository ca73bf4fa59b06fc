// The words the sample data's templates write, in the game's own fonts: a text frame that wraps
// its words stands top down inside its rectangle and cuts off whatever passes the bottom, so
// every wrapped text must fit its frame whole, its last line's descenders included.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/controls/BTplList.h"
#include "engine/controls/TextFrame.h"
#include "engine/controls/Wind.h"
#include "engine/framework/Str.h"
#include "engine/framework/TplRec.h"
#include "engine/graphics/DrawEnv.h"
#include "engine/graphics/TextLayout.h"
#include "engine/graphics/WndEnv.h"
#include "engine/resources/LibMgr.h"
#include "engine/resources/TplRecLoader.h"
#include "tests/game/shell/SampleGame.h"
#include "tests/support/TestEnv.h"

namespace templatetexttest {
namespace {

namespace fs = std::filesystem;

class TemplateText : public shelltest::SampleGameScreen {};

// The height the wrapped text takes in the frame's width, in the frame's font.
int32_t WrappedHeight(CDrawEnv& env, const CTTextFrame& frame, const CStr& text, int32_t width)
{
    env.SetFont(frame.GetFontId());
    FontInfo font;
    env.GetFontMetrics(font, frame.GetFontId());
    const auto lines =
        WrapText(std::string_view(text.GetText(), static_cast<size_t>(text.GetLength())), width,
                 [&](std::string_view s) {
                     return s.empty() ? 0 : env.GetTextWidth(CStr(s.data(), static_cast<int32_t>(s.size())));
                 });
    return static_cast<int32_t>(lines.size()) * font.height;
}

TEST_F(TemplateText, EveryWrappedTextOfTheSampleDataFitsItsFrame)
{
    CWind* window = CWind::GetTopWnd();
    ASSERT_NE(window, nullptr);
    CDrawEnv* env = window->GetWndEnv();
    ASSERT_NE(env, nullptr);
    const int16_t font = env->GetFontId();
    int32_t checked = 0;
    for (const auto& file : fs::directory_iterator(qmtest::SourceDir() / "data/game/QM3Data/TPL")) {
        const int32_t listId = std::stoi(file.path().stem().string());
        CBTplList list(listId, CLibMgr::kAllLibraries);
        for (int32_t i = 0; i < list.GetCount(); ++i) {
            const auto* frame = dynamic_cast<const CTTextFrame*>(list.GetAt(i));
            const std::unique_ptr<CStr> text = frame && frame->GetWrap() ? frame->ResolveText() : nullptr;
            if (!text || text->GetLength() == 0)
                continue;
            // A border takes two pixels on every side (CTextFrame::DrawContent).
            const int32_t inset = frame->GetBorder() ? 4 : 0;
            const CRect& rect = frame->GetRect();
            EXPECT_LE(WrappedHeight(*env, *frame, *text, rect.GetWidth() - inset), rect.GetHeight() - inset)
                << "list " << listId << ", text frame " << frame->GetId() << ": \"" << text->GetText()
                << "\"";
            ++checked;
        }
    }
    env->SetFont(font);
    EXPECT_GT(checked, 50) << "the wrapped texts of the sample data's templates";
}

// The advice a look at a hill gives ("STR" 600074, every entry) fits the advice panel's text
// frame (10220 of list 1056), which the scene fills with one of them.
TEST_F(TemplateText, EveryHillAdviceFitsTheAdvicePanel)
{
    CDrawEnv* env = CWind::GetTopWnd() ? CWind::GetTopWnd()->GetWndEnv() : nullptr;
    ASSERT_NE(env, nullptr);
    const int16_t font = env->GetFontId();
    CBTplList panel(1056, CLibMgr::kAllLibraries);
    const CTTextFrame* frame = nullptr;
    for (int32_t i = 0; i < panel.GetCount() && !frame; ++i) {
        const auto* text = dynamic_cast<const CTTextFrame*>(panel.GetAt(i));
        if (text && text->GetId() == 10220)
            frame = text;
    }
    ASSERT_NE(frame, nullptr);
    const std::unique_ptr<CTplRec> advice = CreateTplRec(600074, CLibMgr::kAllLibraries, false);
    ASSERT_NE(advice, nullptr);
    EXPECT_EQ(advice->GetEntryCount(), 32);
    const CRect& rect = frame->GetRect();
    for (int32_t i = 0; i < advice->GetEntryCount(); ++i) {
        const std::unique_ptr<CStr> text = advice->GetEntryString(i);
        EXPECT_LE(WrappedHeight(*env, *frame, *text, rect.GetWidth()), rect.GetHeight())
            << "entry " << i << ": \"" << text->GetText() << "\"";
    }
    env->SetFont(font);
}

} // namespace
} // namespace templatetexttest
