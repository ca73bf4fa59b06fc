#pragma once
// The hunting screen's fixture: the game started on the sample data with the trip on the
// hunting node (node 2: the deer 5606 and the bear 5608) and a party of three, and the steps of
// a hunt: the travel screen's Hunt button, ticks of the fake clock, shots, and leaving with the
// result window read and closed.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/controls/ImageFrame.h"
#include "engine/controls/TextFrame.h"
#include "engine/controls/Wind.h"
#include "engine/framework/Appl.h"
#include "engine/framework/Message.h"
#include "engine/framework/MsgMgr.h"
#include "engine/framework/Util.h"
#include "game/action/hunt/HuntModule.h"
#include "game/base/GameGlobals.h"
#include "game/base/MainWnd.h"
#include "game/base/ModuleMgr.h"
#include "game/shell/QM3Appl.h"
#include "game/travel/Item.h"
#include "game/travel/Party.h"
#include "game/travel/PartyMember.h"
#include "game/travel/SupplyList.h"
#include "game/travel/Travel.h"
#include "tests/engine/controls/WindowsKit.h"
#include "tests/game/shell/SampleGame.h"
#include "tests/support/TestEnv.h"

namespace shelltest {

class HuntScreen : public SampleGameScreen {
protected:
    static constexpr int32_t kHunt = 7;

    void SetUp() override
    {
        CUtil::SetRandomSeed(1);
        SampleGameScreen::SetUp();
        ASSERT_NE(Travel(), nullptr);
        Travel()->PlaceOnNode(2);
        CParty& party = *Travel()->GetParty();
        for (int16_t slot = 1; slot <= 2; ++slot)
            party.CreateMember(slot, slot);
        party.SetMemberCount(3);
    }
    static CTravel* Travel()
    {
        return dynamic_cast<CTravel*>(GetModuleMgr()->GetModule(CModuleMgr::kTravel));
    }
    static CHuntModule* Hunt() { return dynamic_cast<CHuntModule*>(GetModuleMgr()->GetModule(kHunt)); }
    static CSupplyList& Supplies() { return *Travel()->GetParty()->GetSupplies(); }
    static int16_t Units(int16_t type)
    {
        const CItem* item = Supplies().FindItem(type);
        return item ? item->GetTotalUnits() : 0;
    }
    // The rifle, a box of 20 bullets and a powder horn of 50 shots.
    static void CarryRifle()
    {
        Supplies().AddItem(CHuntModule::kGun, 1);
        Supplies().AddItem(CHuntModule::kAmmunition, 1);
        Supplies().AddItem(CHuntModule::kShotLimitItem, 1);
    }
    // The travel screen's Hunt button.
    static void Enter()
    {
        GetModuleMgr()->SetCurModule(CModuleMgr::kTravel);
        CDispatchScope scope;
        SendMsg(*GetMainWnd(), CMainWnd::kMsgRequestModule, kHunt, 1, nullptr);
    }
    void Tick(int n = 1)
    {
        for (int i = 0; i < n; ++i) {
            qmtest::Clock().Advance(17);
            appl->PumpMessage(true);
        }
    }
    // Sends the hunt a message as the engine does; answers whether it was handled.
    static bool Send(int32_t id, MsgWord p0 = 0, MsgWord p2 = 0)
    {
        CDispatchScope scope;
        CMessage message(id, p0);
        message.SetParam(p2, 2);
        return DeliverMessage(*Hunt(), message, nullptr, false);
    }
    static void Shoot(int32_t objectId) { Send(CHuntTarget::kMsgShot, objectId); }
    static int32_t Conditions()
    {
        int32_t n = 0;
        CParty& party = *Travel()->GetParty();
        for (int16_t slot = 0; slot < party.CountMembers(false); ++slot)
            n += party.GetMember(slot)->GetConditionCount();
        return n;
    }
    static int32_t MembersWith(int32_t condition)
    {
        int32_t n = 0;
        CParty& party = *Travel()->GetParty();
        for (int16_t slot = 0; slot < party.CountMembers(false); ++slot)
            n += party.GetMember(slot)->HasCondition(condition) ? 1 : 0;
        return n;
    }
    // The text of the dialog on top of the game window (its element 5910 inside 8032), "(none)"
    // without one; the dialog is ended by its element `button` (0: by no element).
    static std::string ReadAndEndDialog(int32_t button = 0)
    {
        std::string text = "(none)";
        CFrame* dialog = GetMainWnd()->GetOwnerWnd()->GetTopFrame();
        if (!dialog)
            return text;
        auto* line = dialog->FindAs<CTextFrame>(CHuntModule::kTextElement);
        if (line && line->PeekText())
            text = line->PeekText()->GetText();
        SendMsg(*dialog, kMsgEndModal, 0, 0, button ? dialog->FindAs<CFrame>(button) : nullptr);
        return text;
    }
    // Reads and ends the hunt's next text window as soon as one is up, looking again each tick
    // (the screen's fade may run first); `text` takes what it said.
    void AnswerNextWindow(std::string& text)
    {
        answer_ = std::make_unique<wtest::Later>(
            [this, &text] {
                CFrame* dialog = GetMainWnd()->GetOwnerWnd()->GetTopFrame();
                if (dialog && dialog->FindAs<CTextFrame>(CHuntModule::kTextElement))
                    text = ReadAndEndDialog();
                else
                    AnswerNextWindow(text);
            },
            1);
    }
    std::unique_ptr<wtest::Later> answer_;

    // Leaves the hunt as its Leave button does (101 to the game window); the text of the
    // window settling shows.
    std::string LeaveAndReadResult()
    {
        std::string text = "(none)";
        wtest::Later look([&] {
            if (result_golden)
                ExpectGameWindowGolden(result_golden, 480);
            text = ReadAndEndDialog();
        });
        CDispatchScope scope;
        SendMsg(*GetMainWnd(), CMainWnd::kMsgLeaveModule, 0, 0, nullptr);
        return text;
    }

    const char* result_golden = nullptr;
};

} // namespace shelltest
