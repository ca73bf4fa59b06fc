// The hunting screen (module type 7) in the game started on the sample data, the trip on the
// hunting node (node 2: the deer 5606 and the bear 5608): the items it asks for, the field it
// builds on the sample prairie, the control bar's shots, a shot and its reload, and what
// leaving settles: the meat, the ammunition of the gun used and the result window; a shot
// while reloading injures a traveller; the game of the later trail segments. The module's
// rules alone are tested beside it (tests/game/action/hunt/HuntRulesTest.cpp).
//
// The golden pictures hold the hunting screen, its result window and the missing-item message; run the tests
// once with QM_UPDATE_GOLDEN=1 in the environment to write them again (text pixels depend on the fonts
// installed).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/controls/Wind.h"
#include "engine/framework/Util.h"
#include "game/action/hunt/HuntModule.h"
#include "game/base/CtrlBarFrm.h"
#include "game/base/GameGlobals.h"
#include "game/base/MainWnd.h"
#include "platform/windows/Input.h"
#include "platform/windows/Window.h"
#include "tests/engine/controls/WindowsKit.h"
#include "tests/game/shell/HuntScreen.h"
#include "tests/game/shell/SampleGame.h"

using shelltest::HuntScreen;

TEST_F(HuntScreen, ARiflemanHuntsTheSamplePrairieAndBringsTheMeatHome)
{
    Supplies().AddItem(CHuntModule::kGun, 1);
    Supplies().AddItem(CHuntModule::kAmmunition, 2);    // 40 bullets in boxes of 20
    Supplies().AddItem(CHuntModule::kShotLimitItem, 1); // 50 units of powder
    Supplies().AddItem(CHuntModule::kSecondAmmunition, 1);
    Enter();
    ASSERT_NE(Hunt(), nullptr);
    EXPECT_EQ(Hunt()->GetWeaponMode(), 0);
    EXPECT_EQ(Hunt()->GetShotLimit(), 50);
    EXPECT_EQ(Hunt()->GetShotsLeft(), 20) << "one box of bullets";
    Tick(2);
    CHuntField* field = Hunt()->GetField();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->GetWidth(), 1280);
    EXPECT_EQ(Hunt()->GetAnimalKinds(), (std::vector<int16_t>{5606, 5608}));
    EXPECT_EQ(Hunt()->GetLiveAnimals(), 2);
    ASSERT_EQ(field->GetAnimals(5606).size(), 1u);
    ASSERT_NE(GetCtrlBar(), nullptr);
    EXPECT_EQ(GetCtrlBar()->GetShotCount(), 19) << "the loaded shot has no icon";
    // The mouse at the right edge scrolls the view right by 30 a tick, bringing the animals in.
    CWind& window = *GetMainWnd()->GetOwnerWnd();
    plat::SetCursorPos(plat::ClientToScreen(window.GetHwnd(), {635, 200}));
    const int32_t before = field->GetViewOffset();
    Tick(30);
    const int32_t scrolled = field->GetViewOffset();
    EXPECT_GT(scrolled, before);
    EXPECT_EQ((scrolled - before) % CHuntModule::kScrollStep, 0);
    plat::SetCursorPos(plat::ClientToScreen(window.GetHwnd(), {320, 200}));
    Tick(6);
    EXPECT_EQ(field->GetViewOffset(), scrolled) << "the middle of the view stays";
    shelltest::ExpectGameWindowGolden("hunt-screen.png", 480);

    // A shot at the deer on its near line hits (the draw 0); the reload takes an icon.
    CHuntTarget* deer = field->GetAnimals(5606)[0];
    CUtil::SetDrawSource([](int32_t lo, int32_t, int32_t) { return lo; });
    Shoot(deer->GetId());
    CUtil::SetDrawSource(nullptr);
    EXPECT_EQ(Hunt()->GetMeat(), 40) << "the deer's least meat";
    EXPECT_FALSE(Hunt()->IsLoaded());
    Tick(7);
    EXPECT_TRUE(Hunt()->IsLoaded());
    EXPECT_EQ(Hunt()->GetShotsLeft(), 19);
    EXPECT_EQ(Hunt()->GetShotsFired(), 1);
    EXPECT_EQ(GetCtrlBar()->GetShotCount(), 18);
    EXPECT_EQ(GetCtrlBar()->GetShotState(), CCtrlBarFrm::kShotReloading);

    const int16_t meat = Supplies().GetTotal(CSupplyList::kMeat);
    result_golden = "hunt-result.png";
    EXPECT_EQ(LeaveAndReadResult(), "You shot   40 pounds of meat.");
    EXPECT_EQ(Hunt(), nullptr);
    EXPECT_EQ(Units(CHuntModule::kAmmunition), 39);
    EXPECT_EQ(Units(CHuntModule::kSecondAmmunition), 25) << "the shotgun's shot stays";
    EXPECT_GT(Supplies().GetTotal(CSupplyList::kMeat), meat);
}

