/*
 * Drives the program from parsed script lines each time the message queue's pump would wait. Pump
 * first spends any pending tick time, moving the ScriptClock no further than the wait's deadline.
 * Otherwise it runs lines until one gives the program work, a message is queued, or a line fails.
 * After each turn it holds the clock's next sleep, so the wait does not jump the time to its
 * deadline. Key modifiers stay down until the start of the next turn. A failure records only the
 * first error, skips the rest of the script and sends the quit command. Show answers message boxes
 * from the last answer line and prints each one.
 */
#include "platform/headless/ScriptRunner.h"

#include <algorithm>

#include "platform/windows/Desktop.h"
#include "platform/windows/Input.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowMessages.h"

namespace {

// One tick is 17 ms, so "tick 60" adds 1020 ms.
constexpr uint64_t kTickMs = 17;
constexpr int32_t kQuitCommand = 252;

} // namespace

// The hold is used up by a single sleep: only the sleep right after the runner's turn keeps the
// time, and later sleeps go to FakeClock as usual.
void ScriptClock::SleepUntil(uint64_t ms)
{
    if (hold_) {
        hold_ = false;
        return;
    }
    FakeClock::SleepUntil(ms);
}

ScriptRunner::ScriptRunner(std::vector<ScriptLine> lines, std::string fileName, ScriptClock& clock,
                           ScriptTarget target, std::ostream& out)
    : lines_(std::move(lines)), fileName_(std::move(fileName)), clock_(clock), target_(std::move(target)),
      out_(out)
{
}

void ScriptRunner::Pump(plat::MessageQueue& queue, uint64_t deadlineMs)
{
    for (;;) {
        // Time is spent in steps that stop at the deadline, and Pump returns after each step so
        // the program handles what the time brought. With 1020 ms pending, now at 1000 and the
        // deadline at 1050, it advances 50 and keeps 970 for later turns. A deadline already
        // reached moves nothing.
        if (pendingMs_ > 0) {
            const uint64_t now = clock_.NowMs();
            const uint64_t step = deadlineMs > now ? std::min(pendingMs_, deadlineMs - now) : 0;
            clock_.Advance(step);
            pendingMs_ -= step;
            clock_.HoldNextSleep();
            return;
        }
        // The modifiers of the last key line are released here, once that key's messages have been
        // handled in an earlier turn.
        ReleaseModifiers();
        if (next_ < lines_.size()) {
            // Lines that give the program nothing to do (answer, seed, window, screenshot) run one
            // after another in the same turn. A tick also returns false; the loop then goes back
            // to the top and spends its time.
            if (RunLine(lines_[next_++]) || !queue.Empty() || error_) {
                clock_.HoldNextSleep();
                return;
            }
            continue;
        }
        // The end of the script quits; after that the program runs out its time alone.
        if (!quitSent_) {
            quitSent_ = true;
            target_.command(kQuitCommand);
            clock_.HoldNextSleep();
        }
        return;
    }
}

// With no game window yet, or no callback for it, the script's coordinates are used as screen
// coordinates unchanged.
plat::Point ScriptRunner::ToScreen(int32_t x, int32_t y) const
{
    const plat::WindowHandle window = target_.gameWindow ? target_.gameWindow() : 0;
    return window ? plat::ClientToScreen(window, plat::Point{x, y}) : plat::Point{x, y};
}

// Modifiers go down in the order Shift, Ctrl, Alt, then the key goes down, its character is
// injected, and the key goes up. ReleaseModifiers lets the modifiers go in reverse order. A
// character-only key, with key code 0, injects just the character.
void ScriptRunner::PressKey(const ScriptKey& key)
{
    if (key.shift)
        plat::InjectKey(plat::key::Shift, true);
    if (key.ctrl)
        plat::InjectKey(plat::key::Control, true);
    if (key.alt)
        plat::InjectKey(plat::key::Alt, true);
    if (key.key)
        plat::InjectKey(key.key, true);
    // Ctrl and Alt combinations bring no character of their own.
    if (key.ch && !key.ctrl && !key.alt)
        plat::InjectChar(key.ch);
    if (key.key)
        plat::InjectKey(key.key, false);
    // The modifiers stay down until the key's messages have been handled (they are let go
    // before the next line), as a person's fingers would: a control that asks whether Ctrl or
    // Shift is down while it handles the key must see them down.
    heldModifiers_ = key;
}

void ScriptRunner::ReleaseModifiers()
{
    if (!heldModifiers_)
        return;
    const ScriptKey key = *heldModifiers_;
    heldModifiers_.reset();
    if (key.alt)
        plat::InjectKey(plat::key::Alt, false);
    if (key.ctrl)
        plat::InjectKey(plat::key::Control, false);
    if (key.shift)
        plat::InjectKey(plat::key::Shift, false);
}

