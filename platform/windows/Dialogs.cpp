/*
 * Holds the process-wide dialog state: a scripted backend, a pointer to the service in use, and an
 * optional override of the default printer. The scripted file and print dialogs log each request
 * and then take the next queued answer of their kind. A file answer is made into a full path
 * against the request's folder and given the default extension. A bare print confirmation echoes
 * the request's pages and copies on the printer the request started from. ResetDialogs puts all
 * three globals back to their starting state.
 */
#include "platform/windows/Dialogs.h"

#include <cstdlib>

#include "platform/files/Files.h"

namespace plat {
namespace {

ScriptedDialogs g_scripted;
// Never null: SetDialogService falls back to the scripted backend when given nullptr.
DialogService* g_service = &g_scripted;
std::optional<PrintSetupResult> g_defaultPrinter;

// Uses $XDG_DATA_HOME only when it is an absolute path starting with '/', then a non-empty $HOME,
// then the process's current folder; e.g. HOME=/home/u gives /home/u/.local/share/kvl/prints.
std::filesystem::path DefaultPrintFolder()
{
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/')
        return std::filesystem::path(data) / "kvl" / "prints";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "kvl" / "prints";
    return std::filesystem::current_path() / ".local" / "share" / "kvl" / "prints";
}

// Engine paths are in Windows style: a drive letter as in "C:x" or a leading backslash counts as
// full, but a leading forward slash does not.
bool IsFullPath(const std::string& path)
{
    return (path.size() >= 2 && path[1] == ':') || (!path.empty() && path[0] == '\\');
}

} // namespace

std::string AddDefaultExtension(const std::string& name, const std::string& extension)
{
    if (extension.empty())
        return name;
    // Only the last path component is checked for a dot, so with extension "sav" the name
    // "a.b\\game" becomes "a.b\\game.sav", while "game.old" and a name ending in a separator, such
    // as "dir\\", come back unchanged.
    const size_t lastSeparator = name.find_last_of("\\/:");
    const size_t nameStart = lastSeparator == std::string::npos ? 0 : lastSeparator + 1;
    if (name.find('.', nameStart) != std::string::npos || nameStart == name.size())
        return name;
    return name + "." + extension;
}

std::optional<std::string> ScriptedDialogs::ChooseFile(const FileDialogRequest& request)
{
    fileLog_.push_back(request);
    if (fileAnswers_.empty())
        return std::nullopt;
    // A queued cancel is consumed like any other answer, so the next call takes the entry after
    // it.
    std::optional<std::string> answer = std::move(fileAnswers_.front());
    fileAnswers_.pop_front();
    if (!answer)
        return std::nullopt;
    std::string path = *answer;
    if (!IsFullPath(path)) {
        const std::string folder = request.initialFolder.empty() ? GetCurrentFolder() : request.initialFolder;
        // Adds a backslash only when the folder lacks a trailing one; e.g. folder "C:\\games" and
        // answer "save1" give "C:\\games\\save1", and then the default extension.
        path = folder + (!folder.empty() && folder.back() == '\\' ? "" : "\\") + path;
    }
    return AddDefaultExtension(path, request.defaultExtension);
}

PrintSetupResult DefaultPrinterChoice()
{
    if (g_defaultPrinter)
        return *g_defaultPrinter;
    PrintSetupResult choice;
    choice.folder = DefaultPrintFolder();
    return choice;
}

void SetDefaultPrinterChoice(std::optional<PrintSetupResult> choice) { g_defaultPrinter = std::move(choice); }

std::optional<PrintSetupResult> ScriptedDialogs::PrintSetup(const PrintSetupRequest& request)
{
    return AnswerPrint(request);
}

std::optional<PrintSetupResult> ScriptedDialogs::Print(const PrintSetupRequest& request)
{
    return AnswerPrint(request);
}

std::optional<PrintSetupResult> ScriptedDialogs::AnswerPrint(const PrintSetupRequest& request)
{
    printLog_.push_back(request);
    if (printAnswers_.empty())
        return std::nullopt;
    const PrintAnswer answer = printAnswers_.front();
    printAnswers_.pop_front();
    if (!answer.ok)
        return std::nullopt;
    // An explicit queued result is returned exactly as given, with no check against the request's
    // page limits.
    if (answer.result)
        return answer.result;
    // Without a kept choice the answer starts from the default printer; only the page range and
    // the copies come from the request, so the folder and caps stay those of the starting printer.
    PrintSetupResult kept = request.choice.value_or(DefaultPrinterChoice());
    kept.fromPage = request.fromPage;
    kept.toPage = request.toPage;
    kept.copies = request.copies;
    return kept;
}

void ScriptedDialogs::QueuePrintSetup(std::optional<PrintSetupResult> result)
{
    printAnswers_.push_back(PrintAnswer{true, std::move(result)});
}

void ScriptedDialogs::Clear()
{
    fileAnswers_.clear();
    printAnswers_.clear();
    fileLog_.clear();
    printLog_.clear();
}

DialogService& GetDialogService() { return *g_service; }
ScriptedDialogs& GetScriptedDialogs() { return g_scripted; }
void SetDialogService(DialogService* service) { g_service = service ? service : &g_scripted; }

void ResetDialogs()
{
    g_scripted.Clear();
    g_service = &g_scripted;
    g_defaultPrinter.reset();
}

} // namespace plat
