// The painter under both engine profiles: every DrawContent is logged with the frame, the
// environment it drew into and the clip rectangles that environment had.
#include <gtest/gtest.h>

#include "engine/framework/EngineProfile.h"
#include "engine/graphics/DrawEnv.h"
#include "engine/graphics/OffScEnv.h"
#include "engine/graphics/Palette.h"
#include "platform/drawing/DrawContext.h"
#include "platform/windows/Desktop.h"
#include "tests/engine/controls/WindowsKit.h"

namespace paint_rules_test {
namespace {

using namespace wtest;

// The clip of an environment: each rectangle as "left,top,right,bottom" in the client area
// (the window's surface also holds its frame and caption), or "-" without a clip region.
std::string ClipText(CDrawEnv* env, const plat::Point& origin)
{
    // An environment without a device context reads "-", just like one whose context has no clip
    // region.
    const plat::Region* clip = env->GetHDC() ? env->GetHDC()->ClipRegion() : nullptr;
    if (!clip)
        return "-";
    std::string out;
    // Each rectangle is shifted by the client origin, turning surface coordinates into client
    // ones. For example, with origin (4, 20) the surface rectangle 4,20,44,40 reads "0,0,40,20".
    // Rectangles are joined by single spaces.
    for (const plat::Rect& r : clip->Rects())
        (out += out.empty() ? "" : " ") +=
            std::to_string(r.left - origin.x) + "," + std::to_string(r.top - origin.y) + "," +
            std::to_string(r.right - origin.x) + "," + std::to_string(r.bottom - origin.y);
    // A region that exists but holds no rectangles reads "empty", which keeps it apart from "-"
    // for no region at all.
    return out.empty() ? "empty" : out;
}

// Logs "name>off " or "name>wnd " plus the clip text at every DrawContent, then fills its drawn
// rectangle with its own colour, so the pixel tests can tell which frame drew last.
class ClipLogFrame : public CFrame {
public:
    ClipLogFrame(Log& log, std::string name, const CRect& rect, uint32_t color)
        : CFrame(5, kNewId, rect, false), log_(log), name_(std::move(name))
    {
        SetBackColor(color);
    }
    void DrawContent(CDrawEnv* env, const CRect&) override
    {
        // An off-screen bitmap holds only the client area, so its clip is already in client
        // coordinates and the origin is (0, 0). A window environment draws on the window's whole
        // surface, whose client area starts at the target's origin.
        const bool offScreen = env->GetKind() == kEnvOffScreen;
        const plat::Point origin =
            offScreen ? plat::Point{0, 0} : plat::GetClientTarget(GetOwnerWnd()->GetHwnd()).origin;
        log_.push_back(name_ + (offScreen ? ">off " : ">wnd ") + ClipText(env, origin));
        // The fill uses the text colour, so the background colour is copied into it first.
        env->SetTextColor(static_cast<int32_t>(GetBackColor()));
        env->FillRect(GetDrawnRect());
    }

private:
    // This refers to the fixture's log, so the fixture must outlive every frame. Each helper
    // clears the log before the pass it returns.
    Log& log_;
    std::string name_;
};

class PaintRules : public WindowsTest {
public:
    // The loops in the tests delete wnd and set it to null themselves, so this never deletes a
    // window twice.
    void TearDown() override { delete wnd; }
    // A null parent leaves the frame as a root or as a layer the caller must hand on; otherwise
    // the frame is added as a child. The colour defaults to 30.
    ClipLogFrame* Frame(const char* name, const CRect& rect, CFrame* parent, uint32_t color = 30)
    {
        auto* f = new ClipLogFrame(log, name, rect, color);
        if (parent)
            parent->AddChild(f, false);
        return f;
    }
    // Shadowed windows get kFlagOffScreen, so their frames are composed in an off-screen
    // environment. The first paint is pumped and its log dropped.
    void Show(CFrame* root, bool shadowed)
    {
        wnd = MakeWindow(CWind::kTypeTopLevel, root, shadowed ? uint32_t{CWind::kFlagOffScreen} : 0u);
        PumpAll();
        log.clear();
    }
    // A null rect redraws the whole window; the result holds only this pass's entries.
    Log Repaint(const CRect* rect = nullptr)
    {
        log.clear();
        wnd->Redraw(rect);
        return log;
    }
    // Repaints one frame at once instead of through a paint request.
    Log UpdateLeaf(CFrame* leaf)
    {
        log.clear();
        leaf->UpdateWindow();
        return log;
    }
    // Offsets by the client origin, because the surface also holds the frame and caption.
    uint8_t Pixel(int x, int y)
    {
        const plat::ClientTarget t = plat::GetClientTarget(wnd->GetHwnd());
        return t.surface->At(t.origin.x + x, t.origin.y + y);
    }
    CWind* wnd = nullptr;
};

// One case: its name, the steps that build and repaint, and the log expected under the default
// EngineProfile (game) and under LauncherProfile.
struct Row {
    const char* edgeCase;
    std::function<Log(PaintRules&)> run;
    Log game, launcher;
};

// CRect is (top, left, bottom, right).
const std::vector<Row>& Rows()
{
    // Logs list frames in paint order with clips as left,top,right,bottom. So the CRect {5, 20,
    // 10, 25} reads "20,5,25,10".
    static const std::vector<Row> rows = {
        {"without an off-screen environment a direct frame paints in the same pass, its parent cut",
         [](PaintRules& t) {
             // Root 40 x 20 with a child at 5..10 both ways: the root's clip becomes four bands
             // round the child, namely above 0,0,40,5, left 0,5,5,10, right 10,5,40,10 and below
             // 0,10,40,20.
             CFrame* root = t.Frame("root", {0, 0, 20, 40}, nullptr);
             // SetVisible(false) makes what these cases call a direct frame: it still logs, and
             // without an off-screen environment it draws in the same pass.
             t.Frame("direct", {5, 5, 10, 10}, root)->SetVisible(false);
             t.Show(root, false);
             return t.Repaint();
         },
         {"root>wnd 0,0,40,5 0,5,5,10 10,5,40,10 0,10,40,20", "direct>wnd 5,5,10,10"},
         {"root>wnd 0,0,40,5 0,5,5,10 10,5,40,10 0,10,40,20", "direct>wnd 5,5,10,10"}},
        {"an opaque direct frame is left out of the composition and drawn after the copy",
         [](PaintRules& t) {
             CFrame* root = t.Frame("root", {0, 0, 20, 40}, nullptr);
             t.Frame("direct", {5, 5, 10, 10}, root)->SetVisible(false);
             t.Frame("plain", {5, 20, 10, 25}, root);
             // Under the game profile plain keeps the root's whole clip; under the launcher
             // profile it is narrowed to plain's own rectangle.
             t.Show(root, true);
             return t.Repaint();
         },
         {"root>off 0,0,40,20", "plain>off 0,0,40,20", "direct>wnd 5,5,10,10"},
         {"root>off 0,0,40,20", "plain>off 20,5,25,10", "direct>wnd 5,5,10,10"}},
        {"a transparent direct frame is drawn after the copy, which is not held off its area",
         [](PaintRules& t) {
             CFrame* root = t.Frame("root", {0, 0, 20, 40}, nullptr);
             CFrame* glass = t.Frame("glass", {5, 5, 10, 10}, root);
             glass->SetVisible(false);
             glass->SetFlags(glass->GetFlags() | CFrame::kFlagTransparent);
             t.Show(root, true);
             return t.Repaint();
         },
         {"root>off 0,0,40,20", "glass>wnd 5,5,10,10"},
         {"root>off 0,0,40,20", "glass>wnd 5,5,10,10"}},
        {"a hidden child is skipped with its subtree and cuts nothing from its parent",
         [](PaintRules& t) {
             CFrame* root = t.Frame("root", {0, 0, 20, 40}, nullptr);
             CFrame* hidden = t.Frame("hidden", {5, 5, 10, 10}, root);
             t.Frame("inner", {6, 6, 8, 8}, hidden);
             // Both the hidden frame and its child inner are absent from the log, and root's clip
             // stays whole.
             hidden->Hide(false, false);
             t.Show(root, false);
             return t.Repaint();
         },
         {"root>wnd 0,0,40,20"},
         {"root>wnd 0,0,40,20"}},
        {"a parent is painted under a transparent child except under its opaque descendants",
         [](PaintRules& t) {
             CFrame* root = t.Frame("root", {0, 0, 20, 40}, nullptr);
             CFrame* glass = t.Frame("glass", {0, 0, 10, 20}, root);
             glass->SetFlags(glass->GetFlags() | CFrame::kFlagTransparent);
             // solid covers 0..5 inside glass, which is 20 x 10. Only solid's square is cut from
             // root and glass, so root still paints under the rest of glass.
             t.Frame("solid", {0, 0, 5, 5}, glass);
             t.Show(root, false);
             return t.Repaint();
         },
         {"root>wnd 5,0,40,5 0,5,40,20", "glass>wnd 5,0,20,5 0,5,20,10", "solid>wnd 0,0,5,5"},
         {"root>wnd 5,0,40,5 0,5,40,20", "glass>wnd 5,0,20,5 0,5,20,10", "solid>wnd 0,0,5,5"}},
        {"a child reaching outside its parent is clipped to the parent off-screen",
         [](PaintRules& t) {
             CFrame* root = t.Frame("root", {0, 0, 20, 40}, nullptr);
             CFrame* parent = t.Frame("parent", {0, 0, 10, 10}, root);
             // wide reaches x = 30, past the parent's right edge at 10. The launcher clips it to
             // 2,2,10,8, while the game leaves it the root's whole clip.
             t.Frame("wide", {2, 2, 8, 30}, parent);
             t.Show(root, true);
             return t.Repaint();
         },
         {"root>off 0,0,40,20", "parent>off 0,0,40,20", "wide>off 0,0,40,20"},
         {"root>off 0,0,40,20", "parent>off 0,0,10,10", "wide>off 2,2,10,8"}},
        {"the direct frames' area is worked out once: a later direct frame is not drawn after the copy",
         [](PaintRules& t) {
             CFrame* root = t.Frame("root", {0, 0, 20, 40}, nullptr);
             CFrame* late = t.Frame("late", {5, 5, 10, 10}, root);
             t.Show(root, true);
             t.Repaint();
             late->SetVisible(false);
             // After this second repaint the game draws late into the window; the launcher log has
             // no "late" entry at all.
             return t.Repaint();
         },
         {"root>off 0,0,40,20", "late>wnd 5,5,10,10"},
         {"root>off 0,0,40,20"}},
        {"children of an opaque direct frame are composed off-screen",
         [](PaintRules& t) {
             CFrame* root = t.Frame("root", {0, 0, 20, 40}, nullptr);
             CFrame* direct = t.Frame("direct", {0, 0, 10, 10}, root);
             direct->SetVisible(false);
             // inner is still composed off-screen even though its parent is direct.
             t.Frame("inner", {2, 2, 4, 4}, direct);
             t.Show(root, true);
             return t.Repaint();
         },
         {"root>off 0,0,40,20", "inner>off 0,0,40,20", "direct>wnd 0,0,10,10"},
         {"root>off 0,0,40,20", "inner>off 2,2,4,4", "direct>wnd 0,0,10,10"}},
        {"a layer pushed over a direct frame of the root is copied over it, and the direct frame draws "
         "only beside the layer (a dialog over a screen's button)",
         [](PaintRules& t) {
             CFrame* root = t.Frame("root", {0, 0, 20, 40}, nullptr);
             t.Frame("direct", {5, 5, 15, 15}, root)->SetVisible(false);
             t.Show(root, true);
             CFrame* layer = t.Frame("layer", {0, 0, 10, 10}, nullptr);
             layer->SetShown(true);
             // Game: the direct frame's clip loses the layer's 0..10 square, leaving 10,5,15,10
             // and 5,10,15,15. Launcher: it keeps its whole rectangle, while the layer is clipped
             // to 0,0,10,10.
             t.wnd->PushFrame(layer, false);
             return t.Repaint();
         },
         {"root>off 0,0,40,20", "layer>off 0,0,40,20", "direct>wnd 10,5,15,10 5,10,15,15"},
         {"root>off 0,0,40,20", "layer>off 0,0,10,10", "direct>wnd 5,5,15,15"}},
        {"a painted rectangle that misses the root paints nothing",
         [](PaintRules& t) {
             CFrame* root = t.Frame("root", {0, 0, 20, 40}, nullptr);
             t.Show(root, true);
             // Top 30 lies below the root's bottom at 20 and left 50 lies past its right at 40, so
             // nothing intersects and neither profile logs.
             const CRect away(30, 50, 35, 60);
             return t.Repaint(&away);
         },
         {},
         {}},
        {"one opaque leaf repainted at once: its own direct bit decides where it goes",
         [](PaintRules& t) {
             CFrame* root = t.Frame("root", {0, 0, 20, 40}, nullptr);
             CFrame* leaf = t.Frame("leaf", {5, 5, 10, 10}, root);
             leaf->SetVisible(false);
             t.Show(root, true);
             // Game: the leaf goes off-screen with no clip region ("-"). Launcher: it goes into
             // the window, clipped to the whole root.
             return t.UpdateLeaf(leaf);
         },
         {"leaf>off -"},
         {"leaf>wnd 0,0,40,20"}},
        {"a leaf under a parent hidden without its children is not painted at once (a control disabled "
         "under a suspended screen)",
         [](PaintRules& t) {
             CFrame* root = t.Frame("root", {0, 0, 20, 40}, nullptr);
             CFrame* screen = t.Frame("screen", {0, 0, 20, 20}, root);
             CFrame* leaf = t.Frame("leaf", {5, 5, 10, 10}, screen);
             t.Show(root, true);
             screen->Hide(false, false);
             return t.UpdateLeaf(leaf);
         },
         {},
         {}},
    };
    return rows;
}

TEST_F(PaintRules, EdgeCasesUnderBothProfiles)
{
    // Every row runs under both profiles. The profile is set before the row builds its window, and
    // that window is deleted and nulled after the row.
    for (const bool launcher : {false, true}) {
        for (const Row& row : Rows()) {
            SetEngineProfile(launcher ? LauncherProfile() : EngineProfile{});
            EXPECT_EQ(row.run(*this), launcher ? row.launcher : row.game)
                << row.edgeCase << (launcher ? " (launcher)" : " (game)");
            delete wnd;
            wnd = nullptr;
        }
    }
}

TEST_F(PaintRules, AChildOutsideItsParentLeavesNoPixelsThereUnderTheClippingRule)
{
    for (const bool launcher : {false, true}) {
        SetEngineProfile(launcher ? LauncherProfile() : EngineProfile{});
        // The colours 21, 32 and 43 differ, so a pixel shows which frame filled it last.
        CFrame* root = Frame("root", {0, 0, 20, 40}, nullptr, 21);
        CFrame* parent = Frame("parent", {0, 0, 10, 10}, root, 32);
        Frame("wide", {2, 2, 8, 30}, parent, 43);
        Show(root, true);
        Repaint();
        EXPECT_EQ(Pixel(5, 5), 43);
        // (20, 5) lies outside the parent, which ends at 10, but inside wide, which runs to 30.
        // The game leaves wide's 43 there; the launcher clips wide away, so root's 21 remains.
        EXPECT_EQ(Pixel(20, 5), launcher ? 21 : 43) << "launcher " << launcher;
        delete wnd;
        wnd = nullptr;
    }
}

TEST_F(PaintRules, ADialogPushedOverAButtonOfTheScreenCoversIt)
{
    CFrame* root = Frame("root", {0, 0, 20, 40}, nullptr, 21);
    Frame("button", {5, 5, 15, 15}, root, 32)->SetVisible(false);
    Show(root, true);
    CFrame* dialog = Frame("dialog", {0, 0, 10, 10}, nullptr, 43);
    dialog->SetShown(true);
    wnd->PushFrame(dialog, false);
    Repaint();
    // (7, 7) lies inside both the dialog and the button; (12, 12) lies only inside the button.
    EXPECT_EQ(Pixel(7, 7), 43) << "the dialog over the button";
    EXPECT_EQ(Pixel(12, 12), 32) << "the button beside the dialog";
    // The dialog was made without a parent, and after PopFrame the test deletes it itself.
    wnd->PopFrame(dialog);
    Repaint();
    EXPECT_EQ(Pixel(7, 7), 32);
    delete dialog;
}

TEST_F(PaintRules, WithoutTheShadowOptionNoOffScreenEnvironmentEvenAfterAPaletteChange)
{
    for (const bool launcher : {false, true}) {
        SetEngineProfile(launcher ? LauncherProfile() : EngineProfile{});
        CWind plainWnd(CWind::kTypeTopLevel, Frame("root", {0, 0, 20, 40}, nullptr), nullptr, CWindOptions{});
        CWind shadowed(CWind::kTypeTopLevel, Frame("root", {0, 0, 20, 40}, nullptr), nullptr,
                       CWindOptions{.shadowed = true});
        // At creation only the shadowed option gives a window an off-screen environment.
        EXPECT_EQ(plainWnd.GetOffScreenEnv(), nullptr);
        EXPECT_NE(shadowed.GetOffScreenEnv(), nullptr);
        plat::ColorTable colors = plat::GetDesktopPalette();
        CPalette palette(&colors);
        plainWnd.SetPalette(&palette);
        // After a palette change the game profile creates an off-screen environment anyway; the
        // launcher profile still has none.
        EXPECT_EQ(plainWnd.GetOffScreenEnv() != nullptr, !launcher) << "launcher " << launcher;
    }
}

} // namespace

} // namespace paint_rules_test