bool ScriptRunner::RunLine(const ScriptLine& line)
{
    using Kind = ScriptLine::Kind;
    switch (line.kind) {
    // "tick 0" adds no time, so the loop goes straight on to the next line in the same turn.
    case Kind::Tick: pendingMs_ += static_cast<uint64_t>(line.x) * kTickMs; return false;
    case Kind::Move: plat::InjectMouseMove(ToScreen(line.x, line.y)); return true;
    case Kind::Down:
        plat::InjectMouseButton(plat::MouseButton::Left, true, ToScreen(line.x, line.y));
        return true;
    case Kind::Up:
        plat::InjectMouseButton(plat::MouseButton::Left, false, ToScreen(line.x, line.y));
        return true;
    case Kind::Click: plat::Click(ToScreen(line.x, line.y)); return true;
    case Kind::Press: {
        // When there is no findObject callback, or no object has the id, the line fails, which
        // ends the script. It still returns true so the pump hands over to the program at once.
        const std::optional<plat::Point> at = target_.findObject ? target_.findObject(line.x) : std::nullopt;
        if (!at) {
            Fail(line, "no object " + std::to_string(line.x));
            return true;
        }
        plat::Click(*at);
        return true;
    }
    case Kind::Key: PressKey(line.key); return true;
    case Kind::Type:
        for (const char c : line.text)
            plat::InjectChar(static_cast<uint8_t>(c));
        return true;
    case Kind::Command: target_.command(line.x); return true;
    // The answer lasts for every later box until another answer line replaces it.
    case Kind::Answer: answer_ = line.answer; return false;
    case Kind::Seed:
        if (!target_.seed)
            Fail(line, "this program draws no random numbers to seed");
        else
            target_.seed(static_cast<uint32_t>(line.x));
        return false;
    case Kind::Screenshot:
        // With a window size set, the picture is composed here; otherwise the target writes it. A
        // missing screenshot callback counts as a failed write.
        if (!(window_ ? WriteWindowPicture(*window_, line.text)
                      : target_.screenshot && target_.screenshot(line.text)))
            Fail(line, "cannot write the screenshot " + line.text);
        return false;
    case Kind::Window:
        // The parser makes y positive whenever x is, so x alone decides; "window 0 0" just clears
        // the size.
        window_.reset();
        if (line.x > 0)
            window_ = plat::PixelSize{line.x, line.y};
        return false;
    case Kind::Quit:
        quitSent_ = true;
        target_.command(kQuitCommand);
        return true;
    }
    return false;
}

bool ScriptRunner::WriteWindowPicture(plat::PixelSize window, const std::string& file)
{
    // A window shows its black border around the game area (index 0: the fixed black).
    constexpr uint8_t kBorderIndex = 0;
    plat::Surface area;
    // The presented area is composed into a surface, then fitted into a picture of the window's
    // size with border index 0 around it.
    plat::ComposeArea(area, plat::GetPresentedArea());
    return plat::WriteSurfacePng(plat::PresentPicture(area, window.width, window.height, kBorderIndex), file);
}

void ScriptRunner::Fail(const ScriptLine& line, const std::string& message)
{
    // Only the first error is kept. Moving next_ to the end skips the remaining lines and makes
    // Finished() true.
    if (!error_)
        error_ = fileName_ + ":" + std::to_string(line.line) + ": " + message;
    next_ = lines_.size();
    quitSent_ = true;
    target_.command(kQuitCommand);
}

plat::MbResult ScriptRunner::Show(const plat::MessageBoxRequest& request)
{
    // With no buttons the result is Ok. Otherwise a default index out of range falls back to the
    // first button, and the last answer overrides it only when the box has that button. With
    // buttons {Yes, No}, defaultButton 1 and a last answer of ok, the box gets No.
    const std::vector<plat::MbResult> buttons = plat::ButtonsOf(request.buttons);
    plat::MbResult result = plat::MbResult::Ok;
    if (!buttons.empty()) {
        const size_t def =
            request.defaultButton >= 0 && static_cast<size_t>(request.defaultButton) < buttons.size()
                ? static_cast<size_t>(request.defaultButton)
                : 0;
        result = buttons[def];
        if (answer_ && std::find(buttons.begin(), buttons.end(), *answer_) != buttons.end())
            result = *answer_;
    }
    // The output is flushed after each box, so its line is written before the program goes on.
    out_ << MessageBoxLine(request, result) << '\n';
    out_.flush();
    return result;
}
