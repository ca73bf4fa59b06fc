/*
 * Tests how a window keeps its controls: their tab order, the focus control and the key focus, the
 * default and cancel controls, and the choices of radio groups. Each test adds TestControls to a
 * root frame shown in a top-level window, and adding a control to the root puts it in the window's
 * control list. Order reads that list from head to tail. Controls log their focus and default
 * changes, which the tests compare with the expected sequence.
 */
#include <gtest/gtest.h>

#include "tests/engine/controls/WindowsKit.h"

namespace {

using namespace wtest;

class FocusTest : public WindowsTest {
protected:
    void SetUp() override
    {
        WindowsTest::SetUp();
        root = Root(300, 200, log);
        wnd = MakeWindow(CWind::kTypeTopLevel, root);
    }
    void TearDown() override { delete wnd; }

    // A control added to the root frame, which puts it in the window's list.
    TestControl* Add(const char* name, int16_t order = -1, int32_t kind = 1)
    {
        // Only the order and the kind matter to these tests, so every control gets the same
        // rectangle.
        auto* c = new TestControl(log, name, CRect(0, 0, 10, 10), order, kind);
        root->AddChild(c, false);
        return c;
    }
    std::vector<CWindControl*> Order()
    {
        std::vector<CWindControl*> out;
        // The nodes run from the head, which is the first control in tab order.
        for (CList::Node* n = wnd->GetControls().GetHeadNode(); n; n = n->next)
            out.push_back(static_cast<CWindControl*>(n->item));
        return out;
    }

