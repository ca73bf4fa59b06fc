// The hunting module's rules in the game started on the sample data: the gun the items choose
// (or the item the message says is missing), the shots the ammunition and powder allow, what
// three travellers carry of a 400-pound kill, the charge's outcomes, the herd hunt, suspending
// and resuming, the keys and the leave message 250, and what the module gives back when it goes
// (the menu bar, the menu window's close target); a hunting ground whose far strip does not
// load ends the hunt before it begins; a hunt whose field's generated id would have made a
// strip's id -1 ends through its result window's OK.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/controls/MenuBar.h"
#include "engine/controls/Wind.h"
#include "engine/controls/input/InputFrame.h"
#include "engine/framework/Appl.h"
#include "engine/framework/MsgMgr.h"
#include "engine/framework/Util.h"
#include "game/action/hunt/HuntModule.h"
#include "game/action/hunt/PanoramaStrip.h"
#include "game/base/CtrlBarFrm.h"
#include "game/base/GameGlobals.h"
#include "game/travel/EventQueue.h"
#include "game/travel/RouteEvent.h"
#include "tests/engine/controls/WindowsKit.h"
#include "tests/game/shell/HuntScreen.h"
#include "tests/game/travel/RunLog.h"
#include "tests/support/FolderLibraryWriter.h"

namespace fs = std::filesystem;
using shelltest::HuntScreen;

namespace {

constexpr int16_t kRifle = CHuntModule::kGun;
constexpr int16_t kBullets = CHuntModule::kAmmunition;
constexpr int16_t kShotgun = CHuntModule::kSecondGun;
constexpr int16_t kShot = CHuntModule::kSecondAmmunition;
constexpr int16_t kPowder = CHuntModule::kShotLimitItem;
constexpr int16_t kDeer = 5606;
constexpr int16_t kBear = 5608;

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The shot icons the control bar shows.
int32_t ShownShotIcons()
{
    int32_t shown = 0;
    for (int32_t i = 0; i < CCtrlBarFrm::kMaxShots; ++i) {
        const CFrame* icon = GetCtrlBar()->FindAs<CFrame>(CCtrlBarFrm::kFirstShotId + i);
        shown += icon && icon->IsShown() ? 1 : 0;
    }
    return shown;
}

} // namespace

TEST_F(HuntScreen, TheItemsCarriedChooseTheGunOrNameWhatIsMissing)
{
    // window: "choice" for the weapon window, else the missing-item message's text ("" none).
    // mode -1: the hunt cannot begin.
    struct Case {
        std::vector<int16_t> items;
        int32_t button;
        const char* window;
        int32_t mode;
    } cases[] = {
        {{kRifle, kBullets, kShotgun, kShot}, 5910, "choice", 0},
        {{kRifle, kBullets, kShotgun, kShot}, 5911, "choice", 1},
        {{kRifle, kBullets, kShotgun}, 0, "", 0},
        {{kShotgun, kShot, kBullets}, 0, "", 1},
        {{kBullets, kShot},
         0,
         "You have no gun to hunt with. Buy a hunting rifle or a shotgun at a store.",
         -1},
        {{kRifle, kShot}, 0, "Your hunting rifle has no bullets. Buy boxes of rifle bullets at a store.", -1},
        {{kShotgun, kBullets}, 0, "Your shotgun has no shot. Buy bags of shotgun shot at a store.", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        Supplies().Clear();
        Supplies().AddItem(kPowder, 1);
        for (const int16_t item : c.items)
            Supplies().AddItem(item, 1);
        std::string window;
        wtest::Later look([&] {
            CFrame* dialog = GetMainWnd()->GetOwnerWnd()->GetTopFrame();
            const bool choice = dialog && dialog->FindAs<CFrame>(5913); // its question
            const std::string text = ReadAndEndDialog(c.button);
            window = choice ? "choice" : text;
        });
        Enter();
        ASSERT_NE(Hunt(), nullptr);
        EXPECT_EQ(window, c.window);
        EXPECT_EQ(Hunt()->CannotHunt(), c.mode < 0);
        if (c.mode >= 0) {
            EXPECT_EQ(Hunt()->GetWeaponMode(), c.mode);
            CDispatchScope scope;
            SendMsg(*GetMainWnd(), CMainWnd::kMsgLeaveModule, 0, 0, nullptr);
        }
        Tick(3);
        EXPECT_EQ(Hunt(), nullptr);
    }
}

TEST_F(HuntScreen, TheShotsAreAPackageOfAmmunitionCappedByThePowder)
{
    // The bar shows one icon less than the shots (the loaded one has none): none for a single
    // shot.
    struct Case {
        int16_t bullets, powder;
        int16_t shots, icons;
    } cases[] = {{30, 25, 20, 19}, {40, 10, 10, 9}, {1, 50, 1, 0}, {15, 50, 15, 14}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bullets);
        Supplies().Clear();
        Supplies().AddItem(kRifle, 1);
        for (const auto& [item, units] : {std::pair{kBullets, c.bullets}, std::pair{kPowder, c.powder}}) {
            Supplies().AddItem(item, 3);
            CItem* held = Supplies().FindItem(item);
            held->Consume(static_cast<int16_t>(held->GetTotalUnits() - units));
        }
        Enter();
        EXPECT_EQ(Hunt()->GetShotsLeft(), c.shots);
        Tick(2);
        EXPECT_EQ(ShownShotIcons(), c.icons);
        LeaveAndReadResult();
    }
}

