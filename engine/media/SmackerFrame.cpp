/*
 * Plays a Smacker clip inside a frame of a window. Open runs when the frame gets an owner: it
 * finds the clip from a file spec or from a movie id and library mask, opens it, sizes the frame
 * and makes the library buffers. A transparent clip uses three buffers (window, captured
 * background, movie); any other clip uses one window buffer. Play starts a timer whose ticks
 * (Idle) decode a frame, draw it, and then advance, loop or pause and notify. Every clip is drawn
 * in one palette, shared by all frames and taken once from the global palette. CTSmackerFrame
 * reads a frame's template and builds it.
 */
#include "engine/media/SmackerFrame.h"

#include <cstdio>

#include "engine/controls/Wind.h"
#include "engine/framework/Message.h"
#include "engine/framework/MsgBox.h"
#include "engine/framework/MsgMgr.h"
#include "engine/framework/Options.h"
#include "engine/graphics/DrawEnv.h"
#include "engine/graphics/OffScEnv.h"
#include "engine/graphics/Palette.h"
#include "engine/graphics/WndEnv.h"
#include "engine/media/SmkResource.h"
#include "engine/media/SndMgr.h"
#include "engine/resources/RawParser.h"
#include "platform/drawing/DrawContext.h"
#include "platform/files/Files.h"
#include "platform/video/VideoClip.h"

namespace {

constexpr const char* kFileError = "Smacker File Error.";
// Passed to the library's open when the extra-buffer flag is off; kExtraBufferBytes is passed when
// it is on.
constexpr uint32_t kAutomaticExtraBuffer = 0xFFFFFFFF;
constexpr uint32_t kExtraBufferBytes = 512;
// ShowFrame takes this frame number to mean the movie's frame count.
constexpr int32_t kLastFrame = 999;

// Filled by the first InitFlags with 3 bytes for each of the global palette's 256 entries, and
// kept until ResetSharedPalette. PaletteStep copies it into each movie.
std::unique_ptr<std::array<uint8_t, 768>> sharedPalette;

void ShowError(const char* text, const char* caption)
{
    ShowMessageBox(text, caption, CMsgBox::kIconExclamation, CMsgBox::kButtonsOk, 1);
}

} // namespace

// With a file spec given, Open skips the resource lookup.
CSmackerFrame::CSmackerFrame(int32_t id, const CPoint& at, std::unique_ptr<CFileSpec> fileSpec,
                             uint32_t flags)
    : CFrame(kKind, id, at, true), fileSpec_(std::move(fileSpec))
{
    InitFlags(flags);
}

// Open looks the clip up by movie id and library mask. A track outside 0..7 leaves the default
// track.
CSmackerFrame::CSmackerFrame(int32_t id, const CPoint& at, int32_t movieId, uint32_t libMask, uint32_t flags,
                             CEventObj* notifyTarget, int16_t track)
    : CFrame(kKind, id, at, true), notifyTarget_(notifyTarget), movieId_(movieId), libMask_(libMask)
{
    InitFlags(flags);
    SetTrack(track);
}

void CSmackerFrame::InitFlags(uint32_t flags)
{
    // Only the first frame made fills the shared palette; later frames reuse it even if the global
    // palette changed.
    if (!sharedPalette) {
        sharedPalette = std::make_unique<std::array<uint8_t, 768>>();
        if (CPalette* palette = ::GetPalette())
            for (int i = 0; i < 256; ++i)
                palette->GetEntry(i, &(*sharedPalette)[i * 3], &(*sharedPalette)[i * 3 + 1],
                                  &(*sharedPalette)[i * 3 + 2]);
    }
    soundOn_ = GetOption("soundon");
    autoPlay_ = flags & kAutoPlay;
    transparent_ = flags & kTransparent;
    loop_ = flags & kLoop;
    extraBuffer_ = flags & kExtraBuffer;
    halfSize_ = flags & kHalfSize;
    doubleSize_ = flags & kDoubleSize;
    noSkip_ = flags & kNoSkip;
    SetTakesInput(true);
    SetVisible(false); // the hidden bit: draw straight into the window
    // ScreenShown ignores this frame's shown bit, so a no-skip clip still draws.
    if (noSkip_)
        SetShownBit(false);
}

