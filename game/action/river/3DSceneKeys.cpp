// The river scene's keys: the arrows steer like the view's zones; the rest tune the picture
// (distances, scales, colours, detail) and the river's sound while keys are enabled.
#include "game/action/river/3DSceneKeys.h"

#include "game/action/river/3DScene.h"
#include "game/action/river/3DScenePainter.h"
#include "game/action/river/3DView.h"
#include "game/travel/SceneObj.h"

namespace {

// The arrow keys' codes. Each one asks the raft's motion for the steering zone that the matching
// arrow stands for, as a click in the view's zones would.
constexpr int32_t kKeyLeft = 0x1C;
constexpr int32_t kKeyRight = 0x1D;
constexpr int32_t kKeyUp = 0x1E;
constexpr int32_t kKeyDown = 0x1F;
// The sound levels of "V" followed by "1".."9".
constexpr int16_t kSoundLevels[9] = {0x80, 0x90, 0xA0, 0xAF, 0xBF, 0xCF, 0xDF, 0xEF, 0xFF};
// NudgePositive leaves a value at or below this unchanged in both directions. For example, 0.004 -
// 0.005 gives -0.001, and after that neither key moves it.
constexpr double kTiny = 1e-6;

// value + step while value is above the smallest sensible one.
double NudgePositive(double value, double step) { return value > kTiny ? value + step : value; }

// Near and far distances step through a range and wrap.
double StepUp(double value, double step, double top) { return value + step > top ? 0 : value + step; }
// Both wrap within 0..top. For near (step 10, top 100), 100 up gives 110 > 100, so 0. Going down,
// 10 and 0 both give 100, because value <= step.
double StepDown(double value, double step, double top) { return value <= step ? top : value - step; }

} // namespace

bool C3DSceneKeys::Handle(int32_t key)
{
    // This must be read before lastKey_ is overwritten. Every key is recorded, including ones
    // refused while disabled, so a "V" typed while disabled still makes the next digit set the
    // sound.
    const bool afterV = lastKey_ == 'V' || lastKey_ == 'v';
    lastKey_ = key;
    // "*" is taken whether the keys are enabled or not, so it can switch them back on.
    if (key == '*') {
        enabled_ = !enabled_;
        return true;
    }
    if (!enabled_)
        return false;
    // Digits are taken even without a preceding "V" or any course props. After "V", '5' picks
    // kSoundLevels[4].
    if (key >= '1' && key <= '9') {
        CSceneProp* props = scene_.GetCourseProps();
        if (afterV && props) {
            props->SetSoundLevel(kSoundLevels[key - '1']);
            props->ApplyLevel();
        }
        return true;
    }
    // The first handler that takes the key wins, so a key listed in two handlers acts only in the
    // earlier one.
    if (HandleSteeringKey(key) || HandleViewKey(key) || HandleColourKey(key) || HandleSwitchKey(key))
        return true;
    // These keys are claimed but do nothing, so the caller treats them as handled.
    switch (key) {
    case '0':
    case ',':
    case '.':
    case 'C':
    case 'E':
    case 'c':
    case 'e':
    case 'Q':
    case 'Z':
    case 'q':
    case 'z': return true;
    default: return false;
    }
}

bool C3DSceneKeys::HandleSteeringKey(int32_t key)
{
    const int16_t detail = painter_.GetDetailLevel();
    switch (key) {
    case kKeyLeft: scene_.GetMotion().RequestZone(C3DRaftMotion::kZoneTurnLeft); return true;
    case kKeyRight: scene_.GetMotion().RequestZone(C3DRaftMotion::kZoneTurnRight); return true;
    case kKeyUp: scene_.GetMotion().RequestZone(C3DRaftMotion::kZoneAhead); return true;
    case kKeyDown: scene_.GetMotion().RequestZone(C3DRaftMotion::kZoneBack); return true;
    case 'L':
        // 'L' raises the detail and wraps from kMaxDetail to 0. 'l' lowers it and wraps from 0 to
        // kMaxDetail.
        painter_.SetDetailLevel(static_cast<int16_t>(detail == C3DScenePainter::kMaxDetail ? 0 : detail + 1));
        return true;
    case 'l':
        painter_.SetDetailLevel(static_cast<int16_t>(detail == 0 ? C3DScenePainter::kMaxDetail : detail - 1));
        return true;
    default: return false;
    }
}

