/*
 * Runs one landmark visit. The constructor picks the screen from the travel module's landmark id,
 * builds the markets of the store and, at the random character landmark, first draws a party
 * member and up to two other travellers and shows the first of them. LoadScreen and BuildScreen
 * turn template lists into frames: whole screens get the presence rules, and ShowOverlay stacks
 * lists on the current screen. Whole screens take their person and post elements from the trip,
 * and every built list has its stop buttons greyed and its characters started. HandleMessage
 * routes the screen's messages to overlays, screens, transitions, music, character cycling and the
 * companion popups, and a suspended module swallows them all.
 */
#include "game/landmarks/Landmark.h"

#include <algorithm>
#include <cstdio>

#include "engine/controls/ImageFrame.h"
#include "engine/controls/ScreenTransition.h"
#include "engine/controls/TplList.h"
#include "engine/controls/Wind.h"
#include "engine/controls/input/InputFrame.h"
#include "engine/controls/input/TextBtnFrame.h"
#include "engine/controls/native/ColorWnd.h"
#include "engine/framework/Date.h"
#include "engine/framework/Message.h"
#include "engine/framework/MsgBox.h"
#include "engine/framework/MsgMgr.h"
#include "engine/framework/Util.h"
#include "engine/graphics/DrawEnv.h"
#include "engine/graphics/WndEnv.h"
#include "engine/media/SndObj.h"
#include "engine/resources/LibMgr.h"
#include "game/base/GameColors.h"
#include "game/base/GameGlobals.h"
#include "game/base/MainWnd.h"
#include "game/landmarks/LmCharFrm.h"
#include "game/landmarks/LmSceneFrm.h"
#include "game/landmarks/PresenceRules.h"
#include "game/landmarks/Store.h"
#include "game/landmarks/TLmSceneFrm.h"
#include "game/travel/EventResolve.h"
#include "game/travel/Market.h"
#include "game/travel/Party.h"
#include "game/travel/PartyMember.h"
#include "game/travel/RouteNode.h"
#include "game/travel/SupplyList.h"
#include "game/travel/Travel.h"

namespace {

// Markets: price column 1; the store's 205 lines, an outfit's 100.
constexpr int16_t kPriceColumn = 1;
constexpr int16_t kStoreLines = 205;
constexpr int16_t kOutfitLines = 100;
constexpr int16_t kStoreStock = 1;
// One stock per outfit, in CStore's outfit order: MakeMarkets builds outfit i from stock
// kOutfitStocks[i].
constexpr int16_t kOutfitStocks[CStore::kOutfitCount] = {100, 102, 104};

// The stock record of a trading landmark that is not a store variant, by the route node's
// landmark number.
struct TradingPost {
    int16_t landmarkNumber;
    int16_t stockId;
};
// MakeMarkets searches this table by the node's landmark number. A landmark that is not listed and
// is not a store variant gets a store without a market.
constexpr TradingPost kTradingPosts[] = {{6, 3},  {14, 4}, {15, 5}, {27, 6},
                                         {32, 7}, {37, 8}, {46, 9}, {55, 1}};

// Screen elements: the post element of list 10101, its message parameters by the player's post;
// the two stop buttons and the items whose packages let the party stop; the object the overlay
// 518221 hides.
constexpr int32_t kPostElement = 591;
constexpr int32_t kNoPostScreen = 210110;
constexpr int32_t kHiredPostScreen = 210111;
constexpr int32_t kOtherPostScreen = 210112;
constexpr int32_t kStopButton = 100;
constexpr int32_t kSecondStopButton = 101;
constexpr int16_t kStopItems[] = {159, 39};
constexpr int32_t kHidingOverlay = 518221;
constexpr int32_t kHiddenByOverlay = 592;
// Node kinds: a forced and an optional stop.
constexpr int16_t kForcedStop = 2;
constexpr int16_t kOptionalStop = 3;

// Music: its play request, the random character landmark's pieces.
constexpr uint32_t kMusicFlags = 14;
constexpr uint8_t kMusicLevel = 126;
constexpr uint16_t kMusicFade = 120;
constexpr uint16_t kMusicFadeOut = 180;
constexpr int32_t kIndependenceMusic = 490;
constexpr int32_t kFirstRandomMusic = 460;

// Random draws of the other characters: after this many a repeated screen is accepted.
constexpr int kMostDraws = 3001;

// Sets the two parameters of the message the element sends.
void SetMessageParams(CFrame* element, MsgWord a, MsgWord b)
{
    // Only input frames carry notify parameters, so any other element is left as it is.
    if (auto* input = dynamic_cast<CInputFrame*>(element)) {
        input->SetNotifyParam(a, 0);
        input->SetNotifyParam(b, 1);
    }
}

// One unit of either stop item is enough to keep the stop buttons live. Without a party the
// buttons are greyed.
bool HoldsStopItems(const CTravel& travel)
{
    const CParty* party = travel.GetParty();
    if (!party)
        return false;
    for (int16_t type : kStopItems)
        if (party->GetSupplies()->CountOf(type) > 0)
            return true;
    return false;
}

// Whether the person is one of the party members in slots 1..count - 1.
bool IsCompanion(const CParty& party, int16_t personId)
{
    // Slot 0 is left out because it is the leader (RunSetupPopup treats GetMember(0) as the
    // leader).
    const int16_t count = party.CountMembers(false);
    for (int16_t slot = 1; slot < count; ++slot)
        if (const CPartyMember* member = party.GetMember(slot); member && member->GetId() == personId)
            return true;
    return false;
}

} // namespace