CSmackerFrame::~CSmackerFrame()
{
    // Buffers go before the movie, and the file spec goes last.
    state_ = kStopped;
    displayBuf_.reset();
    backgroundBuf_.reset();
    movieBuf_.reset();
    movie_.reset();
    fileSpec_.reset();
}

const std::array<uint8_t, 768>* CSmackerFrame::GetSharedPalette() { return sharedPalette.get(); }
void CSmackerFrame::ResetSharedPalette() { sharedPalette.reset(); }

void CSmackerFrame::Open()
{
    // Track 0 opens all tracks; tracks 1..7 open that one track's bit.
    uint32_t openFlags = noSkip_ ? (kSmackOpenFlags | kSmackNoSkip) : kSmackOpenFlags;
    openFlags |= track_ == 0 ? plat::kClipAllTracks : plat::ClipTrackBit(track_);
    const uint32_t extra = extraBuffer_ ? kExtraBufferBytes : kAutomaticExtraBuffer;
    if (!notifyTarget_)
        notifyTarget_ = GetParent();
    if (!fileSpec_) {
        auto where = FindSmkResource(movieId_, libMask_);
        if (!where) {
            // fileSpec_ stays null, so a later Open tries the lookup again.
            state_ = kNoMovie;
            return;
        }
        fileSpec_ = std::move(where->spec);
        source_ = {where->hostPath, where->offset, where->size};
        sourceKnown_ = true;
    }
    // window_ is set before the open is tried, so once a window was found later calls stop here
    // whether or not the open worked.
    if (window_)
        return;
    CWind* wnd = GetOwnerWnd();
    window_ = wnd ? wnd->GetHwnd() : 0;
    CSmackerLib& lib = GetSmackerLib();
    // The sound manager's device as it is when a voice is made: sound turned off releases it.
    lib.SoundUseDevice(GetSoundDevice);
    const char* path = fileSpec_->GetPath() ? fileSpec_->GetPath() : "";
    if (!sourceKnown_) {
        const auto host = plat::ToHostPath(path);
        source_ = {host ? *host : std::filesystem::path(), 0, -1};
    }
    movie_ = lib.Open(source_, openFlags, extra);
    if (!movie_) {
        char text[600];
        std::snprintf(text, sizeof text, "Cannot find the requested smacker file <%s>\n", path);
        ShowError(text, kFileError);
        return;
    }
    // Opened silent; GotoFrame turns the sound on when the sound option is on.
    lib.SoundOnOff(*movie_, false);
    int32_t w = lib.Width(*movie_);
    int32_t h = lib.Height(*movie_);
    // Both flags cancel out: 320x240 becomes 160x120, then 320x240 again; an odd 321 ends as 320.
    if (halfSize_) {
        w /= 2;
        h /= 2;
    }
    if (doubleSize_) {
        w *= 2;
        h *= 2;
    }
    width_ = static_cast<int16_t>(w);
    height_ = static_cast<int16_t>(h);
    SetSize(width_, height_);
    if (transparent_)
        InitTransparent();
    else
        InitFast();
    state_ = kPaused;
    // HandleMessage answers this with Play(0).
    if (autoPlay_)
        SendMessageRecord(*this, kMsgPlay, 0, 0, 0, this);
    // The first DrawContent decodes a frame before it blits.
    firstPaintPending_ = true;
}

void CSmackerFrame::InitFast()
{
    CSmackerLib& lib = GetSmackerLib();
    // The movie's own size goes in, scaled to the frame's size.
    displayBuf_ =
        lib.BufferOpen(window_, kSmackBlitWindow, lib.Width(*movie_), lib.Height(*movie_), width_, height_);
    if (!displayBuf_) {
        ShowError("SmackerFrm::InitFast--Smacker buffer could not be created", kFileError);
        return;
    }
    if (!noSkip_)
        lib.ToBuffer(*movie_, displayBuf_.get());
}

