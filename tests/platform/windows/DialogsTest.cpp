/*
 * Checks the file and print dialogs as answered by the scripted dialog service, which hands out
 * queued answers in order, logs every request and treats an empty queue as a cancel. It covers
 * adding a default extension, resolving relative file names against the request's folder or the
 * current folder, print set-up and print answers that keep or replace the request's pages, where
 * the default printer writes, and swapping in another service, then resetting back to the script.
 */
#include <gtest/gtest.h>

#include "platform/files/Files.h"
#include "platform/windows/Dialogs.h"
#include "tests/support/TestEnv.h"

namespace {

TEST(Dialogs, AddDefaultExtensionOnlyToNamesWithoutOne)
{
    struct Case {
        const char* name;
        const char* extension;
        const char* result;
    };
    // A dot counts only in the last name: save.d is a folder, so trip still gets .sav; a name
    // ending in a separator is a folder and is left alone; an empty extension adds nothing; a
    // drive prefix without a separator still gets one.
    const Case cases[] = {
        {"C:\\saves\\trip", "sav", "C:\\saves\\trip.sav"},
        {"C:\\saves\\trip.qm3", "sav", "C:\\saves\\trip.qm3"},
        {"C:\\save.d\\trip", "sav", "C:\\save.d\\trip.sav"},
        {"trip", "", "trip"},
        {"C:\\saves\\", "sav", "C:\\saves\\"},
        {"C:trip", "sav", "C:trip.sav"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(plat::AddDefaultExtension(c.name, c.extension), c.result) << c.name;
}

TEST(Dialogs, FileAnswersComeFromTheScriptInOrder)
{
    plat::ScriptedDialogs& dialogs = plat::GetScriptedDialogs();
    // Four answers are queued, so the fifth request finds the queue empty.
    dialogs.QueueFile("C:\\a.sav");
    dialogs.QueueFileCancel();
    dialogs.QueueFile("b");
    dialogs.QueueFile("c");
    plat::FileDialogRequest request;
    request.initialFolder = "C:\\saves";
    request.defaultExtension = "sav";
    plat::DialogService& service = plat::GetDialogService();
    // A full path comes back as it is; it already has an extension, so sav is not added.
    EXPECT_EQ(service.ChooseFile(request), "C:\\a.sav");
    EXPECT_EQ(service.ChooseFile(request), std::nullopt);
    // A bare name is joined to initialFolder with a separator and given the default extension.
    EXPECT_EQ(service.ChooseFile(request), "C:\\saves\\b.sav");
    request.initialFolder.clear();
    // With no initial folder, the current folder's text is put directly before the name, with
    // nothing added between them.
    EXPECT_EQ(service.ChooseFile(request), plat::GetCurrentFolder() + "c.sav");
    EXPECT_EQ(service.ChooseFile(request), std::nullopt); // nothing queued: cancel
    // Every request is logged, the cancels included, so five calls give five entries.
    EXPECT_EQ(dialogs.FileLog().size(), 5u);
}

TEST(Dialogs, PrintSetupKeepsOrReplacesThePages)
{
    plat::ScriptedDialogs& dialogs = plat::GetScriptedDialogs();
    // A set-up answer with no result keeps the request's own pages and copies.
    dialogs.QueuePrintSetup();
    // A result replaces them; the checks below see the to-page 3 and copies 4 it carries.
    dialogs.QueuePrintSetup(plat::PrintSetupResult{2, 3, 4});
    dialogs.QueuePrintCancel();
    plat::PrintSetupRequest request;
    request.owner = 9;
    request.toPage = 12;
    request.maxPage = 32767;
    const auto kept = plat::GetDialogService().PrintSetup(request);
    ASSERT_TRUE(kept.has_value());
    // The from-page and copies come out as 1 though the request sets neither, so these are the
    // request's defaults.
    EXPECT_EQ(kept->fromPage, 1);
    EXPECT_EQ(kept->toPage, 12);
    EXPECT_EQ(kept->copies, 1);
    const auto changed = plat::GetDialogService().PrintSetup(request);
    ASSERT_TRUE(changed.has_value());
    EXPECT_EQ(changed->toPage, 3);
    EXPECT_EQ(changed->copies, 4);
    // First the queued cancel and then the empty queue give no result.
    EXPECT_FALSE(plat::GetDialogService().PrintSetup(request).has_value());
    EXPECT_FALSE(plat::GetDialogService().PrintSetup(request).has_value());
    // All four requests are logged with their owner and maxPage as sent.
    ASSERT_EQ(dialogs.PrintLog().size(), 4u);
    EXPECT_EQ(dialogs.PrintLog()[0].owner, 9u);
    EXPECT_EQ(dialogs.PrintLog()[0].maxPage, 32767);
}

TEST(Dialogs, PrintDialogKeepsThePagesAndThePrinterItStartedFrom)
{
    plat::ScriptedDialogs& dialogs = plat::GetScriptedDialogs();
    plat::PrintSetupResult small;
    small.folder = "/somewhere/pages";
    small.caps = plat::PrinterCaps{850, 1100, 100, 100, 12, 7, false};
    // Both answers carry no result, so each keeps the request's pages, copies and printer choice.
    dialogs.QueuePrintSetup();
    dialogs.QueuePrintSetup();
    dialogs.QueuePrintCancel();
    plat::PrintSetupRequest request;
    request.kind = plat::PrintDialogKind::Print;
    request.toPage = 3;
    request.copies = 2;

    // Without a kept choice the dialog starts from the default printer.
    const auto fromDefault = plat::GetDialogService().Print(request);
    ASSERT_TRUE(fromDefault.has_value());
    EXPECT_EQ(fromDefault->toPage, 3);
    EXPECT_EQ(fromDefault->copies, 2);
    // Without a choice in the request, the folder comes from DefaultPrinterChoice.
    EXPECT_EQ(fromDefault->folder, plat::DefaultPrinterChoice().folder);
    EXPECT_EQ(fromDefault->caps, plat::PrinterCaps{});

    // A kept choice travels in the request and comes back unchanged, folder and caps.
    request.choice = small;
    const auto fromKept = plat::GetDialogService().Print(request);
    ASSERT_TRUE(fromKept.has_value());
    EXPECT_EQ(fromKept->fromPage, 1);
    EXPECT_EQ(fromKept->toPage, 3);
    EXPECT_EQ(fromKept->folder, small.folder);
    EXPECT_EQ(fromKept->caps, small.caps);
    // The third Print finds the queued cancel.
    EXPECT_FALSE(plat::GetDialogService().Print(request).has_value());

    // Print requests are logged with the set-up requests, in order.
    plat::PrintSetupRequest setup;
    // This set-up call finds the queue empty, so it cancels and becomes the fourth log entry,
    // after the three Print requests.
    EXPECT_FALSE(plat::GetDialogService().PrintSetup(setup).has_value());
    ASSERT_EQ(dialogs.PrintLog().size(), 4u);
    EXPECT_EQ(dialogs.PrintLog()[0].kind, plat::PrintDialogKind::Print);
    // The log keeps each request's choice: none on the first, the kept one on the second.
    EXPECT_FALSE(dialogs.PrintLog()[0].choice.has_value());
    EXPECT_EQ(dialogs.PrintLog()[1].choice->caps, small.caps);
    EXPECT_EQ(dialogs.PrintLog()[3].kind, plat::PrintDialogKind::Setup);
}

TEST(Dialogs, TheDefaultPrinterWritesIntoTheUsersDataFolder)
{
    // With no choice set, DefaultPrinterChoice derives its folder from the environment, as the
    // calls below show.
    plat::SetDefaultPrinterChoice(std::nullopt);
    const auto restore = [](const char* name, const char* saved) {
        if (saved)
            setenv(name, saved, 1);
        else
            unsetenv(name);
    };
    const char* savedData = std::getenv("XDG_DATA_HOME");
    const char* savedHome = std::getenv("HOME");
    // Later setenv calls may invalidate the pointers getenv returned, so the values are copied
    // before anything is changed.
    const std::string dataText = savedData ? savedData : "";
    const std::string homeText = savedHome ? savedHome : "";

    setenv("XDG_DATA_HOME", "/data/home", 1);
    // An absolute XDG_DATA_HOME is used as the data folder.
    EXPECT_EQ(plat::DefaultPrinterChoice().folder, "/data/home/kvl/prints");
    // A relative XDG_DATA_HOME is ignored, as the XDG base directory rules require, so
    // HOME/.local/share is used instead.
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    setenv("HOME", "/home/traveller", 1);
    EXPECT_EQ(plat::DefaultPrinterChoice().folder, "/home/traveller/.local/share/kvl/prints");
    // An unset XDG_DATA_HOME falls back the same way.
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(plat::DefaultPrinterChoice().folder, "/home/traveller/.local/share/kvl/prints");
    EXPECT_EQ(plat::DefaultPrinterChoice().caps, (plat::PrinterCaps{2550, 3300, 300, 300, 0, 0, true}));

    // The saved values are put back, and a variable that was unset before is unset again.
    restore("XDG_DATA_HOME", savedData ? dataText.c_str() : nullptr);
    restore("HOME", savedHome ? homeText.c_str() : nullptr);
}

TEST(Dialogs, AnotherServiceCanBeInstalledAndResetRestoresTheScript)
{
    // Always answers every file request with one fixed name and cancels every print request.
    struct Always : plat::DialogService {
        std::optional<std::string> ChooseFile(const plat::FileDialogRequest&) override { return "C:\\x"; }
        std::optional<plat::PrintSetupResult> PrintSetup(const plat::PrintSetupRequest&) override
        {
            return std::nullopt;
        }
        std::optional<plat::PrintSetupResult> Print(const plat::PrintSetupRequest&) override
        {
            return std::nullopt;
        }
    } always;
    // From here GetDialogService returns the installed service instead of the script.
    plat::SetDialogService(&always);
    EXPECT_EQ(plat::GetDialogService().ChooseFile({}), "C:\\x");
    plat::GetScriptedDialogs().QueueFile("C:\\y");
    // ResetDialogs puts the scripted service back, and the answer queued before it does not
    // survive: the next request cancels.
    plat::ResetDialogs();
    EXPECT_EQ(plat::GetDialogService().ChooseFile({}), std::nullopt);
    // Only the request made after the reset is in the log; the one Always answered was never
    // logged there.
    EXPECT_EQ(plat::GetScriptedDialogs().FileLog().size(), 1u);
}

} // namespace