CLandmark::CLandmark(const CRect& rect, CTravel* travel) : CFrameModule(rect), travel_(travel)
{
    // The id first: a scene asks for its music with a message addressed by it.
    SetId(kFrameId);
    // Without a travel module the id is 0, which loads list 0 and gives variant 0.
    const int32_t id = travel ? travel->GetLandmarkId() : 0;
    // The hundreds and tens digits of the id below its ten-thousands. For example, 10101 gives
    // 101, then 101 / 100 = 1, a store variant. The random id -52 gives -52 / 100 = 0, so its
    // market comes from the trading post table.
    const int32_t variant = (id - id / 10000 * 10000) / 100;
    if (id != kRandomCharacters) {
        LoadScreen(id);
    } else {
        // Set before any screen is built, so BuildScreen passes the current character to the
        // presence rules and the first PlayMusic request draws the random music.
        randomState_ = kMusicPending;
        // The member is drawn first because PickOtherCharacters rejects ids and screens already
        // taken by earlier characters, including slot 0.
        PickMemberCharacter();
        PickOtherCharacters();
        charIndex_ = 0;
        LoadScreen(charScreens_[0]);
    }
    // Always runs, so every landmark ends up with a store object, even one that has no markets.
    MakeMarkets(variant);
}

CLandmark::~CLandmark()
{
    // The store goes first, before the message filter is reset and the screen is taken from its
    // parent and deleted.
    store_.reset();
    ResetGlobalMsgFilter();
    if (screen_) {
        screen_->RemoveFromParent();
        delete screen_;
        screen_ = nullptr;
    }
}

CParty* CLandmark::Party() const { return travel_ ? travel_->GetParty() : nullptr; }

void CLandmark::PickMemberCharacter()
{
    // kNoMemberScreen stays when there is no party or no member qualifies, and charIds_[0] then
    // stays 0.
    charScreens_[0] = kNoMemberScreen;
    const CParty* party = travel_ ? travel_->GetParty() : nullptr;
    if (!party)
        return;
    std::vector<const CPartyMember*> candidates;
    for (int16_t slot = 1; slot < party->CountMembers(false); ++slot) {
        const CPartyMember* member = party->GetMember(slot);
        // Only living members (health above 0) whose status is not 1 can be the character.
        if (member && member->GetHealth() > 0 && member->GetStatus() != 1)
            candidates.push_back(member);
    }
    if (candidates.empty())
        return;
    // With one candidate no random number is drawn.
    const size_t pick =
        candidates.size() == 1
            ? 0
            : static_cast<size_t>(CUtil::Random(0, static_cast<int32_t>(candidates.size()) - 1, 1));
    charIds_[0] = candidates[pick]->GetId();
    charScreens_[0] = candidates[pick]->GetCharacterScreen();
}