void CSmackerFrame::InitTransparent()
{
    CSmackerLib& lib = GetSmackerLib();
    displayBuf_ = lib.BufferOpen(window_, kSmackBlitWindow, width_, height_, width_, height_);
    backgroundBuf_ = lib.BufferOpen(0, kSmackBlitMemory, width_, height_, width_, height_);
    movieBuf_ = lib.BufferOpen(0, kSmackBlitMemory, lib.Width(*movie_), lib.Height(*movie_), width_, height_);
    // If any buffer fails, all three are dropped, so DecodeTransparent draws nothing but still
    // drains the changed rectangles.
    if (!displayBuf_ || !backgroundBuf_ || !movieBuf_) {
        displayBuf_.reset();
        backgroundBuf_.reset();
        movieBuf_.reset();
        ShowError("SmackerFrm::InitTransparent--Smacker buffers could not be created.", kFileError);
        return;
    }
    if (!noSkip_) {
        lib.ToBuffer(*movie_, movieBuf_.get());
        // A key colour of -1 means unset; the movie's first pixel becomes the transparent colour.
        if (keyColor_ == -1)
            keyColor_ = lib.BufferFirstPixel(*movieBuf_);
    }
}

void CSmackerFrame::PaletteStep()
{
    CSmackerLib& lib = GetSmackerLib();
    // Runs only when the movie reports a new palette. The movie's palette is overwritten with the
    // shared one, and its colours are remapped to the buffer's, so each clip shows in the shared
    // palette.
    if (!lib.NewPalette(*movie_) || !displayBuf_ || !sharedPalette)
        return;
    std::copy(sharedPalette->begin(), sharedPalette->end(), lib.Palette(*movie_));
    lib.BufferNewPalette(*displayBuf_, sharedPalette->data());
    lib.ColorRemap(*movie_, lib.BufferPalette(*displayBuf_), 256);
}

plat::Rect CSmackerFrame::Shown(const plat::Rect& r) const
{
    CSmackerLib& lib = GetSmackerLib();
    const int32_t w = lib.Width(*movie_);
    const int32_t h = lib.Height(*movie_);
    // Maps movie pixels to frame pixels. With a 320-wide movie in a 160-wide frame, columns 3..5
    // become 1..3: left is 480/320, right is (800+319)/320.
    if (w <= 0 || h <= 0)
        return r;
    // Scaled outwards, so that a zoomed picture redraws every pixel the change touched.
    return {r.left * width_ / w, r.top * height_ / h, (r.right * width_ + w - 1) / w,
            (r.bottom * height_ + h - 1) / h};
}

bool CSmackerFrame::ScreenShown() const
{
    // The frame's own shown bit is left out: a no-skip clip clears it and still draws.
    const CFrame* parent = GetParent();
    return !parent || parent->IsShownWithParents();
}

plat::DrawContext* CSmackerFrame::DecodeDC(std::unique_ptr<plat::DrawContext>& windowDC)
{
    // Null while hidden. When not direct, it uses the off-screen context. Otherwise a new window
    // context is made, owned by windowDC, so it must outlive the blits.
    if (!ScreenShown())
        return nullptr;
    if (!IsDirect()) {
        CWind* wnd = GetOwnerWnd();
        if (COffScEnv* env = wnd ? wnd->GetOffScreenEnv() : nullptr; env && env->GetHDC())
            return env->GetHDC();
    }
    windowDC = CreateWindowDC(window_);
    return windowDC.get();
}

void CSmackerFrame::Decode()
{
    if (transparent_)
        DecodeTransparent();
    else
        DecodeFast();
}

void CSmackerFrame::DecodeFast()
{
    CSmackerLib& lib = GetSmackerLib();
    // The palette is set before the decode here, but after it in DecodeTransparent.
    PaletteStep();
    lib.DoFrame(*movie_);
    std::unique_ptr<plat::DrawContext> windowDC;
    plat::DrawContext* dc = DecodeDC(windowDC);
    plat::Rect r;
    // Each changed rectangle is blitted at the frame's drawn corner. The loop stops at the first
    // one with no context or a failed blit.
    while (lib.ToBufferRect(*movie_, r)) {
        if (!dc || !displayBuf_ ||
            lib.BufferBlit(*displayBuf_, *dc, GetDrawnRect().GetLeft(), GetDrawnRect().GetTop(), Shown(r)) !=
                0)
            break;
    }
}

