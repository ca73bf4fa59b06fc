/*
 * Parses the command line, builds a script session around the game's top window, runs the game
 * application until it ends and returns the session's status. ParseQm3Options turns the arguments
 * into Qm3Options. RunQm3 reads any script before the session exists, so a bad command line or
 * script ends with status 1 before the game starts. The session reaches the game only through the
 * ScriptTarget hooks. GameWindow and QueueCommand look up the globals at each call and put up with
 * a missing window or application. The event log is set only while the application runs.
 */
#include "game/program/Qm3Program.h"

#include <charconv>
#include <memory>

#include "engine/controls/ScriptTargets.h"
#include "engine/controls/TopWnd.h"
#include "engine/controls/text/EngineHooks.h"
#include "engine/framework/Appl.h"
#include "engine/framework/MsgBox.h"
#include "engine/framework/MsgMgr.h"
#include "engine/framework/Util.h"
#include "game/base/GameGlobals.h"
#include "game/shell/QM3Appl.h"
#include "game/travel/EventResolve.h"
#include "platform/headless/ScriptSession.h"
#include "platform/system/TextEscape.h"

namespace {

constexpr const char* kUsage = "usage: qm3 [--headless] [--script FILE] [--seed N] [SAVED-GAME...]";

// Gives 0 while there is no top window, for example before the game window opens or after command
// 201 has closed it.
plat::WindowHandle GameWindow() { return Game().topWnd ? Game().topWnd->GetHwnd() : 0; }

bool WriteGameArea(const std::string& file) { return WriteWindowArea(GameWindow(), file); }

void QueueCommand(int32_t id)
{
    // The command goes out with all words zero; it is dropped when no application exists yet.
    if (CBaseAppl* appl = GetApplication())
        SendMessageRecord(*appl, id, 0, 0, 0, nullptr);
}

} // namespace

Qm3Options ParseQm3Options(const std::vector<std::string>& args)
{
    Qm3Options options;
    // "--script" and "--seed" consume the following argument; "-" alone and anything not starting
    // with '-' is taken as a saved game.
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--headless") {
            options.headless = true;
        } else if (a == "--script" || a == "--seed") {
            if (i + 1 >= args.size())
                throw UsageError(a + " needs a value");
            const std::string& value = args[++i];
            if (a == "--script") {
                options.script = value;
                continue;
            }
            uint32_t seed = 0;
            const auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), seed);
            // The whole value must be digits that fit in 32 bits: "12x" stops at 'x' so ptr falls
            // short, and "99999999999" gives result_out_of_range.
            if (value.empty() || ec != std::errc() || ptr != value.data() + value.size())
                throw UsageError("bad seed \"" + value + "\"");
            options.seed = seed;
        } else if (a.size() > 1 && a[0] == '-' && a != "-") {
            throw UsageError("unknown option " + a);
        } else {
            options.savedGames.push_back(a);
        }
    }
    return options;
}

int RunQm3(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err)
{
    Qm3Options options;
    std::vector<ScriptLine> script;
    try {
        // args[0] is the program's path and is skipped; an empty args gives an empty option list.
        options =
            ParseQm3Options(std::vector<std::string>(args.begin() + (args.empty() ? 0 : 1), args.end()));
        if (options.script)
            script = ReadScriptFile(*options.script, in);
    } catch (const UsageError& e) {
        plat::WriteErrorLine(err, "qm3", e.what());
        err << kUsage << '\n';
        return 1;
    } catch (const ScriptError& e) {
        plat::WriteErrorLine(err, "qm3", e.what());
        return 1;
    }

    ScriptSession session("qm3", options.headless, options.script, std::move(script),
                          ScriptTarget{&GameWindow, &QueueCommand, &FindShownObjectCentre, &WriteGameArea,
                                       &CUtil::SetRandomSeed},
                          out, err);
    // A session that cannot run ends the program with 1 before any game state is touched.
    if (!session.CanRun())
        return 1;
    // An explicit seed is applied once here, before the application is built.
    if (options.seed)
        CUtil::SetRandomSeed(*options.seed);

    // The game sees its own command line: the program name (or "qm3" when args is empty) followed
    // only by the saved games, with the options removed.
    std::vector<std::string> commandLine{args.empty() ? std::string("qm3") : args[0]};
    commandLine.insert(commandLine.end(), options.savedGames.begin(), options.savedGames.end());
    SetCommandLine(commandLine);
    InstallEngineHooks();

    // A headless run prints the route events it meets and how they were resolved.
    if (session.IsHeadless())
        SetEventLog(&out);
    bool started = false;
    {
        // The message box and application live only in this block, so both are destroyed before
        // the event log is cleared and the session finishes.
        CMsgBox box;
        auto appl = std::make_unique<CQM3Appl>();
        // Start failure is read before Run, since Run goes on even after a failed start.
        started = !appl->StartFailed();
        appl->Run();
    }
    SetEventLog(nullptr);

    const int status = session.Finish(err);
    // A game that could not find its libraries has told the player in its message box and
    // ends as a failure, as a fatal report does.
    return started ? status : 1;
}