void CLandmark::PickOtherCharacters()
{
    std::vector<int16_t> candidates;
    const CParty* party = travel_ ? travel_->GetParty() : nullptr;
    // Every listed person from 1 to kLastPersonId who is not in companion slots 1 and up is a
    // candidate. Without a travel module the list stays empty.
    for (int16_t id = 1; travel_ && id <= CTrip::kLastPersonId; ++id)
        if (travel_->IsPersonListed(id) && !(party && IsCompanion(*party, id)))
            candidates.push_back(id);
    const auto draw = [&candidates](int16_t& id, int32_t& screen) {
        id =
            candidates[static_cast<size_t>(CUtil::Random(0, static_cast<int32_t>(candidates.size()) - 1, 1))];
        screen = landmark::CharacterScreenOf(id);
    };
    // Each character is drawn until it differs from those before it and shows another screen;
    // when the draws run out a repeated screen is accepted, and without another person at all
    // the character stays 0 (no screen), which the cycling skips.
    for (int16_t c = 1; c < 3; ++c) {
        const auto isEarlier = [this, c](int16_t id) {
            return std::find(charIds_.begin(), charIds_.begin() + c, id) != charIds_.begin() + c;
        };
        const auto screenIsEarlier = [this, c](int32_t screen) {
            return std::find(charScreens_.begin(), charScreens_.begin() + c, screen) !=
                   charScreens_.begin() + c;
        };
        // Stops when no candidate differs from the earlier ids, which includes an empty candidate
        // list. This keeps draw from being called on an empty vector, and the remaining characters
        // stay at id 0 and screen 0.
        if (std::none_of(candidates.begin(), candidates.end(), [&](int16_t id) { return !isEarlier(id); }))
            break;
        int16_t id = 0;
        int32_t screen = 0;
        int draws = 0;
        // At most kMostDraws draws in total (the first draw and then 3000 more) look for a new id
        // with a new screen.
        do
            draw(id, screen);
        while ((isEarlier(id) || screenIsEarlier(screen)) && ++draws < kMostDraws);
        // If the draws ran out on a repeated id, drawing goes on until the id is new, whatever its
        // screen. The break above guarantees such an id exists.
        while (isEarlier(id))
            draw(id, screen);
        charIds_[c] = id;
        charScreens_[c] = screen;
    }
}

void CLandmark::MakeMarkets(int32_t variant)
{
    // The markets are sized for 5 people only when the party counts exactly 5 members with
    // CountMembers(true). Otherwise they are sized for 4.
    const int16_t people =
        travel_ && travel_->GetParty() && travel_->GetParty()->CountMembers(true) == 5 ? 5 : 4;
    std::unique_ptr<CMarket> market;
    CStore::Outfits outfits;
    if (variant == 1 || variant == 2) {
        market = std::make_unique<CMarket>(kStoreStock, kPriceColumn, kStoreLines, people);
        for (int16_t i = 0; i < CStore::kOutfitCount; ++i)
            outfits[static_cast<size_t>(i)] =
                std::make_unique<CMarket>(kOutfitStocks[i], kPriceColumn, kOutfitLines, people);
    } else if (const CRouteNode* node = travel_ ? travel_->GetNode() : nullptr) {
        // If several entries matched, the last match would replace the earlier market.
        for (const TradingPost& post : kTradingPosts)
            if (post.landmarkNumber == node->LandmarkNumber())
                market = std::make_unique<CMarket>(post.stockId, kPriceColumn, kStoreLines, people);
    }
    store_ = std::make_unique<CStore>(std::move(market), std::move(outfits));
}

void CLandmark::Suspend()
{
    CFrameModule::Suspend();
    // CFrame::Hide is called directly so that only the frame is hidden, as Suspend in the header
    // describes.
    CFrame::Hide(false, true);
}

void CLandmark::Resume()
{
    if (GetState() != kStateSuspended)
        return;
    // Resume returns at once unless the module is suspended, so a second Resume does nothing.
    CFrameModule::Resume();
    Show(false);
    // Passing the stored id again replays the music only when the slot no longer holds that piece
    // (see PlayMusic).
    PlayMusic(musicId_);
}

void CLandmark::SetOwner(CBaseObj* owner)
{
    // The module is registered only when the owner is non-null and new, so setting the same owner
    // twice registers once.
    const bool changes = owner && owner != GetOwner();
    CFrameModule::SetOwner(owner);
    if (changes)
        RegisterLiveObject(this);
}

// ---- Screens ----