void CSmackerFrame::DecodeTransparent()
{
    CSmackerLib& lib = GetSmackerLib();
    lib.DoFrame(*movie_);
    // Under a hidden screen the window shows something else: neither its picture is taken as
    // the clip's background nor the clip drawn over it.
    std::unique_ptr<plat::DrawContext> dc = ScreenShown() ? CreateWindowDC(window_) : nullptr;
    const int16_t left = GetDrawnRect().GetLeft();
    const int16_t top = GetDrawnRect().GetTop();
    // The background is taken from the screen once, on the first decode with a window context.
    // SetLoopRange can clear the flag to take it again.
    if (dc && !backgroundCaptured_ && backgroundBuf_) {
        lib.BufferFromScreen(*backgroundBuf_, window_, left, top);
        backgroundCaptured_ = true;
    }
    PaletteStep();
    plat::Rect r;
    while (lib.ToBufferRect(*movie_, r)) {
        if (!displayBuf_ || !backgroundBuf_ || !movieBuf_)
            continue;
        const plat::Rect s = Shown(r);
        // For each change, the background goes under, then the movie's pixels other than the key
        // colour go over it, and the result goes to the window.
        lib.BufferToBuffer(*displayBuf_, s.left, s.top, *backgroundBuf_, s.left, s.top, s.Width(),
                           s.Height());
        lib.BufferToBufferTrans(*displayBuf_, s.left, s.top, *movieBuf_, s.left, s.top, s.Width(), s.Height(),
                                keyColor_);
        if (dc)
            lib.BufferBlit(*displayBuf_, *dc, left, top, s);
    }
}

void CSmackerFrame::CopyOffScreenToWindow()
{
    CWind* wnd = GetOwnerWnd();
    COffScEnv* offScreen = wnd ? wnd->GetOffScreenEnv() : nullptr;
    if (!offScreen || !wnd->GetWndEnv() || !ScreenShown())
        return;
    const CRect drawn = GetDrawnRect();
    // Source and destination are the same rectangle.
    offScreen->BlitTo(wnd->GetWndEnv(), drawn, drawn, &drawn, nullptr);
}

bool CSmackerFrame::OnTimer()
{
    Idle();
    return false;
}

void CSmackerFrame::Idle()
{
    // Stopped and paused clips get ticks but do nothing.
    if (state_ != kPlaying || !IsEnabled() || !movie_)
        return;
    // While its screen is hidden (a suspended module's, with another module over it) the clip
    // stands still and silent: it neither reaches its end unseen nor loops the sound it has.
    if (Hold(!ScreenShown()))
        return;
    CSmackerLib& lib = GetSmackerLib();
    lib.SoundCheck();
    // True while the movie's next frame is not yet due.
    if (lib.Wait(*movie_))
        return;
    Decode();
    if (!IsDirect())
        CopyOffScreenToWindow();
    const int32_t current = lib.FrameNum(*movie_);
    // With endFrame_ 0 only the movie's last frame ends a pass. With endFrame_ 50, frame 50 ends
    // it and the clip loops to startFrame_ or pauses with result 4.
    if ((endFrame_ <= 0 || current < endFrame_) && current != lib.Frames(*movie_) - 1) {
        lib.NextFrame(*movie_);
    } else if (loop_) {
        lib.Goto(*movie_, startFrame_);
    } else {
        Pause();
        Notify(4);
    }
}

bool CSmackerFrame::Hold(bool hold)
{
    // The mute is changed only when the hold changes, so each tick does not re-apply the volume.
    if (hold != held_) {
        held_ = hold;
        SetMuted(hold || !soundOn_);
    }
    return hold;
}

void CSmackerFrame::Notify(int32_t result)
{
    if (!notifyTarget_)
        return;
    // Result 4 marks the end; click results are 0 or the state.
    CMessage message(kMsgVideoDone, result, 0);
    notifyTarget_->HandleMessage(message, this);
}

void CSmackerFrame::Play(int32_t frame)
{
    if (!movie_)
        return;
    // Only a paused clip jumps to the frame and draws it. Frame 0 becomes 1 in GotoFrame; a
    // stopped clip resumes where it stands.
    if (state_ == kPaused)
        GotoFrame(frame, true);
    state_ = kPlaying;
    StartTimer(1, nullptr);
    // Set directly, so Hold's next change is measured from the current visibility.
    held_ = !ScreenShown();
    SetMuted(held_ || !soundOn_);
}

