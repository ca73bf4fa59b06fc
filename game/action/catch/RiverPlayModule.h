#pragma once
// CRiverPlayModule: module type 6, fishing from the river bank. The player stands on the bank
// of the place's river scene (turning only) and casts with the rod: the longer the button is
// held the farther the cast (held too long it fails). A cast landing on fishable water (a zone
// of kind 1) starts a catch turn in the play field, with a number of bites drawn by the zone's
// catch level; a miss shows a line on the control bar for 600 ticks. When the module goes it
// shows the results (the party's catch: what was caught here and what the others caught, by
// the members travelling), writes the diary line and adds the catch to the supplies. A place
// without catch (no water kind or catch stock 0) closes at the first tick and says so; a river
// whose scene cannot be set up is reported and left at the first tick, with no results. While
// the catch window shows a landed fish, the control bar's Leave is greyed and the module is not
// left: the fish is kept or let go first.
//
// Settings "STR" 9500: 1-3 the scene's map, height and settings id records, 10 the rod's
// sprites and sequence, 15 the scene's overlay sprite, 16 the message texts, 18 the results
// texts, 19 the rod's sound; the rod, its sound, the overlay and the texts of 18 may be left
// out, and the module runs without them. Settings without a list the module cannot run
// without, and catch parts a cast cannot use (the catch place of the water kind, its picture,
// the types of the catch stock: CatchParts.h), are reported at the first step as a river that
// cannot be set up is. The results window is template list 9600, its text object 9610.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "game/action/river/RiverModule.h"
#include "game/travel/AnimFigure.h"

class C3DSceneLegend;
class C3DView;
class CPlayField;
class CPlaySpriteWnd;
class CRecReader;

class CRiverPlayModule : public CRiverModule, public CFigurePhase {
public:
    static constexpr uint32_t kPeriod = 4;
    static constexpr uint32_t kMessageTicks = 600;
    static constexpr uint8_t kOffMap = 255;
    static constexpr int32_t kResultsList = 9600;
    static constexpr int32_t kResultsText = 9610;
    enum Phase : int16_t { kNotSetUp = 0, kCasting = 1, kCatchTurn = 2 };

    // The place, the party and the supplies are the trip's of `travel` (null: no trip).
    CRiverPlayModule(const CRect& rect, CTravel* travel);
    ~CRiverPlayModule() override;

    void Start() override;
    void Hide() override;
    bool Query(int32_t) override;
    bool HandleMessage(CMessage& message, CBaseObj* sender) override;
    // The module's tick.
    void Step() override;
    void Update(CDrawEnv* env, bool step) override;
    void DrawContent(CDrawEnv* env, const CRect& clip) override;
    // The catch sprites draw in the catch turn.
    int16_t GetDrawPhase() const override { return phase_; }

    // Sets the module up for a water kind (-1: the travel module's node's).
    void Setup(int16_t kind);
    // Why the settings will not do for fishing, as "the catch settings STR 9500 name the type
    // list STR 0 (entry 7), which is missing"; empty when they will: the record is there and
    // each list the module cannot run without (the scene's lists 1-3, the type list 7, the
    // scene list 14, the message texts 16) is a number naming a list the data holds
    // (RiverModuleSettings.h). Setup checks them where there is a catch to fish for.
    static std::string UnusableSettings();
    // The module's water kind for a node's (0-4; others 0).
    static int16_t WaterKindOf(int16_t nodeWaterKind);
    // The bites of a turn by the zone's catch level: 0 gives 3-5, 9 or more 0-1, else 1-2.
    static int16_t CatchCount(uint8_t level);
    // The map byte under the cast, 255 off the map's interior.
    uint8_t SpotUnderCast() const;
    // The results title and diary line for the catch here, the members travelling and the
    // others' catch (drawn here); the total comes back.
    struct Results {
        std::string title;
        std::string diary;
        int32_t total = 0;
    };
    static Results Tally(const CRecReader& texts, int32_t caught, int32_t members);

    int16_t GetPhase() const { return phase_; }
    int16_t GetWaterKind() const { return waterKind_; }
    int16_t GetNoCatchHere() const { return noCatchHere_; }
    bool IsActive() const override { return active_; }
    bool IsMessageShown() const { return messageShown_; }
    // A landed fish waits in the catch window to be kept or let go.
    bool IsCatchShown() const;
    CPlayField* GetPlayField() const { return field_.get(); }
    CPlaySpriteWnd* GetRod() const { return rod_.get(); }
    C3DView* GetView() const { return view_.get(); }

protected:
    // CRiverModule
    void SuspendContent() override;
    void ResumeContent() override;
    void OnLeaveAsked() override { RequestClose(); }
    void OnPassed() override { active_ = false; }
    void OnKey(CMessage& key) override;
    // A release clears the held button and takes the bar's line down; a press while casting
    // holds the button.
    void OnMouse(MsgWord kind) override;

private:
    void MakeImage();
    void FreeImage();
    void MakeRod();
    void Make3D();
    void RequestClose();
    void StepCasting();
    void StepCatchTurn();
    void ShowMiss();
    // Why the river cannot be fished: the settings' fault, else the failure of a scene that
    // cannot be set up; none while it can.
    std::optional<std::string> WhyNoRiver() const;
    // "This river cannot be fished: " and `why`, in a message box.
    void ReportNoRiver(const std::string& why);
    // The control bar's Leave is greyed while the catch window is up.
    void GreyLeaveWhileCatchShown();
    void ShowMessage(const std::string* text);
    void ShowResults(std::unique_ptr<CStr> title);

    std::unique_ptr<CRecReader> texts_;
    std::unique_ptr<CPlayField> field_;
    std::unique_ptr<CPlaySpriteWnd> rod_;
    // The module steps and takes input: from the end of Setup until Hide or message 0xc9.
    bool active_ = false;
    bool closeAsked_ = false;
    // Why the settings will not do (UnusableSettings), or else the catch parts a cast reads
    // (UnusableCatchParts); empty when they will or are not needed.
    std::string settingsFault_;
    // The settings or the river's scene will not do: the player was told and the module is
    // leaving.
    bool riverRefused_ = false;
    int16_t phase_ = kNotSetUp;
    int16_t waterKind_ = -1;
    int16_t noCatchHere_ = 0;
    int32_t members_ = 1;
};