// Further along the route the hunts meet the rest of the game: the pronghorn in the desert,
// the goose on the river, the elk on the rough ground beyond Sentinel Rock, and in the muddy
// bottomland the moose, the goose and the squirrel beside the duck (the golden
// hunt-bottomland.png shows the panorama's second half: the goose flying, the squirrel by the
// pond). Each kind comes on with its picture and its record's lines.
TEST_F(HuntScreen, FurtherOnTheHuntsMeetTheLargerGameTheGooseAndTheSquirrel)
{
    CarryRifle();
    const struct {
        int16_t node;
        std::vector<int16_t> kinds;
        const char* golden;
    } cases[] = {{5, {5602, 5606, 5611}, nullptr},
                 {7, {5612, 5602, 5606, 5613}, nullptr},
                 {9, {5605, 5606, 5602, 5607}, nullptr},
                 {11, {5609, 5613, 5601, 5612}, "hunt-bottomland.png"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.node);
        Travel()->PlaceOnNode(c.node);
        Enter();
        ASSERT_NE(Hunt(), nullptr);
        Tick(2);
        EXPECT_EQ(Hunt()->GetAnimalKinds(), c.kinds);
        for (const int16_t kind : c.kinds) {
            SCOPED_TRACE(kind);
            const std::vector<CHuntTarget*> animals = Hunt()->GetField()->GetAnimals(kind);
            ASSERT_EQ(animals.size(), 1u);
            EXPECT_NE(animals[0]->GetImages(), nullptr);
            EXPECT_LT(animals[0]->GetFarLine(), animals[0]->GetNearLine());
        }
        if (c.golden) {
            // The other half of the panorama, where the goose flies and the squirrel sits.
            Hunt()->GetField()->Scroll(0, 640);
            Tick(4);
            shelltest::ExpectGameWindowGolden(c.golden, 480);
        }
        EXPECT_EQ(LeaveAndReadResult(), "You came back without any meat.");
    }
}

TEST_F(HuntScreen, TheShotgunUsesItsOwnShot)
{
    Supplies().AddItem(CHuntModule::kSecondGun, 1);
    Supplies().AddItem(CHuntModule::kSecondAmmunition, 1); // 25 units
    Supplies().AddItem(CHuntModule::kAmmunition, 1);
    Supplies().AddItem(CHuntModule::kShotLimitItem, 1);
    Enter();
    ASSERT_NE(Hunt(), nullptr);
    EXPECT_EQ(Hunt()->GetWeaponMode(), 1);
    EXPECT_EQ(Hunt()->GetShotsLeft(), 25) << "one bag of shot";
    Tick(2);
    ASSERT_NE(Hunt(), nullptr) << "after the first tick";
    CUtil::SetDrawSource([](int32_t, int32_t hi, int32_t) { return hi; });
    Shoot(0); // at nothing
    CUtil::SetDrawSource(nullptr);
    ASSERT_NE(Hunt(), nullptr) << "after the shot";
    Tick(7);
    ASSERT_NE(Hunt(), nullptr) << "after the reload";
    EXPECT_EQ(Hunt()->GetShotsFired(), 1);
    EXPECT_EQ(LeaveAndReadResult(), "You came back without any meat.");
    EXPECT_EQ(Units(CHuntModule::kSecondAmmunition), 24);
    EXPECT_EQ(Units(CHuntModule::kAmmunition), 20) << "the rifle's bullets stay";
}