void CSmackerFrame::Pause()
{
    if (state_ == kPaused)
        return;
    SetMuted(true);
    StopTimer();
    // The state is paused before ShowFrame, so its GotoFrame does not call Pause again.
    state_ = kPaused;
    if (clickMode_ == 4) {
        ShowFrame(movie_ ? GetSmackerLib().Frames(*movie_) : 1, false);
        Notify(4);
    }
}

// Leaves the timer running; Idle ignores ticks while stopped.
void CSmackerFrame::Stop() // NOLINT(bugprone-virtual-near-miss): see the declaration
{
    SetMuted(true);
    state_ = kStopped;
}

void CSmackerFrame::ShowFrame(int32_t n, bool pause)
{
    if (pause)
        Pause();
    if (n == kLastFrame && movie_)
        n = GetSmackerLib().Frames(*movie_);
    SetMuted(true);
    GotoFrame(n, true);
}

void CSmackerFrame::GotoFrame(int32_t n, bool draw)
{
    if (!movie_)
        return;
    CSmackerLib& lib = GetSmackerLib();
    // Sound is off while the movie is moved, then turned on again whenever the option is on.
    if (soundOn_ && state_ == kPlaying)
        lib.SoundOnOff(*movie_, false);
    if (state_ != kPaused)
        Pause();
    // Frames below 2, 0 included, go to frame 1.
    lib.Goto(*movie_, n < 2 ? 1 : n);
    if (draw) {
        lib.SetNewPalette(*movie_, true);
        Decode();
        if (!IsDirect())
            CopyOffScreenToWindow();
    }
    if (soundOn_)
        lib.SoundOnOff(*movie_, true);
}

void CSmackerFrame::SetClickMode(int32_t mode)
{
    clickMode_ = mode;
    // Mode 0 takes no input.
    SetTakesInput(mode != 0);
}

void CSmackerFrame::SetTrack(int16_t track)
{
    if (track >= 0 && track <= 7)
        track_ = track;
}

void CSmackerFrame::SetLoopRange(int32_t start, int32_t end, bool redraw, bool recapture)
{
    // A start of 1 or less is ignored. The end is kept only if it is at or past the start now in
    // force: start 1 and end 40 with startFrame_ 10 keeps 10 and sets 40.
    if (start > 1)
        startFrame_ = start;
    if (end >= startFrame_)
        endFrame_ = end;
    loop_ = true;
    if (redraw)
        UpdateWindow();
    if (transparent_ && recapture)
        backgroundCaptured_ = false;
    // The movie moves only while the frame has an owner.
    if (movie_ && GetOwner())
        GetSmackerLib().Goto(*movie_, startFrame_);
}

void CSmackerFrame::ApplyVolumePan()
{
    if (!movie_)
        return;
    CSmackerLib& lib = GetSmackerLib();
    lib.SoundOnOff(*movie_, true);
    // A negative (muted) volume is sent as 0; 50 becomes 16384 and full volume 32768. Pan 50
    // becomes 32768.
    const auto volume = volume_ < 0 ? 0 : static_cast<int32_t>(volume_ / 100.0 * 32768.0);
    const auto pan = pan_ == 0 ? 0 : static_cast<int32_t>(pan_ / 100.0 * 65536.0);
    lib.VolumePan(*movie_, plat::kClipAllTracks, volume, pan);
}

void CSmackerFrame::Setvolume(int16_t volume)
{
    // Negative volumes stand for a muted level.
    if (volume < -100 || volume > 100) {
        ShowError("Invalide volume.  volume must be -100 to 100 ", "CSmackerFrame::Setvolume.");
        return;
    }
    volume_ = volume;
    ApplyVolumePan();
}

void CSmackerFrame::SetPan(int16_t pan)
{
    if (pan < 0 || pan > 100) {
        ShowError("Invalide Pan.  Left channel must be 0-100% ", "CSmackerFrame::SetPan.");
        return;
    }
    pan_ = pan;
    ApplyVolumePan();
}