// The bear of the sample data weighing 400 pounds.
class HuntHeavyBear : public HuntScreen {
protected:
    void PrepareData(const fs::path& copy) override
    {
        qmtest::ReplaceFile(shelltest::UnpackSampleLibrary(copy, "QM3Data") / "STR" / "005608.STR",
                            "\"170\" \"350\" \"400\" \"400\" \"0\" \"0\" \"60\" \"50\"\n");
    }
};

TEST_F(HuntHeavyBear, ThreeTravellersCarry225PoundsOfA400PoundBear)
{
    CarryRifle();
    Enter();
    Tick(2);
    CHuntTarget* bear = Hunt()->GetField()->GetAnimals(kBear).at(0);
    CUtil::SetDrawSource([](int32_t lo, int32_t, int32_t) { return lo; }); // a hit
    Shoot(bear->GetId());
    CUtil::SetDrawSource(nullptr);
    EXPECT_EQ(Hunt()->GetMeat(), 400);
    Tick(7);
    const int16_t meat = Supplies().GetTotal(CSupplyList::kMeat);
    const int16_t salted = Supplies().GetTotal(CSupplyList::kSaltedMeat);
    EXPECT_EQ(LeaveAndReadResult(),
              "You shot  400 pounds of meat. You can carry only  225 pounds back to the wagon.");
    EXPECT_EQ(Supplies().GetTotal(CSupplyList::kMeat) + Supplies().GetTotal(CSupplyList::kSaltedMeat),
              meat + salted + 225);
    EXPECT_EQ(Units(kBullets), 19);
}

constexpr const char* kChargedText =
    "The animal charged and hurt one of the party. You came back without any meat.";

TEST_F(HuntScreen, AMissedBearChargesAndMaulsATravellerWhenItsTimeIsUp)
{
    CarryRifle();
    Enter();
    Tick(2);
    CHuntTarget* bear = Hunt()->GetField()->GetAnimals(kBear).at(0);
    CUtil::SetDrawSource([](int32_t, int32_t hi, int32_t) { return hi; }); // a miss
    Shoot(bear->GetId());
    CUtil::SetDrawSource(nullptr);
    EXPECT_EQ(Hunt()->GetField()->GetCharger(), bear);
    EXPECT_EQ(Hunt()->GetChargeDeadline(), Hunt()->GetClockTime() + CHuntModule::kChargeTime);
    Tick(8);
    ASSERT_LT(Hunt()->GetClockTime(), Hunt()->GetChargeDeadline());
    EXPECT_FALSE(Hunt()->EndedByCharge());
    EXPECT_EQ(MembersWith(4), 0);
    std::string told;
    AnswerNextWindow(told);
    Tick(20);
    EXPECT_EQ(Hunt(), nullptr) << "the charge ends the hunt";
    EXPECT_EQ(told, kChargedText);
    EXPECT_EQ(MembersWith(4), 1);
    EXPECT_EQ(Units(kBullets), 20) << "nothing used";
}