TEST_F(HuntScreen, WithoutPowderTheHuntEndsBeforeItBegins)
{
    Supplies().AddItem(CHuntModule::kGun, 1);
    Supplies().AddItem(CHuntModule::kAmmunition, 1);
    std::string message;
    wtest::Later look([&] {
        // The module manager's blank "Going hunting..." message makes way for the message's
        // box, which comes over what the game window showed before the switch (here the
        // opening screen that the fixture keeps under the travel screen).
        shelltest::ExpectGameWindowGolden("hunt-no-powder.png", 480);
        message = ReadAndEndDialog();
    });
    Enter();
    EXPECT_EQ(message,
              "You have no gunpowder, and no gun fires without it. Buy a gunpowder horn at a store.");
    Tick(3);
    EXPECT_EQ(Hunt(), nullptr);
    EXPECT_EQ(GetModuleMgr()->GetCurModule(), CModuleMgr::kTravel);
    EXPECT_EQ(Units(CHuntModule::kAmmunition), 20);
}

TEST_F(HuntScreen, AShotWhileReloadingInjuresATraveller)
{
    Supplies().AddItem(CHuntModule::kGun, 1);
    Supplies().AddItem(CHuntModule::kAmmunition, 1);
    Supplies().AddItem(CHuntModule::kShotLimitItem, 1);
    Enter();
    Tick(2);
    Shoot(0);
    Tick(7); // the reload starts the gun's animation
    ASSERT_EQ(GetCtrlBar()->GetShotState(), CCtrlBarFrm::kShotReloading);
    const int32_t before = Conditions();
    std::string told;
    AnswerNextWindow(told);
    Shoot(0);
    EXPECT_TRUE(Hunt()->HadAccident());
    Shoot(0);
    Tick(3); // the hunt leaves by itself; its result window tells why
    EXPECT_EQ(Hunt(), nullptr);
    EXPECT_EQ(told,
              "Your gun went off as you reloaded it, and one of the party was hurt. Wait for the reload "
              "before you shoot.");
    EXPECT_EQ(Conditions(), before + 1);
    EXPECT_EQ(Units(CHuntModule::kAmmunition), 20) << "nothing used";
}

TEST_F(HuntScreen, AClickShootsTheAnimalWhereItIsDrawnNotBesideIt)
{
    CarryRifle();
    Enter();
    Tick(2);
    CWind& window = *GetMainWnd()->GetOwnerWnd();
    const auto click = [&](const CPoint& at) {
        for (const bool down : {true, false}) {
            plat::InjectMouseButton(plat::MouseButton::Left, down,
                                    wtest::ScreenOf(window, at.GetH(), at.GetV()));
            wtest::PumpAll();
        }
    };
    // The bear, scrolled into view, is drawn shrunk with distance. Low at the right of its
    // drawn rectangle (90 % across and down) it is empty, a shot at nothing, though its cel
    // taken at its full size and unmirrored would have the body there. The middle of its body
    // is the bear.
    CHuntTarget* bear = Hunt()->GetField()->GetAnimals(5608).at(0);
    Hunt()->GetField()->Scroll(0, static_cast<int16_t>(bear->GetDrawnRect().GetLeft() - 270));
    const auto at = [&](int32_t across, int32_t down) {
        const CRect& r = bear->GetDrawnRect();
        return CPoint(static_cast<int16_t>(r.GetLeft() + r.GetWidth() * across / 100),
                      static_cast<int16_t>(r.GetTop() + r.GetHeight() * down / 100));
    };
    ASSERT_GE(bear->GetDrawnRect().GetLeft(), 0);
    ASSERT_LE(bear->GetDrawnRect().GetRight(), 640);
    ASSERT_LT(bear->GetDrawnRect().GetWidth(), 96 * 8 / 10) << "shrunk";
    CUtil::SetDrawSource([](int32_t lo, int32_t, int32_t) { return lo; }); // every shot hits
    click(at(90, 90));
    EXPECT_FALSE(Hunt()->IsLoaded()) << "fired";
    EXPECT_EQ(Hunt()->GetMeat(), 0);
    for (int i = 0; i < 60 && (!Hunt()->IsLoaded() || GetCtrlBar()->GetShotState() != 0); ++i)
        Tick(); // the reload, and the gun's animation
    ASSERT_TRUE(Hunt()->IsLoaded());
    click(at(45, 50));
    CUtil::SetDrawSource(nullptr);
    EXPECT_EQ(Hunt()->GetMeat(), 100) << "the bear's least meat";
}