void CLandmark::LoadScreen(int32_t listId)
{
    // The old screen is destroyed before the new list is built. BuildScreen would otherwise parent
    // an overlay build onto it, and with rules on it replaces screen_ anyway.
    if (screen_) {
        screen_->Destroy();
        screen_ = nullptr;
    }
    ResetGlobalMsgFilter();
    auto* built = dynamic_cast<CFrame*>(BuildScreen(listId, true));
    screen_ = built;
    // A list missing from the libraries leaves screen_ null, and nothing is drawn.
    if (!built || !built->GetOwnerWnd())
        return;
    CWind* window = built->GetOwnerWnd();
    // Drawing is clipped to the window's first frame, which holds the drawn rectangle.
    if (CDrawEnv* env = window->GetWndEnv(); env && window->GetFirstFrame())
        env->SetClipRect(window->GetFirstFrame()->GetDrawnRect());
    built->Draw(true);
}

CBaseObj* CLandmark::BuildScreen(int32_t listId, bool rules)
{
    // A landmark whose list the libraries lack shows nothing rather than ending the game.
    CLibMgr* libraries = GetLibMgr();
    if (!libraries || libraries->GetResourceSize("TPL", listId, CLibMgr::kAllLibraries) <= 0)
        return nullptr;
    CTplList list(listId, CLibMgr::kAllLibraries, GetRsrcCache());
    // Outside random character mode the rules are told that no character is shown (0).
    const int16_t shown = randomState_ != kOrdinary ? charIds_[static_cast<size_t>(charIndex_)] : 0;
    if (rules) {
        landmark::ApplyPresenceRules(
            list, listId, [this](int16_t id) { return travel_ && travel_->IsPersonListed(id); }, shown,
            charIndex_ == 0);
    }
    // An overlay goes onto the current screen, or onto the module itself when there is no screen
    // (for example after ShowOverlay destroyed the screen element).
    CFrame* parent = rules || !screen_ ? static_cast<CFrame*>(this) : screen_;
    CBaseObj* built = list.Build(parent, this, 0);
    auto* top = dynamic_cast<CFrame*>(built);
    if (rules) {
        // With rules on, screen_ takes the top object even when it is null or not a frame.
        screen_ = top;
        if (auto* scene = dynamic_cast<CLmSceneFrm*>(top))
            SetUpPersonElement(*scene, shown);
        if (top && listId == kOutfittingStore)
            SetUpPostElement(top);
    }
    // Greying and starting run for overlays too, and StartCharacters looks at the children of
    // screen_, not of the overlay.
    if (top)
        GreyStopButtons(top);
    StartCharacters();
    return built;
}

void CLandmark::SetUpPersonElement(CLmSceneFrm& scene, int16_t shown)
{
    // The element of the character shown leads to the screen the scene chose for that person.
    for (int16_t j = 0; j < CTLmSceneFrm::kPersonCount; ++j)
        if (CFrame* element = scene.FindObject(kAnyKind, landmark::kCharacterElementBase + 1 + j);
            element && shown == j + 1)
            SetMessageParams(element, 0, scene.GetPersonScreen(j));
}

void CLandmark::SetUpPostElement(CFrame* screen) const
{
    CFrame* element = screen->FindObject(kAnyKind, kPostElement);
    if (!travel_ || !element)
        return;
    // Both message parameters get the same screen: no post first, then a hired post, otherwise the
    // other post screen.
    const int32_t value = travel_->HasNoPost()     ? kNoPostScreen
                          : travel_->IsHiredPost() ? kHiredPostScreen
                                                   : kOtherPostScreen;
    SetMessageParams(element, value, value);
}

void CLandmark::GreyStopButtons(CFrame* built) const
{
    const CRouteNode* node = travel_ ? travel_->GetNode() : nullptr;
    // Nothing is greyed at a node with no kind of stop or when the party holds a stop item.
    if (!node || HoldsStopItems(*travel_))
        return;
    std::vector<int32_t> buttons;
    // An optional stop greys both buttons, a forced stop only button 100, and any other node kind
    // greys none.
    if (node->GetKind() == kOptionalStop)
        buttons = {kStopButton, kSecondStopButton};
    else if (node->GetKind() == kForcedStop)
        buttons = {kStopButton};
    for (int32_t id : buttons) {
        CFrame* button = built->FindObject(kAnyKind, id);
        if (!button)
            continue;
        if (auto* text = dynamic_cast<CTextBtnFrame*>(button))
            text->SetTextColors(kDimmedCaptionColor, kDimmedCaptionColor);
        // Text buttons also get dimmed captions, while other frames are only disabled.
        button->Enable(false);
    }
}