TEST_F(HuntScreen, EachChargeCodeHasItsOutcome)
{
    std::vector<int32_t> shown;
    Travel()->GetEventQueue()->SetHandler(std::make_unique<traveltest::RunLog>(shown));
    // condition 0: the route event shown instead.
    struct Case {
        int16_t code;
        int32_t condition;
    } cases[] = {{10, 3}, {50, 4}, {80, 35}, {78, 0}};
    CarryRifle();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const int32_t before = Conditions();
        Enter();
        Tick(2);
        // The result window tells of the charge, unless the route event it ran does.
        std::string told = "(none)";
        if (c.condition != 0)
            AnswerNextWindow(told);
        Hunt()->EndHuntByCharge(c.code);
        EXPECT_TRUE(Hunt()->EndedByCharge());
        Tick(3);
        EXPECT_EQ(Hunt(), nullptr);
        EXPECT_EQ(told, c.condition != 0 ? kChargedText : "(none)");
        if (c.condition != 0) {
            EXPECT_EQ(MembersWith(c.condition), 1);
            EXPECT_EQ(Conditions(), before + 1);
        } else {
            EXPECT_EQ(shown, std::vector<int32_t>{78});
        }
    }
    EXPECT_EQ(Units(kBullets), 20);
}

// The sample deer as the herd animal 5605 too.
class HuntHerd : public HuntScreen {
protected:
    void PrepareData(const fs::path& copy) override
    {
        for (const char* type : {"STR", "RLS", "SEQ", "CEL"}) {
            const fs::path folder = shelltest::UnpackSampleLibrary(copy, "QM3Data") / type;
            qmtest::ReplaceFile(folder / qmtest::FolderLibraryWriter::FileName(type, 5605),
                                ReadFile(folder / qmtest::FolderLibraryWriter::FileName(type, kDeer)));
        }
    }
};

TEST_F(HuntHerd, AHerdHuntHasEightOfTheHerdAnimalAndNoMore)
{
    Travel()->GetEventQueue()->SetStampedeFlag(1);
    CarryRifle();
    Enter();
    Tick(2);
    EXPECT_TRUE(Hunt()->IsHerdHunt());
    EXPECT_EQ(Hunt()->GetAnimalKinds(), std::vector<int16_t>{CHuntField::kHerdAnimal});
    EXPECT_EQ(Hunt()->GetLiveAnimals(), 8);
    EXPECT_EQ(Hunt()->GetField()->GetAnimals(CHuntField::kHerdAnimal).size(), 8u);
    EXPECT_TRUE(Hunt()->GetField()->GetAnimals(kDeer).empty());
    // One shot down; then every tick draws a new animal, and none comes.
    CUtil::SetDrawSource([](int32_t lo, int32_t, int32_t) { return lo; });
    Shoot(Hunt()->GetField()->GetAnimals(CHuntField::kHerdAnimal).at(0)->GetId());
    EXPECT_EQ(Hunt()->GetLiveAnimals(), 7);
    Tick(30);
    CUtil::SetDrawSource(nullptr);
    EXPECT_GT(Hunt()->GetSpawnOdds(), 10) << "new animals were drawn";
    EXPECT_LE(Hunt()->GetField()->GetAnimalCount(), 8);
    EXPECT_LE(Hunt()->GetLiveAnimals(), 7);
}

TEST_F(HuntScreen, ASuspendedHuntStandsStillUntilResumed)
{
    CarryRifle();
    Enter();
    Tick(2);
    Shoot(0);
    const int16_t state = Hunt()->GetState();
    Hunt()->Suspend();
    EXPECT_EQ(Hunt()->GetState(), CModule::kStateSuspended);
    EXPECT_FALSE(Hunt()->IsShown());
    Tick(20);
    EXPECT_FALSE(Hunt()->IsLoaded()) << "no reload while suspended";
    const auto musicPlays = [&] {
        return std::count_if(sounds.begin(), sounds.end(),
                             [](const std::string& s) { return s.rfind("5940:", 0) == 0; });
    };
    const auto plays = musicPlays();
    Hunt()->Resume();
    EXPECT_EQ(Hunt()->GetState(), state);
    EXPECT_TRUE(Hunt()->IsShown());
    Tick(7);
    EXPECT_TRUE(Hunt()->IsLoaded());
    const auto resumed = musicPlays();
    EXPECT_GT(resumed, plays) << "the music again";
    Hunt()->Resume(); // not suspended: nothing
    EXPECT_EQ(musicPlays(), resumed);
}

