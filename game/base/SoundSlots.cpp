/*
 * Keeps every sound the game plays in a fixed array of slots, each with its sound, its looping
 * flag, its requested level and a generation counter. The play functions purge finished sounds,
 * find a free slot, make the sound through the factory, start it and store it with Keep. Keep
 * returns a handle of slot index and the new generation. Keep and Empty both bump the generation,
 * so a handle stops resolving in SlotOf as soon as its sound is dropped or replaced. The stop and
 * fade functions act either on one handle or on every sound that matches an id.
 */
#include "game/base/SoundSlots.h"

#include <array>

#include "engine/framework/Options.h"
#include "engine/media/SampleSnd.h"
#include "engine/media/SndMgr.h"
#include "engine/media/SndObj.h"
#include "engine/media/StreamSound.h"
#include "engine/resources/LibMgr.h"
#include "platform/system/Clock.h"

namespace {

constexpr uint16_t kMusicFadeOut = 180;
constexpr int32_t kCrossFadeDelay = 480;
constexpr uint16_t kLevelFade = 20;

// level is the level asked for when the sound was kept; RestoreLevels fades back to it after
// FadeAllTo.
struct Slot {
    std::unique_ptr<CSndObj> sound;
    bool looping = false;
    uint8_t level = 0;
    uint32_t generation = 0;
};

std::array<Slot, kSoundSlotCount>& Slots()
{
    // Made on first use, so the slots exist even for callers running during other files' static
    // initialisation.
    static std::array<Slot, kSoundSlotCount> slots;
    return slots;
}

SoundFactory& Factory()
{
    static SoundFactory factory;
    return factory;
}

// Flag 0x01 asks for the engine's CStreamSound (decoded into memory); without it the sound is
// a CSampleSnd, streamed from the library through its ring by a worker.
std::unique_ptr<CSndObj> GameSound(int32_t id, bool streamed)
{
    if (streamed)
        return std::make_unique<CStreamSound>(id, CLibMgr::kAllLibraries);
    return std::make_unique<CSampleSnd>(id, CLibMgr::kAllLibraries);
}

std::unique_ptr<CSndObj> MakeSound(int32_t id, uint32_t flags)
{
    const bool streamed = (flags & kSoundStreamed) != 0;
    // An empty factory, the default or one reset by SetSoundFactory, falls back to GameSound.
    std::unique_ptr<CSndObj> sound = Factory() ? Factory()(id, streamed) : GameSound(id, streamed);
    // A sound that is failed from the start is dropped, so the caller gets no handle and takes no
    // slot.
    if (sound && sound->GetState() == kSoundFailed)
        return nullptr;
    return sound;
}

// A paused sound counts as paused whatever its own state says, so a purge keeps it.
int16_t StateOf(CSndObj& sound) { return sound.IsPaused() ? kSoundPaused : sound.GetState(); }
bool Active(CSndObj& sound)
{
    const int16_t state = StateOf(sound);
    return state == kSoundPlaying || state == kSoundPaused;
}

void Empty(Slot& slot)
{
    slot.sound.reset();
    slot.looping = false;
    slot.level = 0;
    // Bumping the generation makes every handle to the dropped sound stale, even after a new sound
    // lands in this slot.
    ++slot.generation;
}

SoundHandle Keep(int32_t index, std::unique_ptr<CSndObj> sound, bool looping, uint8_t level)
{
    Slot& slot = Slots()[static_cast<size_t>(index)];
    slot.sound = std::move(sound);
    slot.looping = looping;
    slot.level = level;
    ++slot.generation;
    return SoundHandle{static_cast<int16_t>(index), slot.generation};
}

int32_t FreeSlot(int32_t first)
{
    // Effects search from 0 and may take any free slot. Music searches from 1, so it never takes
    // slot 0.
    for (int32_t i = first; i < kSoundSlotCount; ++i)
        if (!Slots()[static_cast<size_t>(i)].sound)
            return i;
    return -1;
}

Slot* SlotOf(const SoundHandle& handle)
{
    if (handle.slot < 0 || handle.slot >= kSoundSlotCount)
        return nullptr;
    Slot& slot = Slots()[static_cast<size_t>(handle.slot)];
    // An empty slot or a changed generation gives null. E.g. handle {2, 5} stops matching once
    // slot 2 is emptied (generation 6), and still fails after a new sound is kept there
    // (generation 7).
    return slot.sound && slot.generation == handle.generation ? &slot : nullptr;
}

int32_t Magnitude(int32_t id) { return id < 0 ? -id : id; }

// Stops and drops every sound that is not looping and fades the looping ones out; true when
// one was faded.
bool ClearForMusic()
{
    bool faded = false;
    for (int32_t i = 0; i < kSoundSlotCount; ++i) {
        Slot& slot = Slots()[static_cast<size_t>(i)];
        if (!slot.sound)
            continue;
        // Non-looping sounds are stopped and dropped at once, which can free slots for the music
        // about to be placed.
        if (!slot.looping) {
            slot.sound->Stop();
            Empty(slot);
        } else {
            const SoundHandle handle{static_cast<int16_t>(i), slot.generation};
            // Fading through the handle also clears the slot's looping flag, so a later clear
            // stops this sound instead of fading it again.
            FadeOutSounds(&handle, 0, kMusicFadeOut);
            faded = true;
        }
    }
    return faded;
}

} // namespace