std::vector<CFrame*> CLandmark::Characters() const
{
    std::vector<CFrame*> characters;
    // Only the direct children of the screen count, so characters inside nested frames are not
    // found.
    if (screen_)
        for (CFrame* child : ChildFrames(*screen_))
            if (child->GetKind() == CLmCharFrm::kKind)
                characters.push_back(child);
    return characters;
}

void CLandmark::StartCharacters() const
{
    for (CFrame* child : Characters())
        if (auto* character = dynamic_cast<CLmCharFrm*>(child); character && !character->HasVideo())
            character->StartMovie();
}

void CLandmark::ShowOverlay(int32_t oldId, int32_t listId)
{
    // Characters are stopped before anything is destroyed, while their frames still exist.
    NotifyCharacters();
    if (CFrame* old = oldId != 0 && screen_ ? screen_->FindObject(kAnyKind, oldId) : nullptr) {
        // If the old id names the screen itself, screen_ is cleared first so that nothing points
        // at the destroyed frame and the overlay is built on the module.
        if (old == screen_)
            screen_ = nullptr;
        old->Destroy();
    }
    // The overlay is drawn whole: the window repaints only what changed, which would show
    // just the part of it over the place the old element left.
    if (auto* overlay = dynamic_cast<CFrame*>(BuildScreen(listId, false)))
        overlay->Draw(true);
    // Hiding happens after the overlay is built, which also covers an element rebuilt by the
    // overlay.
    if (listId == kHidingOverlay && screen_)
        if (CFrame* hidden = screen_->FindObject(kAnyKind, kHiddenByOverlay))
            hidden->Hide(true, true);
}

void CLandmark::NotifyCharacters()
{
    // A character's stop actions may rebuild the screen or delete characters: each is told
    // only while it is still on the screen.
    for (CFrame* character : Characters()) {
        if (!screen_)
            return;
        // The character list is fetched again for each character because a previous character's
        // handler may have changed the screen.
        const std::vector<CFrame*> now = Characters();
        if (std::find(now.begin(), now.end(), character) == now.end())
            continue;
        // The message id -23 and parameters 4, 4 are the video "finished" event from the header,
        // with -1 as the last argument.
        CMessage finished(-23, CLmCharFrm::kEventFinished, CLmCharFrm::kEventFinished, -1);
        character->HandleMessage(finished, this);
    }
}

// ---- Transitions and music ----

void CLandmark::RunScreenTransition(int32_t code, int32_t direction, int32_t speed)
{
    // The transition reveals what the window's off-screen picture holds, so the frame's area
    // is drawn there first as it stands now (with or without the black box), the control bar
    // over it included; otherwise what the box left there would stay on the screen.
    if (CWind* window = GetOwnerWnd())
        window->DrawRegion(&GetDrawnRect(), false);
    DoScreenTransition(this, code, direction, speed);
}

void CLandmark::DoTransition(int32_t kind, int32_t direction)
{
    if (kind == 0) {
        RunScreenTransition(kTransitionIris, direction, 20);
    } else if (kind == 1) {
        RunScreenTransition(kTransitionBox, direction, 8);
    } else {
        char text[64];
        // snprintf cuts the text to the 64-byte buffer.
        std::snprintf(text, sizeof text, "Unknown Transition: %ld\n", static_cast<long>(kind));
        ShowMessageBox(text, "CLandmark::DoTransition.", CMsgBox::kIconExclamation, CMsgBox::kButtonsOk, 1);
    }
}

void CLandmark::RunTransition(int32_t kind, int32_t mode)
{
    // Every request is logged, including modes that do nothing.
    WriteEventLogLine("transition", travel_ ? travel_->GetCurDate() : nullptr, {kind, mode});
    if (mode == 0 || mode == 3) {
        DoTransition(kind, mode == 0 ? kOpening : kClosing);
        return;
    }
    // Modes other than 0 to 3 are ignored after logging.
    if (mode != 1 && mode != 2)
        return;
    // The box covers the module's drawn rectangle. As a child it is drawn into the picture
    // RunScreenTransition reveals, and it is removed and deleted right after the opening.
    auto* box = new CColorWnd(-2, GetDrawnRect(), 0, kFlagBorders);
    AddChild(box, true);
    DoTransition(kind, kOpening);
    RemoveChild(*box);
    delete box;
    if (mode == 2)
        DoTransition(kind, kClosing);
}