    CFrame* root = nullptr;
    CWind* wnd = nullptr;
};

TEST_F(FocusTest, TabOrderPlacesControlsAtHeadTailOrBeforeTheFirstEqualOrHigher)
{
    struct Case {
        std::vector<int16_t> existing;
        int16_t added;
        size_t position;
    };
    // Every case expects the position in the final list where the new control ends up. {1, 5, 7}
    // with 1 gives 0, because the new control goes before the first control whose order is equal
    // or higher, and an empty list gives 0 as well.
    const Case cases[] = {
        {{1, 5, 7}, 5, 1},  // before the existing 5
        {{1, 5, 7}, 9, 3},  // after everything
        {{1, 5, 7}, 0, 0},  // 0 at the head
        {{1, 5, 7}, -1, 3}, // negative at the tail
        {{1, 5, 7}, 1, 0},  //
        {{}, 4, 0},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty control list, so the children left over from the previous
        // case are destroyed first.
        for (CFrame* child : ChildFrames(*root))
            child->Destroy();
        std::vector<CWindControl*> made;
        for (int16_t order : c.existing)
            made.push_back(Add("c", order));
        TestControl* added = Add("new", c.added);
        // The expected list is the existing controls with the new one inserted at the case's
        // position.
        made.insert(made.begin() + static_cast<std::ptrdiff_t>(c.position), added);
        EXPECT_EQ(Order(), made) << c.added;
    }
}

TEST_F(FocusTest, FocusMovesInTabOrderWrapsAndSkipsControlsThatCannotTakeIt)
{
    // The window is activated first, because the key focus follows the focus control only while
    // the window is active.
    wnd->Activate();
    TestControl* a = Add("a");
    TestControl* hidden = Add("hidden");
    TestControl* b = Add("b");
    TestControl* disabled = Add("disabled");
    TestControl* passive = Add("passive");
    hidden->Hide(false, false);
    disabled->Enable(false);
    // An input mode of 0 keeps the passive control from taking the focus.
    passive->inputMode = 0;
    EXPECT_EQ(wnd->GetFocusControl(), a); // the first control added takes the focus
    EXPECT_EQ(CWind::GetKeyFocus(), a);
    wnd->FocusNext();
    EXPECT_EQ(wnd->GetFocusControl(), b);
    wnd->FocusNext(); // wraps to the head
    EXPECT_EQ(wnd->GetFocusControl(), a);
    wnd->FocusPrev(); // wraps to the tail
    EXPECT_EQ(wnd->GetFocusControl(), b);
    EXPECT_TRUE(b->hasFocus);
    EXPECT_FALSE(a->hasFocus);

    // With no other control able to take it, the focus stays.
    a->Hide(false, false);
    // After a is hidden, b is the only control that can take the focus, so FocusNext leaves it
    // where it is.
    wnd->FocusNext();
    EXPECT_EQ(wnd->GetFocusControl(), b);

    for (TestControl* refused : {hidden, disabled, passive})
        EXPECT_FALSE(wnd->SetFocusControl(refused));
    EXPECT_EQ(wnd->GetFocusControl(), b);
    EXPECT_TRUE(wnd->SetFocusControl(b)); // already the focus control
    // SetKeyFocus returns false when the key focus does not change.
    EXPECT_FALSE(CWind::SetKeyFocus(b));  // already the key focus
}

TEST_F(FocusTest, RemovingTheFocusControlMovesTheFocusOnOrClearsIt)
{
    wnd->Activate();
    TestControl* a = Add("a");
    TestControl* b = Add("b");
    a->MakeDefault(true);
    wnd->SetDefaultControl(a);
    // Removing the focus and default control moves the focus to b and clears the default.
    root->RemoveChild(*a);
    EXPECT_EQ(wnd->GetFocusControl(), b);
    EXPECT_EQ(wnd->GetDefaultControl(), nullptr);
    root->RemoveChild(*b);
    EXPECT_EQ(wnd->GetFocusControl(), nullptr);
    EXPECT_EQ(CWind::GetKeyFocus(), nullptr);
    // RemoveChild does not free the controls, so the test deletes them.
    delete a;
    delete b;
}

TEST_F(FocusTest, TheKeyFocusFollowsActivation)
{
    TestControl* a = Add("a");
    EXPECT_EQ(CWind::GetKeyFocus(), nullptr); // the window is not active yet
    wnd->Activate();
    EXPECT_EQ(CWind::GetKeyFocus(), a);
    wnd->Deactivate();
    EXPECT_EQ(CWind::GetKeyFocus(), nullptr);
    EXPECT_EQ(wnd->GetFocusControl(), a);
    wnd->Activate();
    EXPECT_EQ(CWind::GetKeyFocus(), a);
    // Each change of the key focus is told to the control.
    EXPECT_EQ(log, (Log{"a:focus=1", "a:focus=0", "a:focus=1"}));
}

TEST_F(FocusTest, DefaultControlsAreToldOnlyWhenSetOrReplaced)
{
    // The preset control is a default before it is added, so the window takes it as its default
    // without telling it.
    auto* preset = new TestControl(log, "preset", CRect(0, 0, 5, 5));
    preset->MakeDefault(true);
    root->AddChild(preset, false);
    TestControl* other = Add("other");
    EXPECT_EQ(wnd->GetDefaultControl(), preset);
    EXPECT_EQ(log, Log{});
    wnd->SetDefaultControl(other);
    EXPECT_EQ(log, Log{"other:default=1"}); // the previous default is not told
    log.clear();
    wnd->ReplaceDefaultControl(preset);
    EXPECT_EQ(log, (Log{"other:default=0", "preset:default=1"}));
}

TEST_F(FocusTest, GroupsKeepOneChoiceForTheirMembers)
{
    // Only the radio kinds follow a group's choice, and the plain control in group 3 keeps no
    // choice.
    TestControl* a = Add("a", -1, CWindControl::kKindRadioFrame);
    TestControl* b = Add("b", -1, CWindControl::kKindNativeRadio);
    TestControl* other = Add("other", -1, CWindControl::kKindRadioFrame);
    TestControl* plain = Add("plain");
    a->groupId = b->groupId = 3;
    other->groupId = 4;
    plain->groupId = 3;
    wnd->SelectInGroup(b);
    EXPECT_EQ(wnd->GetGroupValue(3), b);
    EXPECT_EQ(a->choice, b);
    EXPECT_EQ(other->choice, nullptr);
    EXPECT_EQ(plain->choice, nullptr); // not a grouped kind
    wnd->SelectInGroup(plain);         // does nothing
    EXPECT_EQ(wnd->GetGroupValue(3), b);
    EXPECT_EQ(wnd->GetGroupValue(9), nullptr);
    other->groupId = 0;
    other->choice = a;
    // A null selection clears the choice of group 0's members.
    wnd->SelectInGroup(nullptr); // group 0 loses its choice
    EXPECT_EQ(other->choice, nullptr);
    EXPECT_EQ(wnd->FindControlById(b->GetId()), b);
}

TEST_F(FocusTest, ADeletedControlLeavesEveryRecord)
{
    wnd->Activate();
    TestControl* a = Add("a");
    wnd->SetCancelControl(a);
    wnd->SetDefaultControl(a);
    // Deleting the control is enough to drop it from the focus, the default, the cancel control,
    // the key focus and the control list.
    delete a;
    EXPECT_EQ(wnd->GetFocusControl(), nullptr);
    EXPECT_EQ(wnd->GetDefaultControl(), nullptr);
    EXPECT_EQ(wnd->GetCancelControl(), nullptr);
    EXPECT_EQ(CWind::GetKeyFocus(), nullptr);
    EXPECT_TRUE(Order().empty());
}

TEST_F(FocusTest, ALayerPushedOverTheRootHasTheFocusAndDefaultUntilItIsPopped)
{
    // The root's default button, then a dialog with a field and its own default button.
    wnd->Activate();
    auto* leave = new TestControl(log, "leave", CRect(0, 0, 10, 10));
    leave->MakeDefault(true);
    root->AddChild(leave, false);
    // The dialog is shown before it is pushed, and its field comes before ok in tab order.
    auto* dialog = new CFrame(CFrame::kKindFrame, 9, CRect(0, 0, 100, 100), false);
    dialog->SetShown(true);
    auto* field = new TestControl(log, "field", CRect(0, 0, 10, 10), 1);
    auto* ok = new TestControl(log, "ok", CRect(20, 0, 30, 10), 2);
    ok->MakeDefault(true);
    dialog->AddChild(field, false);
    dialog->AddChild(ok, false);
    ASSERT_EQ(wnd->GetFocusControl(), leave);

    // Pushing the dialog moves the focus to its first control and makes ok the default.
    wnd->PushFrame(dialog, false);
    EXPECT_EQ(wnd->GetFocusControl(), field) << "the root's controls are disabled under the dialog";
    EXPECT_EQ(CWind::GetKeyFocus(), field);
    EXPECT_EQ(wnd->GetDefaultControl(), ok);

    // Popping the dialog restores the root's focus control and its default.
    wnd->PopFrame(dialog);
    EXPECT_EQ(wnd->GetFocusControl(), leave);
    EXPECT_EQ(CWind::GetKeyFocus(), leave);
    EXPECT_EQ(wnd->GetDefaultControl(), leave) << "Enter presses the root's default again";
    delete dialog;
}

} // namespace
