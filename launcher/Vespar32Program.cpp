/*
 * Runs the vespar32 launcher. It parses the command line, can make a tour folder drive C:, reads
 * the script, sets up a script session aimed at the menu window, then builds the tour application
 * and runs it unless another launcher was found. The session's callbacks reach the application
 * only through GetApplication, so before it exists or after it is destroyed MenuWindow yields 0
 * and QueueCommand sends nothing. A headless run swaps in hooks that print links and recorded
 * program starts instead of acting on them.
 */
#include "launcher/Vespar32Program.h"

#include <filesystem>
#include <memory>

#include "engine/controls/ScriptTargets.h"
#include "engine/controls/TopWnd.h"
#include "engine/controls/text/EngineHooks.h"
#include "engine/framework/Appl.h"
#include "engine/framework/EngineProfile.h"
#include "engine/framework/Message.h"
#include "engine/framework/MsgBox.h"
#include "engine/framework/MsgMgr.h"
#include "launcher/HeadlessLines.h"
#include "launcher/TourApp.h"
#include "platform/files/Files.h"
#include "platform/headless/ScriptSession.h"
#include "platform/programs/Programs.h"
#include "platform/system/SystemInfo.h"
#include "platform/system/TextEscape.h"

namespace tour {
namespace {

constexpr const char* kUsage = "usage: vespar32 [--headless] [--script FILE] [--tour DIR] [FILE...]";
// The script's quit command.
constexpr int32_t kScriptQuit = 252;

// dynamic_cast gives null both when no application is registered and when it is not a CTourApp.
CTourApp* TourApp() { return dynamic_cast<CTourApp*>(GetApplication()); }

plat::WindowHandle MenuWindow()
{
    const CTourApp* app = TourApp();
    return app && app->GetMenuWindow() ? app->GetMenuWindow()->GetHwnd() : 0;
}

bool WriteMenuArea(const std::string& file) { return WriteWindowArea(MenuWindow(), file); }

// Message n to the application at the next pass; the script's quit asks the application to
// quit.
void QueueCommand(int32_t id)
{
    // Every id other than 252 is sent unchanged.
    if (CBaseAppl* appl = GetApplication())
        SendMessageRecord(*appl, id == kScriptQuit ? kMsgQuit : id, 0, 0, 0, nullptr);
}

// The tour folder becomes drive C:, the current folder and the program folder.
void UseTourFolder(const std::string& folder)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    // absolute then lexically_normal folds "." and ".." away; ec carries a failure from either
    // absolute or is_directory.
    const fs::path path = fs::absolute(folder, ec).lexically_normal();
    if (ec || !fs::is_directory(path, ec))
        throw Vespar32UsageError("no tour folder \"" + folder + "\"");
    // The drive map is set before the current folder, which is named through drive C:.
    plat::SetDrives({{'C', path, plat::DriveKind::Fixed}});
    plat::SetProgramFolder(path);
    plat::SetCurrentFolder("C:\\");
}

// A headless run starts nothing: it prints what each pick would have started.
TourHooks HeadlessHooks(std::ostream& out)
{
    // With spawns recorded, each program start is stored for printing rather than run.
    plat::RecordSpawns(true);
    TourHooks hooks;
    // out is captured by reference, so it must outlive the hooks; here it is RunVespar32's stream,
    // which outlives the application.
    hooks.openLink = [&out](const std::string& url) {
        if (!plat::IsOpenableUrl(url))
            return false;
        out << UrlLine(url) << '\n' << std::flush;
        return true;
    };
    // printed lives in the mutable lambda across calls, so each pick prints only the spawns it
    // added: after totals of 2 then 3, the second call prints only spawns[2].
    hooks.afterPick = [&out, printed = size_t{0}]() mutable {
        const std::vector<plat::SpawnRequest>& spawns = plat::GetRecordedSpawns();
        for (; printed < spawns.size(); ++printed)
            out << SpawnLine(spawns[printed]) << '\n';
        out.flush();
    };
    return hooks;
}

} // namespace

Vespar32Options ParseVespar32Options(const std::vector<std::string>& args)
{
    Vespar32Options options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--headless") {
            options.headless = true;
        } else if (a == "--script" || a == "--tour") {
            // A repeated option keeps its last value.
            if (i + 1 >= args.size())
                throw Vespar32UsageError(a + " needs a value");
            (a == "--script" ? options.script : options.tour) = args[++i];
        } else if (a.size() > 1 && a[0] == '-' && a != "-") {
            throw Vespar32UsageError("unknown option " + a);
        } else {
            options.files.push_back(a);
        }
    }
    return options;
}

int RunVespar32(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err)
{
    Vespar32Options options;
    std::vector<ScriptLine> script;
    try {
        // args[0] is the program path and is skipped; an empty args gives an empty option list.
        options =
            ParseVespar32Options(std::vector<std::string>(args.begin() + (args.empty() ? 0 : 1), args.end()));
        if (options.tour)
            UseTourFolder(*options.tour);
        if (options.script)
            script = ReadScriptFile(*options.script, in);
    } catch (const Vespar32UsageError& e) {
        // Usage errors add the usage line; script errors below print only their message.
        plat::WriteErrorLine(err, "vespar32", e.what());
        err << kUsage << '\n';
        return 1;
    } catch (const ScriptError& e) {
        plat::WriteErrorLine(err, "vespar32", e.what());
        return 1;
    }

    SetEngineProfile(LauncherProfile());
    ScriptSession session(
        "vespar32", options.headless, options.script, std::move(script),
        ScriptTarget{&MenuWindow, &QueueCommand, &FindShownObjectCentre, &WriteMenuArea, nullptr}, out, err);
    // The session cannot run, for example with neither a display nor a script.
    if (!session.CanRun())
        return 1;
    TourHooks hooks;
    if (session.IsHeadless())
        hooks = HeadlessHooks(out);

    // The application sees the program path, or "vespar32" when args is empty, followed by the
    // file arguments.
    std::vector<std::string> commandLine{args.empty() ? std::string("vespar32") : args[0]};
    commandLine.insert(commandLine.end(), options.files.begin(), options.files.end());
    SetCommandLine(commandLine);
    InstallEngineHooks();

    {
        // Inside this block the application is destroyed before the message box, and both are gone
        // before Finish reports.
        CMsgBox box;
        auto app = std::make_unique<CTourApp>(std::move(hooks));
        if (!app->FoundAnother())
            app->Run();
    }
    // The exit status comes from the session.
    return session.Finish(err);
}

} // namespace tour
