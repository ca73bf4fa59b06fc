/*
 * Checks template lists in several ways: reading template text into ordered templates with kinds
 * and ids, and reporting unknown kinds and a second window as fatal. It also covers building the
 * frame tree under parents with relative placement, and enabling negative-id branches by flipping
 * signs. Window templates, wherever they are listed, hold the root frame. Controls get their
 * notify owners and the window's focus, cursors are loaded, and strings come from string lists, a
 * given list or a resource cache. Helpers write templates as text, and the test kind 4242 records
 * the owner each built control receives.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/controls/BTplList.h"
#include "engine/controls/Frame.h"
#include "engine/controls/Registrar.h"
#include "engine/controls/RsrcTplList.h"
#include "engine/controls/TFrame.h"
#include "engine/controls/TextFrame.h"
#include "engine/controls/TplList.h"
#include "engine/controls/Wind.h"
#include "engine/controls/kinds/TemplateKinds.h"
#include "engine/framework/Str.h"
#include "engine/framework/TplRec.h"
#include "engine/graphics/Cursor.h"
#include "engine/graphics/CursorMgr.h"
#include "engine/resources/RsrcCache.h"
#include "tests/engine/controls/WindowsKit.h"
#include "tests/engine/resources/DefinitionText.h"

namespace {

using deftext::MakeBlock;

// A list read from template text given as "TPL" `id`.
std::unique_ptr<CBTplList> List(const std::string& text, int32_t id = 77)
{
    // The list takes the id it is read under, 77 unless given, and GetId reports that id.
    return std::make_unique<CBTplList>(MakeBlock(text, "TPL", id));
}

// A plain frame template: kind 1, ID, parentid, flags, helpid, helplibmask, cursorid,
// curslibmask, top, left, bottom, right.
std::string Frame(int32_t id, int32_t parent, const char* rect, uint32_t flags = 9, int32_t cursor = 0)
{
    // The cursor id goes in the "cursorid" field and "curslibmask" stays 0, and the flags default
    // to 9.
    return "1, " + std::to_string(id) + ", " + std::to_string(parent) + ", " + std::to_string(flags) +
           ", 0, 0, " + std::to_string(cursor) + ", 0, " + rect + "\n";
}

// The ids of a frame's children, head to tail.
std::vector<int32_t> ChildIds(const CFrame& frame)
{
    std::vector<int32_t> ids;
    for (CFrame* child : ChildFrames(frame))
        ids.push_back(child->GetId());
    return ids;
}

std::string Str(const CRect& r)
{
    // Prints in the same order as the template rectangle fields, so expectations read like the
    // template text.
    return std::to_string(r.GetTop()) + "," + std::to_string(r.GetLeft()) + "," +
           std::to_string(r.GetBottom()) + "," + std::to_string(r.GetRight());
}

class TplListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        deftext::InstallEngineStrings();
        RegisterAllTemplateKinds();
    }
};

TEST_F(TplListTest, ReadsTemplatesInTextOrderWithTheirKindsAndIds)
{
    // The comment line and the blank line add no templates, so three are read.
    auto list = List("// a comment\n" + Frame(10, 0, "0, 0, 100, 200") +
                     "9, 11, 10, 9, 0, 0, 0, 0, 1, 2, 3, 4, \"Hi\", 0, -1, -1, 0, 0, 0, 0\n" +
                     Frame(-5, 10, "0, 0, 1, 1") + "\n");
    EXPECT_EQ(list->GetId(), 77);
    EXPECT_EQ(List("// only a comment\n\n")->GetCount(), 0);
    ASSERT_EQ(list->GetCount(), 3);
    EXPECT_EQ(list->GetAt(0)->GetKind(), 1);
    EXPECT_EQ(list->GetAt(1)->GetKind(), 9);
    // Each template points back to the list that read it.
    EXPECT_EQ(list->GetAt(1)->GetTplList(), list.get());
    EXPECT_EQ(list->GetIdAt(2), -5);
    EXPECT_EQ(list->GetAt(3), nullptr); // an index equal to the count
    EXPECT_EQ(list->GetIdAt(3), 0);
    EXPECT_EQ(list->Find(11), list->GetAt(1));
    EXPECT_EQ(list->Find(12), nullptr);
    // SetId renames the template whose id is 11, and it is then found at the same index under 12.
    list->SetId(11, 12);
    EXPECT_EQ(list->GetIdAt(1), 12);
}

TEST_F(TplListTest, UnknownKindIsAFatalReportNamingTheList)
{
    // The report names the list by type and id, "TPL 31", after the first template has been read.
    EXPECT_EQ(deftext::FatalReport([] { List(Frame(1, 0, "0, 0, 1, 1") + "4242, 1, 2, 3", 31); }),
              "Fatal Error: 5:TPL 31\r\rFile: BTplList  Line: 477");
}

TEST_F(TplListTest, BuildsTheTreeUnderParentsWithRelativePlacement)
{
    auto list = List(Frame(10, 0, "0, 0, 100, 200") +                            // the root
                     Frame(11, 0, "10, 20, 50, 80") +                            // under the root
                     Frame(12, 11, "1, 2, 3, 4", 9 | CBTplList::kFlagRelative) + // moved by 11's corner
                     Frame(13, 99, "5, 5, 6, 6") +                               // unknown parent: the root
                     Frame(14, 11, "7, 7, 8, 8", 0)); // flags 0: hidden and disabled
    std::unique_ptr<CFrame> root(dynamic_cast<CFrame*>(list->Build(nullptr, nullptr, 0)));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetId(), 10);
    // The root's children come in template order, and 13 lands after 11 because its unknown parent
    // 99 gives way to the root.
    EXPECT_EQ(ChildIds(*root), (std::vector<int32_t>{11, 13}));
    CFrame* f11 = root->FindObject(CBaseObj::kAnyKind, 11);
    ASSERT_NE(f11, nullptr);
    EXPECT_EQ(ChildIds(*f11), (std::vector<int32_t>{12, 14}));
    // Template 12's 1, 2, 3, 4 is moved by frame 11's top-left corner (10, 20): 1 + 10, 2 + 20, 3
    // + 10, 4 + 20 gives 11, 22, 13, 24.
    EXPECT_EQ(Str(root->FindObject(CBaseObj::kAnyKind, 12)->GetBounds()), "11,22,13,24");
    EXPECT_EQ(Str(root->FindObject(CBaseObj::kAnyKind, 13)->GetBounds()), "5,5,6,6");
    CFrame* f14 = root->FindObject(CBaseObj::kAnyKind, 14);
    EXPECT_FALSE(f14->IsShown());
    EXPECT_FALSE(f14->IsEnabled());
    EXPECT_EQ(root->GetKind(), CFrame::kKindFrame);
}

TEST_F(TplListTest, UnderAGivenRootTheFirstObjectIsTheResult)
{
    auto list = List(Frame(20, 0, "0, 0, 10, 10") + Frame(21, 20, "1, 1, 2, 2"));
    CFrame root(4, 1, CRect(0, 0, 50, 50), false);
    // Under a given root, the first template becomes the root's child and is returned, and
    // template 21 hangs under it.
    CBaseObj* first = list->Build(&root, nullptr, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetId(), 20);
    EXPECT_EQ(ChildIds(root), (std::vector<int32_t>{20}));
    EXPECT_EQ(ChildIds(*static_cast<CFrame*>(first)), (std::vector<int32_t>{21}));
}

TEST_F(TplListTest, NegativeIdsAreNotBuiltUntilTheirBranchIsEnabled)
{
    // Templates -6 and -7 form a chain under -5, while -2 and -8 sit directly under root 1.
    auto list = List(Frame(1, 0, "0, 0, 10, 10") + Frame(-5, 1, "0, 0, 1, 1") + Frame(-6, -5, "0, 0, 1, 1") +
                     Frame(-7, -6, "0, 0, 1, 1") + Frame(-2, 1, "0, 0, 1, 1") + Frame(-8, 1, "0, 0, 1, 1"));
    {
        std::unique_ptr<CFrame> root(static_cast<CFrame*>(list->Build(nullptr, nullptr, 0)));
        ASSERT_EQ(ChildIds(*root).size(), 1u); // only the -2 template, with a generated id
        EXPECT_LT(ChildIds(*root)[0], -1);
    }
    // Enabling -5 negates the ids of -5, -6 and -7 and their parent references too, so -6's parent
    // becomes 5.
    list->SetBranchEnabled(-5, true);
    EXPECT_EQ(list->GetIdAt(1), 5);
    EXPECT_EQ(static_cast<CTFrame*>(list->GetAt(2))->GetParentId(), 5);
    EXPECT_EQ(list->GetIdAt(2), 6);
    EXPECT_EQ(list->GetIdAt(3), 7);
    EXPECT_EQ(list->GetIdAt(5), -8); // not in the branch
    {
        std::unique_ptr<CFrame> root(static_cast<CFrame*>(list->Build(nullptr, nullptr, 0)));
        // Frame 7 is found once the branch is built, nested under 6, which is under 5.
        EXPECT_NE(root->FindObject(CBaseObj::kAnyKind, 7), nullptr);
        EXPECT_EQ(ChildIds(*root->FindObject(CBaseObj::kAnyKind, 5)), (std::vector<int32_t>{6}));
    }
    // The branch is disabled by its positive id, which turns ids and parent references negative
    // again.
    list->SetBranchEnabled(5, false);
    EXPECT_EQ(list->GetIdAt(1), -5);
    EXPECT_EQ(list->GetIdAt(3), -7);
    EXPECT_EQ(static_cast<CTFrame*>(list->GetAt(3))->GetParentId(), -6);
}

TEST_F(TplListTest, BranchWhoseParentsRunInACircleEnds)
{
    // Templates -3 and -4 are each other's parent, and -9 is its own. Enabling still ends, each
    // template of the loop turns positive, and none is turned back.
    auto list = List(Frame(-3, -4, "0, 0, 1, 1") + Frame(-4, -3, "0, 0, 1, 1") + Frame(-9, -9, "0, 0, 1, 1"));
    list->SetBranchEnabled(-3, true);
    EXPECT_EQ(list->GetIdAt(0), 3);
    EXPECT_EQ(list->GetIdAt(1), 4);
    list->SetBranchEnabled(-9, true);
    EXPECT_EQ(list->GetIdAt(2), 9);

    // Repeated ids: each template of the branch is renamed once.
    auto repeated =
        List(Frame(-5, 0, "0, 0, 1, 1") + Frame(-5, -5, "0, 0, 1, 1") + Frame(-6, -5, "0, 0, 1, 1"));
    // Both templates with id -5 become 5, and -6, a child of -5, becomes 6.
    repeated->SetBranchEnabled(-5, true);
    EXPECT_EQ(repeated->GetIdAt(0), 5);
    EXPECT_EQ(repeated->GetIdAt(1), 5);
    EXPECT_EQ(repeated->GetIdAt(2), 6);
}

TEST_F(TplListTest, WindowTemplateMakesTheWindowHoldingTheRoot)
{
    // The window template comes first, with root frame 10 and frame 11 under the root.
    auto list =
        List("0x31, 50, 0, -1, -1, 0\n" + Frame(10, 0, "0, 0, 120, 160") + Frame(11, 0, "1, 1, 2, 2"));
    std::unique_ptr<CWind> window(dynamic_cast<CWind*>(list->Build(nullptr, nullptr, 0)));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetId(), 50);
    ASSERT_NE(window->GetFirstFrame(), nullptr);
    EXPECT_EQ(window->GetFirstFrame()->GetId(), 10);
    EXPECT_EQ(ChildIds(*window->GetFirstFrame()), (std::vector<int32_t>{11}));
    // The root frame is owned by the window built around it.
    EXPECT_EQ(window->GetFirstFrame()->GetOwner(), window.get());
}

TEST_F(TplListTest, WindowListedAfterTheRootHoldsIt)
{
    // The window template comes after the root, yet it still holds frame 10 and its child.
    auto list =
        List(Frame(10, 0, "0, 0, 120, 160") + "0x31, 50, 0, -1, -1, 0\n" + Frame(11, 0, "1, 1, 2, 2"));
    std::unique_ptr<CWind> window(dynamic_cast<CWind*>(list->Build(nullptr, nullptr, 0)));
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->GetFirstFrame(), nullptr);
    EXPECT_EQ(window->GetFirstFrame()->GetId(), 10);
    EXPECT_EQ(ChildIds(*window->GetFirstFrame()), (std::vector<int32_t>{11}));
}

TEST_F(TplListTest, SecondWindowIsFatal)
{
    auto list =
        List("0x31, 50, 0, -1, -1, 0\n" + Frame(10, 0, "0, 0, 1, 1") + "0x31, 51, 0, -1, -1, 0\n", 64);
    // The report names the list id 64 when the second window template is reached.
    EXPECT_EQ(deftext::FatalReport([&] { list->Build(nullptr, nullptr, 0); }),
              "Fatal Error: 3:64\r\rFile: BTplList  Line: 477");
    // A disabled second window is not built, so it is no fault.
    list->SetId(51, -51);
    std::unique_ptr<CWind> window(dynamic_cast<CWind*>(list->Build(nullptr, nullptr, 0)));
    EXPECT_NE(window, nullptr);
}

// A control template of a test kind (4242, a kind no engine class takes): the frame values, then the id of
// the object it notifies; it makes a focusable control.
class CTTestControl : public CTFrame {
public:
    CTTestControl(int32_t kind, CRawParser* parser)
        : CTFrame(kind, parser), notify_(parser->ReadLong("notify"))
    {
    }
    int32_t GetNotifyWhoId() const override { return notify_; }
    static CTObj* Read(int32_t kind, CRawParser* parser) { return new CTTestControl(kind, parser); }
    // Creates a TestControl named "c" followed by its id and records the owner the list hands the
    // template while building.
    static CBaseObj* Create(CTObj* tpl)
    {
        auto* t = static_cast<CTTestControl*>(tpl);
        auto* control =
            new wtest::TestControl(log, std::string("c").append(std::to_string(t->GetId())), t->GetRect());
        control->SetId(t->GetId());
        owners.push_back(t->GetBuildOwner());
        return control;
    }
    // These are static so the static Create can reach them, and the first test using them clears
    // owners.
    static inline wtest::Log log;
    static inline std::vector<CBaseObj*> owners;

private:
    int32_t notify_;
};

TEST_F(TplListTest, ControlsGetTheirNotifyTargetAsOwnerAndTheWindowFocusesTheFirst)
{
    RegisterEngineClasses();
    CTTestControl::owners.clear();
    // Kind 4242 is registered with the Create and Read pair, so the list can read and build the
    // two control templates.
    CRegistrar::Register(4242, &CTTestControl::Create, &CTTestControl::Read);
    auto list = List("0x31, 50, 0, -1, -1, 0\n" + Frame(10, 0, "0, 0, 100, 100") +
                     "4242, 11, 10, 9, 0, 0, 0, 0, 5, 5, 20, 20, 0\n"
                     "4242, 12, 10, 9, 0, 0, 0, 0, 25, 5, 40, 20, 77\n");
    CBaseObj caller(2, 3, nullptr);
    // caller is passed as the owner for objects that name no notify target.
    std::unique_ptr<CWind> window(dynamic_cast<CWind*>(list->Build(nullptr, &caller, 0)));
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(CTTestControl::owners.size(), 2u);
    EXPECT_EQ(CTTestControl::owners[0], &caller);     // no notify id: the owner passed in
    EXPECT_EQ(CTTestControl::owners[1]->GetId(), 77); // a key of object kind -1
    EXPECT_EQ(CTTestControl::owners[1]->GetKind(), CBaseObj::kAnyKind);
    ASSERT_NE(window->GetFocusControl(), nullptr);
    // The window focuses the first control in template order, id 11.
    EXPECT_EQ(window->GetFocusControl()->GetId(), 11);
}

TEST_F(TplListTest, ObjectsBuiltIntoAShownWindowTakeItAsOwnerAndItsFocus)
{
    RegisterEngineClasses();
    CRegistrar::Register(4242, &CTTestControl::Create, &CTTestControl::Read);
    wtest::Log log;
    std::unique_ptr<CWind> window(wtest::MakeWindow(CWind::kTypeTopLevel, wtest::Root(200, 100, log)));
    CFrame* root = window->GetFirstFrame();
    // Built into the root of an existing window, the new control takes that window as owner and
    // becomes its focus.
    auto list = List(Frame(20, 0, "10, 10, 90, 190", 9 | CBTplList::kFlagRelative) +
                     "4242, 21, 20, 0xD, 0, 0, 0, 0, 5, 5, 20, 20, 0\n");
    CBaseObj* first = list->Build(root, nullptr, 0);
    ASSERT_NE(first, nullptr);
    CFrame* control = root->FindObject(CBaseObj::kAnyKind, 21);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->GetOwner(), window.get());
    // Frame 20 sits at (10, 10), so the control's 5, 5, 20, 20 becomes 15, 15, 30, 30.
    EXPECT_EQ(wtest::Str(control->GetBounds()), "15,15,30,30"); // relative to frame 20 at (10, 10)
    ASSERT_NE(window->GetFocusControl(), nullptr);
    EXPECT_EQ(window->GetFocusControl()->GetId(), 21);
}

TEST_F(TplListTest, TemplateCursorsAreLoadedIntoTheCursorManager)
{
    InstallWindowHooks();
    // The hooks and the cursor manager must exist before building, so a template cursor id can be
    // loaded.
    CreateCursorMgr();
    auto list = List(Frame(1, 0, "0, 0, 10, 10") + Frame(2, 1, "0, 0, 5, 5", 9, 2));
    std::unique_ptr<CFrame> root(static_cast<CFrame*>(list->Build(nullptr, nullptr, 0)));
    // The root's template has cursor 0 and keeps it, while frame 2 names cursor 2.
    EXPECT_EQ(root->GetCursorId(), 0);
    EXPECT_EQ(root->FindObject(CBaseObj::kAnyKind, 2)->GetCursorId(), 2);
    EXPECT_NE(FindCursor(2), nullptr);
}

TEST_F(TplListTest, BuildEndedByAReportLeavesNothingBehind)
{
    deftext::AddFolderLibrary({{"STR", 1, "x"}});
    // Flag 0x400: the missing picture 99 is a fatal report.
    const std::string picture = "5, 3, 10, 0x409, 0, 0, 0, 0, 1, 1, 0, 0, 99, -1, 0\n";
    // A list that loads images (CBTplList has none).
    auto Loading = [](const std::string& text) {
        return std::make_unique<CRsrcTplList>(MakeBlock(text, "TPL", 4));
    };
    auto withWindow = Loading("0x31, 50, 0, -1, -1, 0\n" + Frame(10, 0, "0, 0, 9, 9") +
                              Frame(11, 10, "1, 1, 2, 2") + picture);
    // The report naming picture "CBM 99" is expected whether or not a window template leads the
    // list.
    EXPECT_NE(deftext::FatalReport([&] { withWindow->Build(nullptr, nullptr, 0); }).find("6:CBM 99"),
              std::string::npos);
    auto withoutWindow = Loading(Frame(10, 0, "0, 0, 9, 9") + Frame(11, 10, "1, 1, 2, 2") + picture);
    EXPECT_NE(deftext::FatalReport([&] { withoutWindow->Build(nullptr, nullptr, 0); }).find("6:CBM 99"),
              std::string::npos);
}

TEST_F(TplListTest, StringsComeFromStringListsOrTheGivenList)
{
    deftext::AddFolderLibrary({{"STR", 40, "zero one two"}});
    auto list = List(Frame(1, 0, "0, 0, 1, 1"));
    std::unique_ptr<CTplRec> got;
    std::unique_ptr<CStr> text;
    // With index 1, only the entry text is given and the list output is cleared.
    list->GetString(0xFFFFFFFF, 40, 1, &got, &text, nullptr);
    EXPECT_EQ(got, nullptr);
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text->GetText(), "one");
    // Index -1 gives the whole list and clears the text output, and the list holds 3 entries.
    list->GetString(0xFFFFFFFF, 40, -1, &got, &text, nullptr);
    EXPECT_EQ(text, nullptr);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->GetEntryCount(), 3);

    CTplRec given;
    given.Add(std::make_unique<CStr>("mine"));
    // List id 0 takes the strings from the given list instead of a string list.
    list->GetString(0xFFFFFFFF, 0, 0, &got, &text, &given);
    EXPECT_EQ(got, nullptr);
    EXPECT_STREQ(text->GetText(), "mine");
    list->GetString(0xFFFFFFFF, 0, -1, &got, &text, &given); // the given list is not handed out
    EXPECT_EQ(got, nullptr);
    EXPECT_EQ(text, nullptr);
    list->GetString(0xFFFFFFFF, 41, 0, &got, &text, &given); // no list 41
    EXPECT_EQ(text, nullptr);
}

TEST_F(TplListTest, CachedStringListsAreLentAndPurgedWithTheList)
{
    deftext::AddFolderLibrary({{"STR", 40, "zero one two"}});
    // A cache of 100000 is large enough to hold list 40.
    CRsrcCache cache(100000);
    auto list = std::make_unique<CTplList>(MakeBlock(Frame(1, 0, "0, 0, 1, 1"), "TPL", 3), &cache);
    std::unique_ptr<CTplRec> got;
    std::unique_ptr<CStr> text;
    // A CTplList with a cache loads string list 40 into the cache.
    list->GetString(0xFFFFFFFF, 40, 2, &got, &text, nullptr);
    EXPECT_STREQ(text->GetText(), "two");
    list->GetString(0xFFFFFFFF, 40, -1, &got, &text, nullptr);
    ASSERT_NE(got, nullptr); // a copy; the cached list stays the cache's
    EXPECT_EQ(got->GetEntryCount(), 3);
    // After each call the cached list is released and not held in use.
    EXPECT_EQ(cache.GetInUse().GetCount(), 0);
    EXPECT_EQ(cache.GetReleased().GetCount(), 1);
    list->GetString(0xFFFFFFFF, 40, 0, &got, &text, nullptr);
    EXPECT_EQ(cache.GetReleased().GetCount(), 1); // found again, not loaded twice
    // Destroying the template list purges its string lists from the cache.
    list.reset();
    EXPECT_EQ(cache.GetReleased().GetCount(), 0);
}

TEST_F(TplListTest, LoadedByIdFromTheLibraries)
{
    deftext::AddFolderLibrary({{"TPL", 300, Frame(1, 0, "0, 0, 5, 5")}});
    // Built by id, the list loads "TPL" 300 from the libraries under the given mask.
    CBTplList list(300, 0xFFFFFFFF);
    EXPECT_EQ(list.GetId(), 300);
    EXPECT_EQ(list.GetCount(), 1);
    // A missing id 301 is fatal, and only the report's start is compared.
    EXPECT_EQ(deftext::FatalReport([] { CBTplList missing(301, 0xFFFFFFFF); }).substr(0, 18),
              "Fatal Error: 6:TPL");
}

} // namespace
