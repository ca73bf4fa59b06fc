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

} // namespace

Backend ChooseBackend(bool forceHeadless)
{
    if (forceHeadless)
        return Backend::Null;
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const bool hasDisplay = (display && *display) || (wayland && *wayland);
    return hasDisplay ? Backend::Sdl : Backend::Null;
}

Backend GetBackend() { return g_backend; }
void SetBackend(Backend backend) { g_backend = backend; }

void ResetPlatform()
{
    SetClock(nullptr);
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
    g_backend = Backend::Null;
}

} // namespace plat