void CLandmark::PlayMusic(int32_t musicId)
{
    // Once the random music has started, every later request is ignored, including 0.
    if (randomState_ == kMusicStarted)
        return;
    if (randomState_ == kMusicPending) {
        const CDate* today = travel_ ? travel_->GetCurDate() : nullptr;
        // The argument is ignored. On 4 July piece 490 plays, otherwise 460, 470 or 480 at random.
        musicId_ = today && today->GetMonth() == 7 && today->GetDay() == 4
                       ? kIndependenceMusic
                       : kFirstRandomMusic + 10 * CUtil::Random(0, 2, 1);
        music_ = PlayMusicIfOn(musicId_, kMusicFlags, kMusicLevel, kMusicFade, true);
        randomState_ = kMusicStarted;
        return;
    }
    // The request is compared with the sound still held in the music slot. A slot cleared by
    // HandleMessage never matches, so the piece is started again.
    const CSndObj* playing = IsSoundInSlot(music_) ? GetSlotSound(music_) : nullptr;
    if (!(playing && playing->GetId() == musicId)) {
        // Request 0 fades out sounds over kMusicFadeOut and drops the handle.
        if (musicId == 0) {
            FadeOutSounds(nullptr, 0, kMusicFadeOut);
            music_ = SoundHandle{};
        } else {
            music_ = PlayMusicIfOn(musicId, kMusicFlags, kMusicLevel, kMusicFade, true);
        }
    }
    // The id is recorded even when nothing new was started, so Resume replays the current id.
    musicId_ = musicId;
}

void CLandmark::CycleCharacter(int16_t step)
{
    // Characters without a screen (no other person to show) are passed over.
    for (int n = 0; n < 3; ++n) {
        // Adding 3 keeps the index non-negative. For example, index 0 with step -1 gives (0 - 1 +
        // 3) % 3 = 2.
        charIndex_ = static_cast<int16_t>((charIndex_ + step + 3) % 3);
        // At most three steps are tried. If no character has a screen, no screen is loaded and the
        // index moves on by three steps.
        if (charScreens_[static_cast<size_t>(charIndex_)] != 0) {
            LoadScreen(charScreens_[static_cast<size_t>(charIndex_)]);
            return;
        }
    }
}

// ---- Messages ----

bool CLandmark::HandleMessage(CMessage& message, CBaseObj* sender)
{
    (void)sender;
    // A suspended module answers true for every message, so none is acted on under the module run
    // over it.
    if (GetState() == kStateSuspended)
        return true;
    const auto p1 = static_cast<int32_t>(message.GetParam(0));
    auto p2 = static_cast<int32_t>(message.GetParam(1));
    switch (message.GetId()) {
    case kMsgOverlayByMorale:
    case kMsgOverlayKeepMusic: {
        const CParty* party = Party();
        // Below morale 35 with an old element given, that same list is shown in place of p2.
        if (party && party->GetMorale() < 35 && p1 != 0)
            p2 = p1;
        if (message.GetId() == kMsgOverlayByMorale)
            music_ = SoundHandle{};
        ShowOverlay(p1, p2);
        return false;
    }
    case kMsgMeetPerson:
        if (travel_) {
            const int16_t entry = travel_->FindPerson(static_cast<int16_t>(p1));
            if (entry >= 0) {
                // The first meeting marks the person visited and shows list p2. Every later
                // meeting shows list p2 + 1. A person not in the table always shows p2.
                if (travel_->GetPersonVisited(entry) == 0)
                    travel_->SetPersonVisited(entry, 1);
                else
                    ++p2;
            }
        }
        ShowOverlay(0, p2);
        return false;
    case kMsgLoadScreen: LoadScreen(p1); return false;
    case kMsgShowList:
        music_ = SoundHandle{};
        ShowOverlay(p1, p2);
        return false;
    case kMsgTransition: RunTransition(p1, p2); return false;
    case kMsgMusic: PlayMusic(p1); return false;
    // The companion popups answer true. Every other message answers false.
    case kMsgChooseCompanions: ChooseCompanions(); return true;
    case kMsgRandomCompanions: TakeRandomCompanions(); return true;
    case kMsgNextCharacter:
    case kMsgPreviousCharacter:
        // Character cycling is ignored at ordinary landmarks.
        if (randomState_ != kOrdinary)
            CycleCharacter(message.GetId() == kMsgNextCharacter ? 1 : -1);
        return false;
    default: return false;
    }
}