bool C3DSceneKeys::HandleViewKey(int32_t key)
{
    const double factor = painter_.GetSceneryFactor();
    // The scenery factor keys come before the view check, so they work without a view.
    if (key == '+' || key == '=') {
        painter_.SetSceneryFactor(factor + 0.005);
        return true;
    }
    if (key == '-' || key == '_') {
        // The factor is clamped at zero: 0.003 gives 0, never a negative factor.
        painter_.SetSceneryFactor(factor - 0.005 < 1e-9 ? 0 : factor - 0.005);
        return true;
    }
    if (key == '\\' || key == '|') {
        painter_.SetSceneryFactor(0.5);
        return true;
    }
    C3DView* view = scene_.GetView();
    // Without a view the remaining view keys are refused, and Handle goes on to try the colour
    // keys.
    if (!view)
        return false;
    C3DView& v = *view;
    switch (key) {
    case '!': v.SetVerticalScale(NudgePositive(v.GetVerticalScale(), 0.005)); return true;
    case '@': v.SetVerticalScale(NudgePositive(v.GetVerticalScale(), -0.005)); return true;
    case '#': v.SetModelFactor(NudgePositive(v.GetModelFactor(), 0.05)); return true;
    case '$': v.SetModelFactor(NudgePositive(v.GetModelFactor(), -0.05)); return true;
    case 'Y': v.SetNear(StepUp(v.GetNear(), 10, 100)); return true;
    case 'y': v.SetNear(StepDown(v.GetNear(), 10, 100)); return true;
    case 'X': v.SetFar(StepUp(v.GetFar(), 100, 1000)); return true;
    case 'x': v.SetFar(StepDown(v.GetFar(), 100, 1000)); return true;
    case 'J':
    case 'U':
    case 'j':
    // These fine steps on the far distance do not wrap: 'J' +10, 'U' -10, 'j' +1, 'u' -1.
    case 'u': v.SetFar(v.GetFar() + (key == 'J' ? 10 : key == 'U' ? -10 : key == 'j' ? 1 : -1)); return true;
    case 'I':
    case 'K':
    case 'i':
    case 'k':
        // 'I' -20, 'K' +20, 'i' -5, 'k' +5 on the view's focal length.
        v.AddFocal(static_cast<int16_t>(key == 'I' ? -20 : key == 'K' ? 20 : key == 'i' ? -5 : 5));
        return true;
    default: return false;
    }
}

bool C3DSceneKeys::HandleColourKey(int32_t key)
{
    // Colours are 8-bit and wrap: ground 0 with '[' becomes 255.
    const uint8_t sky = painter_.GetSkyColour();
    const uint8_t ground = painter_.GetGroundColour();
    switch (key) {
    case '[': painter_.SetGroundColour(static_cast<uint8_t>(ground - 1)); return true;
    case ']': painter_.SetGroundColour(static_cast<uint8_t>(ground + 1)); return true;
    case '{': painter_.SetSkyColour(static_cast<uint8_t>(sky - 1)); return true;
    case '}': painter_.SetSkyColour(static_cast<uint8_t>(sky + 1)); return true;
    // Puts the ground colour back to the one the river's settings give.
    case '\'': painter_.SetGroundColour(painter_.GetCourseGroundColour()); return true;
    default: return false;
    }
}

bool C3DSceneKeys::HandleSwitchKey(int32_t key)
{
    CSceneProp* props = scene_.GetCourseProps();
    switch (key) {
    case 'W':
    case 'w': painter_.SetWireframe(!painter_.IsWireframe()); return true;
    case 'M':
    case 'm':
        if (props)
            props->ToggleSound();
        return true;
    case 'R':
    case 'r': scene_.ReloadSettings(); return true;
    case 's':
        if (props) {
            // When moving is switched off, the raft's speeds are zeroed at once, so it stops
            // instead of coasting.
            props->SetMovingAllowed(props->GetMovingAllowed() ? 0 : 1);
            if (!props->GetMovingAllowed())
                scene_.GetMotion().SetSpeeds(0, 0);
        }
        return true;
    case 'b': scene_.GetMotion().ToggleWideForward(); return true;
    case 'g': painter_.SetOverlay(!painter_.IsOverlayOn()); return true;
    case 'f':
        if (C3DView* view = scene_.GetView())
            view->SetHeading(props ? props->GetDownstreamHeading() : 0);
        return true;
    default: return false;
    }
}