void SetSoundFactory(SoundFactory factory) { Factory() = std::move(factory); }

CSndObj* GetSlotSound(SoundHandle handle)
{
    Slot* slot = SlotOf(handle);
    return slot ? slot->sound.get() : nullptr;
}

CSndObj* PeekSlot(int32_t slot)
{
    return slot >= 0 && slot < kSoundSlotCount ? Slots()[static_cast<size_t>(slot)].sound.get() : nullptr;
}

void PurgeSounds()
{
    for (Slot& slot : Slots())
        if (slot.sound && !Active(*slot.sound))
            Empty(slot);
}

SoundHandle PlaySoundEffect(int32_t id, uint32_t flags, uint8_t level, std::unique_ptr<CSndObj>* handedOver)
{
    // With sound off nothing is made and an empty handle (slot -1) comes back.
    if (!GetOption("soundon"))
        return {};
    const bool looping = (flags & kSoundLoop) != 0;
    PurgeSounds();
    // The free slot is looked up before the sound is made. With every slot busy even a hand-over
    // fails, though it would not keep the sound.
    const int32_t index = FreeSlot(0);
    if (index < 0)
        return {};
    std::unique_ptr<CSndObj> sound = MakeSound(id, flags);
    if (!sound)
        return {};
    sound->SetLevel(level);
    // A handed-over sound has its level set but is neither played nor kept; with a null handedOver
    // it is destroyed on return.
    if (flags & kSoundHandOver) {
        if (handedOver)
            *handedOver = std::move(sound);
        return {};
    }
    sound->Play(looping);
    return Keep(index, std::move(sound), looping, level);
}

SoundHandle PlayMusic(int32_t id, uint32_t flags, uint8_t level, uint16_t fadeTime, bool crossFade,
                      std::unique_ptr<CSndObj>* handedOver)
{
    if (!GetOption("soundon"))
        return {};
    PurgeSounds();
    const bool looping = (flags & kSoundLoop) != 0;
    // The delay applies only when a looping sound was actually faded. Non-looping sounds alone
    // give delay 0 and an immediate start.
    const int32_t delay = crossFade && ClearForMusic() ? kCrossFadeDelay : 0;
    const int32_t index = FreeSlot(1);
    if (index < 0)
        return {};
    std::unique_ptr<CSndObj> sound = MakeSound(id, flags);
    if (!sound)
        return {};
    // Starts silent so that FadeTo raises it to the requested level over fadeTime.
    sound->SetLevel(0);
    if (flags & kSoundHandOver) {
        sound->FadeTo(0, fadeTime, level);
        if (handedOver)
            *handedOver = std::move(sound);
        return {};
    }
    if (delay == 0)
        sound->Play(looping);
    else
        sound->SetLoopFlag(looping); // played when the delayed fade begins
    sound->FadeTo(delay, fadeTime, level);
    // The slot records the requested level, not 0, so RestoreLevels returns to it.
    return Keep(index, std::move(sound), looping, level);
}