TEST_F(HuntScreen, EnterTogglesTheMenuBarAndTheHuntGivesItBack)
{
    CMenuBar* bar = GetMenuBar();
    ASSERT_NE(bar, nullptr);
    CarryRifle();
    CEventObj* closeTarget = GetMenuWnd()->GetCloseTarget();
    Enter();
    Tick(2);
    EXPECT_EQ(GetMenuWnd()->GetCloseTarget(), static_cast<CEventObj*>(Hunt()));
    // key, handled, the menu bar's disabling depth after it
    struct Case {
        MsgWord key;
        bool handled;
        int16_t depth;
    } cases[] = {{13, true, 0},   {13, true, -1}, {32, true, -1}, {'a', false, -1},
                 {27, false, -1}, {13, true, 0},  {13, true, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(Send(CHuntModule::kMsgKey, 0, c.key), c.handled) << c.key;
        EXPECT_EQ(bar->GetDisableDepth(), c.depth) << c.key;
    }
    EXPECT_EQ(LeaveAndReadResult(), "You came back without any meat.");
    EXPECT_EQ(Hunt(), nullptr);
    EXPECT_EQ(bar->GetDisableDepth(), 0) << "enabled again";
    EXPECT_EQ(GetMenuWnd()->GetCloseTarget(), closeTarget) << "the window never asks the gone hunt";
}

TEST_F(HuntScreen, Message250LeavesOnlyAStoppedHunt)
{
    CarryRifle();
    Enter();
    Tick(2);
    Send(CHuntModule::kMsgKey, 0, 13);
    Send(CHuntModule::kMsgKey, 0, 13); // the menu bar disabled
    ASSERT_EQ(GetMenuBar()->GetDisableDepth(), -1);
    Send(CHuntModule::kMsgLeaveNow);
    EXPECT_FALSE(Hunt()->IsLeaving()) << "a running hunt";
    EXPECT_TRUE(Send(CHuntModule::kMsgClosing));
    EXPECT_FALSE(Hunt()->IsActive());
    EXPECT_FALSE(Send(CHuntTarget::kMsgShot, 0)) << "a stopped hunt takes only 250";
    EXPECT_TRUE(Send(CHuntModule::kMsgLeaveNow));
    EXPECT_TRUE(Hunt()->IsLeaving());
    EXPECT_FALSE(Send(CHuntModule::kMsgKey, 0, 13)) << "not taken";
    EXPECT_EQ(GetMenuBar()->GetDisableDepth(), -1);
    EXPECT_TRUE(Hunt()->Stop()) << "the menu bar is back";
    EXPECT_EQ(GetMenuBar()->GetDisableDepth(), 0);
    wtest::Later close([] { ReadAndEndDialog(); });
    Tick(3);
    EXPECT_EQ(Hunt(), nullptr);
}

TEST_F(HuntScreen, AStoppedHuntTicksOnWithoutNewAnimals)
{
    CarryRifle();
    Enter();
    Tick(2);
    Shoot(0);
    ASSERT_FALSE(Hunt()->IsLoaded());
    EXPECT_TRUE(Send(CHuntModule::kMsgClosing));
    const int32_t odds = Hunt()->GetSpawnOdds();
    CUtil::SetDrawSource([](int32_t lo, int32_t, int32_t) { return lo; }); // each tick's draw adds one
    Tick(7);
    CUtil::SetDrawSource(nullptr);
    EXPECT_TRUE(Hunt()->IsLoaded()) << "the ticks go on: the gun reloads";
    EXPECT_EQ(Hunt()->GetSpawnOdds(), odds) << "no new animal";
    EXPECT_FALSE(Hunt()->IsLeaving());
    EXPECT_EQ(LeaveAndReadResult(), "You came back without any meat.");
    EXPECT_EQ(Hunt(), nullptr);
}

// Hunting grounds whose far strip (9999) is no picture.
class HuntNoGround : public HuntScreen {
protected:
    void PrepareData(const fs::path& copy) override
    {
        std::string table;
        for (int group = 0; group < 54; ++group)
            table += "1, 9999, 5701, 0, 0, 0, 0, 0, 0, 0,\n";
        qmtest::ReplaceFile(shelltest::UnpackSampleLibrary(copy, "QM3Data") / "HNT" / "005000.HNT", table);
    }
};

TEST_F(HuntNoGround, AFarStripThatDoesNotLoadEndsTheHuntOnItsFirstTick)
{
    CarryRifle();
    Enter();
    Tick(3);
    EXPECT_EQ(Hunt(), nullptr) << "left without a result window";
    EXPECT_EQ(Units(kBullets), 20);
    EXPECT_EQ(Conditions(), 0);
}

// Hunting grounds with an extra strip (the near strip's picture again), so that the field has
// all three strips.
class HuntThreeStrips : public HuntScreen {
protected:
    void PrepareData(const fs::path& copy) override
    {
        std::string table;
        for (int group = 0; group < 54; ++group)
            table += "1, 5700, 5701, 5701, 0, 0, 0, 0, 0, 0,\n";
        qmtest::ReplaceFile(shelltest::UnpackSampleLibrary(copy, "QM3Data") / "HNT" / "005000.HNT", table);
    }

    // Leaves the hunt and presses its result window's OK as a click does: the button's
    // notification (-39) is addressed to the window's id, 8032, and reaches it through the live
    // objects. Answers the window's text.
    std::string LeaveAndPressOk()
    {
        std::string text = "(none)";
        wtest::Later press([&] {
            CFrame* dialog = GetMainWnd()->GetOwnerWnd()->GetTopFrame();
            auto* line = dialog ? dialog->FindAs<CTextFrame>(CHuntModule::kTextElement) : nullptr;
            auto* ok =
                dialog ? dynamic_cast<CInputFrame*>(dialog->FindObject(CBaseObj::kAnyKind, kOk)) : nullptr;
            if (!line || !ok)
                return;
            text = line->PeekText() ? line->PeekText()->GetText() : "";
            CDispatchScope scope;
            ok->SendNotify();
        });
        CDispatchScope scope;
        SendMsg(*GetMainWnd(), CMainWnd::kMsgLeaveModule, 0, 0, nullptr);
        return text;
    }
    static constexpr int32_t kOk = 5912;
};

// The field's strips take its id + 100, + 200 and + 300, and its id is a generated one (-2,
// -3, ...). A strip whose id came out as -1, the id that matches every address, took the
// result window's OK for itself, and the window stayed up for good. The field passes over such
// an id: each hunt here would have had the field id that made a strip's id -1.
TEST_F(HuntThreeStrips, AFieldWhoseStripWouldTakeIdMinusOneStillEndsThroughItsResultWindow)
{
    CarryRifle();
    for (const int32_t wouldBe : {-101, -201, -301}) {
        SCOPED_TRACE(wouldBe);
        Enter();
        // The field takes the next generated id on the hunt's first tick.
        int32_t before = CBaseObj::NextId();
        ASSERT_GT(before, wouldBe + 1) << "the game used more ids than the case allows";
        while (before > wouldBe + 1)
            before = CBaseObj::NextId();
        Tick(2);
        const CHuntField* field = Hunt()->GetField();
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->GetId(), wouldBe - 1) << "the id after the one passed over";
        for (int32_t i = 0; i < 3; ++i) {
            ASSERT_NE(field->GetStrip(i), nullptr) << i;
            EXPECT_NE(field->GetStrip(i)->GetId(), CBaseObj::kAnyId) << i;
        }
        EXPECT_EQ(LeaveAndPressOk(), "You came back without any meat.");
        EXPECT_EQ(Hunt(), nullptr) << "the result window ended and the hunt left";
    }
}
