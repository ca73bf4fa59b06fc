#pragma once
// CRaftingModule: module type 8, the raft floated down a river. The module shows the river
// scene (C3DScene) in the top 640 x 400 of the game window, steps it every 6 ticks, shows the
// scene's hit texts on the control bar for 300 ticks, and when the run ends (the end cells,
// the raft worn out, or the player leaving) hands the travel module the crossing's result: a
// code (9 landed, 11 left after more than 400 units, 12 wrecked, 14 left early) and the damage
// as a percentage of the river's damage limit. Settings record 7000: 0 the code words, 1-3 the
// scene's map, height and settings id records, 4 the background picture, 9 the hit texts,
// 10 the scene's overlay sprite, 11 the course record (landmark numbers, one per river),
// 12 the scene's collision value. Key 13 toggles the menu bar, key 40 asks for a code word.
// Settings whose entry the run needs will not do, a river whose scene cannot be set up, and
// courses that give the landmark no river are reported at the first step, and the party stays
// on the near bank.
#include <cstdint>
#include <memory>
#include <string>

#include "game/action/river/RiverModule.h"
#include "game/base/MenuBarToggle.h"

class CRecReader;

class CRaftingModule : public CRiverModule {
public:
    static constexpr int32_t kSettingsRecord = 7000;
    static constexpr uint32_t kPeriod = 6;
    static constexpr uint32_t kMessageTicks = 300;
    // Crossing results.
    static constexpr int32_t kLanded = 9;
    static constexpr int32_t kLeftLate = 11;
    static constexpr int32_t kWrecked = 12;
    static constexpr int32_t kLeftEarly = 14;
    // Leaving after more than this distance counts the damage; before, the raft is lost.
    static constexpr double kLeaveDistance = 400;
    static constexpr int32_t kKeyMenuBar = 13;
    static constexpr int32_t kKeyCode = 40;

    // The settings record's entries.
    struct Settings {
        int32_t codeWords = -1;
        int32_t mapIds = -1;
        int32_t heightIds = -1;
        int32_t sceneryIds = -1;
        int32_t background = -1;
        int32_t texts = -1;
        int32_t overlay = -1;
        int32_t courses = -1;
        int32_t collisionValue = -1;
    };
    // Reads the settings record's entries: each reads -1 when it is missing or not a number.
    // The pieces the module runs without (0, 4, 10, 12) are then left out: no code word
    // matches, no background, no overlay sprite.
    static Settings ReadSettings(const CRecReader& record);
    // Why the settings record will not do for a run, as "the rafting settings STR 7000 name the
    // hit texts STR 0 (entry 9), which is missing"; empty when it will: the record is there and
    // each list the run needs (1-3, 9, 11) is a number naming a list the data holds
    // (RiverModuleSettings.h).
    static std::string UnusableSettings();

    // Checks and reads the settings (see ReadSettings) and reads the hit texts, without a fatal
    // report: settings that will not do are told at the first step. The run's course and
    // result are the trip's of `travel` (null: no trip: no course, nothing handed over).
    CRaftingModule(const CRect& rect, CTravel* travel);
    ~CRaftingModule() override;

    void Start() override;
    bool Query(int32_t) override;
    void SetOwner(CBaseObj* owner) override;
    // The module's tick: the scene's step and what its status asks.
    void Step() override;
    // The changed area goes to the screen.
    void Update(CDrawEnv* env, bool step) override;

    // The damage as a percentage of the limit, 0..100; 0 without a limit.
    static int16_t DamagePercent(double damage, double limit);
    // The index of the landmark number in the course record; its entry count when it is not
    // listed; -1 for landmark -1. Counted in 32 bits, so a record of any length is searched to
    // its end: a landmark listed beyond entry 32767 gets its own index, as any other.
    static int32_t CourseIndex(int16_t landmark, const CRecReader& courses);

    CRiverEventObj* GetFlags() const { return flags_.get(); }
    bool IsActive() const override { return run_ == Run::kRunning || run_ == Run::kCloseDeferred; }
    // The scene is stepped.
    bool IsRunning() const { return scene_ && IsActive(); }
    // The result is handed over, or the module was left without one: nothing more is reported.
    bool IsFinished() const { return run_ == Run::kFinished; }
    bool IsMessageShown() const { return messageShown_; }
    bool GetMenuBarFlag() const { return menuBar_.IsOn(); }
    CStopwatch* GetClock() const { return clock_.get(); }

protected:
    // One step of the scene; its status (tests script the run).
    virtual int16_t StepScene();
    // Hands the percentage and code to the travel module when it has a node and a trip.
    virtual void HandOver(int16_t percent, int32_t code);
    // The travel module's current node's landmark number, -1 without one (or a node id of 1
    // or below).
    virtual int16_t CurrentLandmark() const;

    // CRiverModule
    void SuspendContent() override;
    void ResumeContent() override;
    void OnLeaveAsked() override { Close(); }
    void OnPassed() override;
    void OnKey(CMessage& key) override;

private:
    // Where the run is: what the next step does.
    enum class Run : uint8_t {
        kNotStarted,    // made; Start has not run
        kRunning,       // the scene steps on every tick
        kAskingCode,    // key 40's code-word window is up: the steps wait
        kHeld,          // message 0xc9 stopped the steps; only 250 (leave) is taken
        kCloseDeferred, // the player left during a step: the next step closes
        kFinished,      // the result is handed over (or there is none): the module closes
    };

    void MakeImage();
    void Make3D();
    // Stops the steps and asks the game window to leave the module; nothing more is reported.
    void Close();
    void ActOn(int16_t status);
    // Codes 9 and 12: reported once.
    void Finish(int32_t code);
    void ShowHit();
    // Settings that will not do, or status 1 (the river could not be set up or drawn): the
    // player is told `why` and the module closes without a result; the party stays on the near
    // bank, where it was before it chose to raft.
    void RefuseRiver(const std::string& why);
    void StayOnNearBank();
    // A key the scene did not take: 13 toggles the menu bar, 40 asks for a code word.
    void OnOwnKey(int32_t key);
    double DamageLimit() const;

    // Why the settings will not do (UnusableSettings); empty when they will.
    std::string settingsFault_;
    // Why the river of the landmark cannot be found, told in place of the scene's failure: the
    // courses do not list the landmark and the map pictures' list names no map past them;
    // empty otherwise.
    std::string courseFault_;
    Settings settings_;
    std::unique_ptr<CRecReader> texts_;
    Run run_ = Run::kNotStarted;
    // A step is running, apart from the run's stage: a leave asked from a window the step shows
    // (Query) waits for the next step.
    bool inTick_ = false;
    CMenuBarToggle menuBar_;
};