void CSmackerFrame::SetMuted(bool mute)
{
    // Muting stores the volume negated so the level survives: 80 becomes -80, and unmuting
    // restores 80; 0 stays 0. The volume is re-applied either way.
    if ((mute && volume_ > 0) || (!mute && volume_ < 0))
        Setvolume(static_cast<int16_t>(-volume_));
    else
        Setvolume(volume_);
}

void CSmackerFrame::SetOwner(CBaseObj* owner)
{
    if (owner == GetOwner())
        return;
    if (!owner) {
        // Losing the owner pauses with click mode 3 before detaching.
        SetClickMode(3);
        Pause();
        CFrame::SetOwner(nullptr);
        return;
    }
    CFrame::SetOwner(owner);
    RegisterLiveObject(this);
    // Open returns early if a window is already known.
    Open();
}

void CSmackerFrame::Enable(bool enable, bool flag, bool recurse)
{
    CFrame::Enable(enable, flag, recurse);
    if (!enable)
        SetVisible(true); // drawn through the off-screen environment
    else
        SetVisible(drawModeAtFirstPaint_);
}

void CSmackerFrame::DrawContent(CDrawEnv* env, const CRect&)
{
    if (!movie_ || !IsShown())
        return;
    CSmackerLib& lib = GetSmackerLib();
    // Sound is silenced during the paint when a playing clip has sound, then restored.
    const bool muted = state_ == kPlaying && soundOn_;
    if (muted)
        lib.SoundOnOff(*movie_, false);
    if (firstPaintPending_) {
        Decode();
        drawModeAtFirstPaint_ = !IsDirect();
        firstPaintPending_ = false;
    }
    std::unique_ptr<plat::DrawContext> windowDC;
    plat::DrawContext* dc = env ? env->GetHDC() : nullptr;
    // Direct frames draw through their own window context, not the environment's.
    if (IsDirect()) {
        windowDC = CreateWindowDC(window_);
        dc = windowDC.get();
    }
    const CRect& b = GetBounds();
    if (dc && displayBuf_)
        lib.BufferBlit(*displayBuf_, *dc, GetDrawnRect().GetLeft(), GetDrawnRect().GetTop(),
                       plat::Rect{0, 0, b.GetWidth(), b.GetHeight()});
    if (muted)
        lib.SoundOnOff(*movie_, true);
}

bool CSmackerFrame::HandleMessage(CMessage& message, CBaseObj* sender)
{
    (void)sender;
    if (message.GetId() == kMsgPlay) {
        Play(0);
        return true;
    }
    // Only mouse messages with parameter 2 equal to 1 count.
    if (message.GetId() != kMsgMouse || message.GetParam(2) != 1)
        return false;
    int32_t result = -1;
    switch (clickMode_) {
    // Mode 0 takes the click without notifying.
    case 0: return true;
    case 1: result = 0; break;
    case 2:
        // Mode 2 stops rather than pauses, so the next Play resumes without a jump.
        if (state_ == kPlaying)
            Stop();
        else
            Play(0);
        result = state_;
        break;
    case 3:
    case 4:
        if (state_ == kPlaying)
            Pause();
        else
            Play(0);
        result = state_;
        break;
    // Other modes leave the click to others.
    default: return false;
    }
    Notify(result);
    return true;
}

CTSmackerFrame::CTSmackerFrame(int32_t kind, CRawParser* parser) : CTFrame(kind, parser)
{
    movieId_ = parser->ReadLong("smkid");
    libMask_ = static_cast<uint32_t>(parser->ReadLong("smklibmsk"));
    movieFlags_ = static_cast<uint32_t>(parser->ReadLong("smkflags"));
}

CTObj* CTSmackerFrame::Read(int32_t kind, CRawParser* parser) { return new CTSmackerFrame(kind, parser); }

CBaseObj* CTSmackerFrame::Create(CTObj* tpl)
{
    auto* t = static_cast<CTSmackerFrame*>(tpl);
    const CRect& r = t->GetRect();
    // Placed at the template rectangle's corner, with no notify target (Open uses the parent) and
    // track 0 (all tracks).
    return new CSmackerFrame(t->GetId(), CPoint(r.GetLeft(), r.GetTop()), t->GetMovieId(), t->GetLibMask(),
                             t->GetMovieFlags(), nullptr, 0);
}
