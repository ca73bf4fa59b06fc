#pragma once
// CPlaySpriteWnd: the fishing rod of the river catch module, a sequence element the module
// steps. Holding the button winds the rod up (animation 1), then every step held lengthens the
// cast by 36 from 108 to 252; held five steps past that the cast fails (distance -36). Letting
// go casts (animation 3, the rod's sound), and four steps later the line has landed (state 8)
// for the module to look at. After a turn without a catch the rod reels in (state 1).
#include <cstdint>

#include "engine/controls/anim/SeqWnd.h"

class CPlaySpriteWnd : public CSeqWnd {
public:
    enum State : int16_t {
        kReady = 0,
        kReelIn = 1,
        kWindUp = 3,
        kWinding = 4,
        kCasting = 6,
        kSettling = 7,
        kLanded = 8,
    };
    static constexpr int16_t kFirstDistance = 36;
    static constexpr int16_t kWoundDistance = 108;
    static constexpr int16_t kDistanceStep = 36;
    static constexpr int16_t kMaxWinding = 5;
    static constexpr int16_t kFailedDistance = -36;

    // The sprites are owned; the sequence and cel table are those of sequenceId.
    CPlaySpriteWnd(int32_t id, const CPoint& point, CFrame* owner, CImgSet* images, int32_t sequenceId,
                   int32_t soundId);

    // One step of the rod (only while shown) with the button held or not.
    void Step(bool held);
    // The engine's tick: the module steps the rod.
    void Step() override {}
    // Sets the state, moves home and shows the rod.
    void Reset(int16_t state);
    void SetArea(const CRect& area) { area_ = area; }
    void SetHome(int16_t x, int16_t y, int16_t z);
    int16_t GetState() const { return state_; }
    int16_t GetDistance() const { return distance_; }

private:
    // Plays the current animation's next frame when it has one left; false when it is done.
    bool Advance();
    void Select(int16_t animation);
    void PlayRodSound(uint32_t flags, uint8_t level);

    int16_t state_ = kReady;
    CRect area_;
    int16_t winding_ = 0;
    int16_t distance_ = 0;
    int16_t countdown_ = 0;
    int16_t homeX_ = 0;
    int16_t homeY_ = 0;
    int16_t homeZ_ = 0;
    int32_t soundId_;
};
