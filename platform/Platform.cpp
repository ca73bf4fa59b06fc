/*
 * Picks the display backend from the environment and returns every process-wide platform service
 * to its start state. RequestedDisplay builds SDL's driver list and a wording of the display from
 * DISPLAY, WAYLAND_DISPLAY and SDL_VIDEODRIVER. ChooseBackend turns an empty list into the Null
 * backend.
 */
#include "platform/Platform.h"

#include <cstdlib>

#include "platform/Fatal.h"
#include "platform/drawing/Font.h"
#include "platform/files/Files.h"
#include "platform/programs/Programs.h"
#include "platform/programs/Settings.h"
#include "platform/sound/SoundDevice.h"
#include "platform/sound/SoundFiles.h"
#include "platform/system/Clock.h"
#include "platform/system/Locale.h"
#include "platform/system/SystemInfo.h"
#include "platform/system/WorkerThread.h"
#include "platform/windows/Dialogs.h"
#include "platform/windows/MessageBox.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"

namespace plat {
namespace {

Backend g_backend = Backend::Null;

// The variable's value; empty when it is not set.
std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

} // namespace

DisplayRequest RequestedDisplay()
{
    DisplayRequest request;
    // Entries join with "," in the drivers and " or " in the words, so both displays give
    // "x11,wayland".
    const auto add = [&request](const char* driver, const std::string& words) {
        if (!request.drivers.empty()) {
            request.drivers += ',';
            request.words += " or ";
        }
        request.drivers += driver;
        request.words += words;
    };
    if (const std::string x = Environment("DISPLAY"); !x.empty())
        add("x11", "the X display \"" + x + "\"");
    if (const std::string wayland = Environment("WAYLAND_DISPLAY"); !wayland.empty())
        add("wayland", "the Wayland display \"" + wayland + "\"");
    // A set SDL_VIDEODRIVER replaces the driver list but keeps any named display in the words, for
    // example "SDL_VIDEODRIVER's \"kmsdrm\" with the X display \":0\"".
    if (const std::string driver = Environment("SDL_VIDEODRIVER"); !driver.empty()) {
        request.words = "SDL_VIDEODRIVER's \"" + driver + "\"" +
                        (request.words.empty() ? std::string() : " with " + request.words);
        request.drivers = driver;
    }
    return request;
}

Backend ChooseBackend(bool forceHeadless)
{
    // Only emptiness counts, so SDL_VIDEODRIVER alone is enough to choose Sdl.
    if (forceHeadless || RequestedDisplay().drivers.empty())
        return Backend::Null;
    return Backend::Sdl;
}

Backend GetBackend() { return g_backend; }
void SetBackend(Backend backend) { g_backend = backend; }

void ResetPlatform()
{
    SetClock(nullptr);
    // An empty hook restores the default fatal report.
    SetFatalHook({});
    GetScriptedMessageBoxes().Clear();
    SetMessageBoxService(nullptr);
    GetMessageQueue().Clear();
    GetMessageQueue().SetEventSource({});
    ResetSystemInfo();
    ResetWindowSystem();
    ResetFiles();
    ResetLocale();
    ResetDialogs();
    ResetSettings();
    SetWorkerThreadsRefused(false);
    ResetFonts();
    ResetSoundFiles();
    ResetSoundDevice();
    ResetPrograms();
    SetWallTimeOverride(nullptr);
    // Null matches the backend's start value.
    g_backend = Backend::Null;
}

} // namespace plat