SoundHandle PlayMusicIfOn(int32_t id, uint32_t flags, uint8_t level, uint16_t fadeTime, bool crossFade,
                          std::unique_ptr<CSndObj>* handedOver)
{
    if (!GetOption("musicon"))
        return {};
    // Fade time 0 takes the effect path: a search from slot 0, the full level at once, no
    // cross-fade.
    if (fadeTime == 0)
        return PlaySoundEffect(id, flags, level, handedOver);
    return PlayMusic(id, flags, level, fadeTime, crossFade, handedOver);
}

void StopSounds(const SoundHandle* handle, int32_t id)
{
    PurgeSounds();
    // With a handle only that sound is stopped and id is ignored; a stale handle does nothing.
    if (handle) {
        if (Slot* slot = SlotOf(*handle))
            slot->sound->Stop();
        return;
    }
    // A negative id matches its magnitude, e.g. -42 and 42 act on the same sounds.
    id = Magnitude(id);
    for (Slot& slot : Slots())
        if (slot.sound && Active(*slot.sound) && (id == 0 || slot.sound->GetId() == id))
            slot.sound->Stop();
}

void FadeOutSounds(const SoundHandle* handle, int32_t id, uint16_t time)
{
    PurgeSounds();
    if (handle) {
        if (Slot* slot = SlotOf(*handle)) {
            slot->sound->FadeOut(time);
            slot->looping = false;
        }
        return;
    }
    id = Magnitude(id);
    for (Slot& slot : Slots()) {
        if (!slot.sound || (id != 0 && slot.sound->GetId() != id))
            continue;
        const int16_t state = StateOf(*slot.sound);
        // With id 0, only playing looping sounds fade and every other sound is stopped. With a
        // given id, its playing sounds fade, paused ones stop and the rest are left.
        const bool fade = id == 0 ? (slot.looping && state == kSoundPlaying) : state == kSoundPlaying;
        if (fade) {
            slot.sound->FadeOut(time);
            // Clearing looping makes the fading sound count as a one-shot, so ClearForMusic stops
            // it instead of fading it again.
            slot.looping = false;
        } else if (id == 0 || state == kSoundPaused) {
            slot.sound->Stop();
        }
    }
}

void FadeOutMusic()
{
    if (!GetOption("soundon") || !GetOption("musicon"))
        return;
    PurgeSounds();
    ClearForMusic();
}

bool IsSoundInSlot(SoundHandle handle)
{
    PurgeSounds();
    // The purge comes first, so a sound that has just ended no longer counts as in its slot.
    return SlotOf(handle) != nullptr;
}

void StopAllSoundsAndDevice()
{
    StopSounds(nullptr, 0);
    CSndMgr::ReleaseDevice();
}

void StopAndEmptySlots(uint64_t maxMs)
{
    StopSounds(nullptr, 0);
    plat::Clock& clock = plat::GetClock();
    const uint64_t end = clock.NowMs() + maxMs;
    auto anyLeft = [] {
        for (Slot& slot : Slots())
            if (slot.sound)
                return true;
        return false;
    };
    // A sound that never reports its end is not waited for forever.
    while (true) {
        PurgeSounds();
        if (!anyLeft() || clock.NowMs() >= end)
            break;
        // Polls about every 17 ms until the slots are empty or the deadline passes.
        clock.SleepUntil(clock.NowMs() + 17);
    }
    // Whatever still holds a slot at the deadline is deleted, whatever its state.
    DeleteAllSounds();
}

void DeleteAllSounds()
{
    for (Slot& slot : Slots())
        if (slot.sound)
            Empty(slot);
}

void FadeAllTo(uint8_t level)
{
    if (!GetOption("soundon"))
        return;
    for (Slot& slot : Slots())
        if (slot.sound)
            slot.sound->FadeTo(0, kLevelFade, level);
}

void RestoreLevels()
{
    for (Slot& slot : Slots())
        if (slot.sound)
            slot.sound->FadeTo(0, kLevelFade, slot.level);
}

void PauseAllSounds()
{
    for (Slot& slot : Slots())
        if (slot.sound)
            slot.sound->Pause();
}

void ResumeAllSounds()
{
    // Pausing works with sound off, but resuming does not, so paused sounds then stay paused.
    if (!GetOption("soundon"))
        return;
    for (Slot& slot : Slots())
        if (slot.sound)
            slot.sound->Resume();
}
