/*
 * Checks CPrinter's job states, idle to environment made to document started to page started, and
 * back. A factory installed with SetPrintEnvFactory hands out RecordingEnv objects, numbered from
 * 1. Each one logs the calls it gets and can fail the ones it is told to. The fixture compares the
 * log with the expected order of calls, so tests show what CPrinter asks of its environment and
 * when it deletes it. The PrintSetup tests check the dialog request CPrinter builds: the clamped
 * page range, the owner window and the kept printer choice.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/framework/Str.h"
#include "engine/graphics/Printer.h"
#include "platform/windows/Dialogs.h"

namespace {

using Log = std::vector<std::string>;

// A printer environment that writes down what it was asked and fails where told to.
class RecordingEnv : public CPrintJobEnv {
public:
    RecordingEnv(Log& log, int id) : log_(log), id_(id) {}
    // Logging deletion shows when the printer lets go of its environment and that it does so once.
    ~RecordingEnv() override { Note("deleted"); }

    void SetLinkedEnv(CDrawEnv* env) override { Note(env ? "linked" : "linked to itself"); }
    bool EndPage() override { return Note("end page", failEndPage); }
    bool StartPage() override { return Note("start page", failStartPage); }
    bool EndDoc() override { return Note("end doc", failEndDoc); }
    // Logs the document name, or "(none)" for null, and the page size. CPrinter's StartDocument
    // passes an empty rectangle, logged as 0x0.
    bool StartDoc(const CRect& page, const CStr* name) override
    {
        return Note("start doc " + std::string(name ? name->GetText() : "(none)") + " " +
                        std::to_string(page.GetWidth()) + "x" + std::to_string(page.GetHeight()),
                    failStartDoc);
    }
    void ClearClipRgn() override { Note("clear clip"); }

    // Each flag makes its call log "(fails)" and return false.
    bool failEndPage = false;
    bool failStartPage = false;
    bool failEndDoc = false;
    bool failStartDoc = false;

private:
    bool Note(const std::string& what, bool fail = false)
    {
        log_.push_back(std::to_string(id_) + ": " + what + (fail ? " (fails)" : ""));
        return !fail;
    }
    // Held by reference, so an environment must not outlive the fixture's log.
    Log& log_;
    int id_;
};

// Installs a factory that hands out recording environments (or none when refusing).
class PrinterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Logs every request with its flag and marks it "(wrong)" when the printer is not the
        // expected one. When `refuse` is set it returns null. Otherwise it numbers the new
        // environment and keeps a raw pointer to it in `last`.
        SetPrintEnvFactory([this](CPrinter& printer, uint8_t flag) -> std::unique_ptr<CPrintJobEnv> {
            log.push_back("create flag " + std::to_string(flag) +
                          (&printer == expectedPrinter ? "" : " (wrong)"));
            if (refuse)
                return nullptr;
            auto env = std::make_unique<RecordingEnv>(log, ++made);
            last = env.get();
            return env;
        });
    }
    void Expect(const Log& expected)
    {
        EXPECT_EQ(log, expected);
        log.clear();
    }

    Log log;
    bool refuse = false;
    int made = 0;
    RecordingEnv* last = nullptr;
    CPrinter* expectedPrinter = nullptr;
};

TEST_F(PrinterTest, AJobStepsThroughItsStates)
{
    CPrinter printer;
    expectedPrinter = &printer;
    EXPECT_EQ(printer.GetState(), CPrinter::kIdle);
    int dummy = 0;
    // The pointer only has to be non-null: RecordingEnv tests it for null and never reads through
    // it.
    auto* linked = reinterpret_cast<CDrawEnv*>(&dummy);
    ASSERT_EQ(printer.BeginJob(7, linked), last);
    EXPECT_EQ(printer.GetJobFlag(), 7);
    EXPECT_EQ(printer.GetState(), CPrinter::kEnvMade);
    CStr name("Diary");
    EXPECT_EQ(printer.StartDocument(&name), 0);
    EXPECT_EQ(printer.GetState(), CPrinter::kDocStarted);
    EXPECT_EQ(printer.StartPage(), 0);
    EXPECT_EQ(printer.GetState(), CPrinter::kPageStarted);
    EXPECT_EQ(printer.EndPage(), 0);
    EXPECT_EQ(printer.GetState(), CPrinter::kDocStarted);
    // Ending the document with this second page open ends the page first, as the log's second "end
    // page" shows.
    EXPECT_EQ(printer.StartPage(), 0);
    EXPECT_EQ(printer.EndDocument(), 0);
    EXPECT_EQ(printer.GetState(), CPrinter::kEnvMade);
    // Finishing from the environment-made state clears the clip before the environment is deleted.
    EXPECT_EQ(printer.Finish(), 0);
    EXPECT_EQ(printer.GetState(), CPrinter::kIdle);
    EXPECT_EQ(printer.GetEnv(), nullptr);
    Expect({"create flag 7", "1: linked", "1: start doc Diary 0x0", "1: start page", "1: end page",
            "1: start page", "1: end page", "1: end doc", "1: clear clip", "1: deleted"});
}

TEST_F(PrinterTest, DestroyingWithAPageOpenEndsEverythingInOrder)
{
    {
        CPrinter printer;
        expectedPrinter = &printer;
        printer.BeginJob(0, nullptr);
        printer.StartDocument(nullptr);
        printer.StartPage();
        // Only the calls made while the printer is destroyed are kept in the log.
        log.clear();
    }
    // The clip scope ends while its environment is still there.
    Expect({"1: end page", "1: end doc", "1: clear clip", "1: deleted"});
}

TEST_F(PrinterTest, EndToStopsAtTheLevelAndReportsAFailedPageEnd)
{
    struct Case {
        // The states run 0 idle, 1 environment made, 2 document started, 3 page started.
        int startPage; // how far the job gets: 1 env, 2 document, 3 page
        int32_t level;
        bool failEndPage;
        int32_t result;
        int32_t state;
        Log log;
    };
    // EndTo does nothing at or below the current state. A failed page end makes the result 1 but
    // still moves the state down, and the closing goes on to the asked level.
    const Case cases[] = {
        {1, 2, false, 0, 1, {}},
        {1, 1, false, 0, 1, {}},
        {3, 2, false, 0, 2, {"1: end page"}},
        {3, 2, true, 1, 2, {"1: end page (fails)"}},
        {3, 0, true, 1, 0, {"1: end page (fails)", "1: end doc", "1: clear clip", "1: deleted"}},
        {2, 0, false, 0, 0, {"1: end doc", "1: clear clip", "1: deleted"}},
        {3, 1, false, 0, 1, {"1: end page", "1: end doc"}},
    };
    for (const auto& c : cases) {
        // Resetting the count numbers each case's environment 1, which the expected logs use.
        made = 0;
        CPrinter printer;
        expectedPrinter = &printer;
        printer.BeginJob(0, nullptr);
        last->failEndPage = c.failEndPage;
        if (c.startPage >= 2)
            printer.StartDocument(nullptr);
        if (c.startPage >= 3)
            printer.StartPage();
        log.clear();
        EXPECT_EQ(printer.EndTo(c.level), c.result) << c.startPage << " to " << c.level;
        EXPECT_EQ(printer.GetState(), c.state) << c.startPage << " to " << c.level;
        Expect(c.log);
        // Ends whatever the case left open, so the next case starts from a new job.
        printer.EndJob();
        log.clear();
    }
}

TEST_F(PrinterTest, StartFailuresLeaveTheState)
{
    CPrinter printer;
    expectedPrinter = &printer;
    // Without a job nothing can start.
    EXPECT_EQ(printer.StartDocument(nullptr), 1);
    EXPECT_EQ(printer.StartPage(), 1);
    EXPECT_EQ(printer.EndTo(CPrinter::kIdle), 0);

    printer.BeginJob(0, nullptr);
    last->failStartDoc = true;
    EXPECT_EQ(printer.StartDocument(nullptr), 1);
    EXPECT_EQ(printer.GetState(), CPrinter::kEnvMade);
    last->failStartDoc = false;
    printer.StartDocument(nullptr);
    last->failStartPage = true;
    EXPECT_EQ(printer.StartPage(), 1);
    EXPECT_EQ(printer.GetState(), CPrinter::kDocStarted);
}

TEST_F(PrinterTest, BeginJobWithoutAnEnvironment)
{
    CPrinter printer;
    expectedPrinter = &printer;
    refuse = true;
    // A refused job leaves the printer idle but keeps its flag. An empty factory makes nothing and
    // logs nothing.
    EXPECT_EQ(printer.BeginJob(3, nullptr), nullptr);
    EXPECT_EQ(printer.GetState(), CPrinter::kIdle);
    EXPECT_EQ(printer.GetJobFlag(), 3);
    SetPrintEnvFactory({});
    EXPECT_EQ(printer.BeginJob(3, nullptr), nullptr);
    Expect({"create flag 3"});
}

TEST_F(PrinterTest, BeginningAJobEndsTheOneStillOpen)
{
    CPrinter printer;
    expectedPrinter = &printer;
    printer.BeginJob(1, nullptr);
    printer.StartDocument(nullptr);
    printer.StartPage();
    log.clear();
    // The open job is fully closed and deleted before the new environment is asked for. With no
    // link, the new environment links to itself.
    ASSERT_NE(printer.BeginJob(2, nullptr), nullptr);
    EXPECT_EQ(printer.GetState(), CPrinter::kEnvMade);
    Expect(
        {"1: end page", "1: end doc", "1: clear clip", "1: deleted", "create flag 2", "2: linked to itself"});
}

TEST(PrintSetup, OffersTheClampedPageRangeAndKeepsAConfirmedChoice)
{
    struct Case {
        uint16_t pageCount;
        int toPage;
    };
    auto& dialogs = plat::GetScriptedDialogs();
    // Page counts from 1 to 32767 are offered as they are, while 0 and anything above 32767 are
    // offered as page 1.
    for (const auto& c : {Case{0, 1}, {1, 1}, {5, 5}, {32767, 32767}, {32768, 1}, {40000, 1}}) {
        CPrinter printer;
        printer.SetToPage(c.pageCount);
        EXPECT_EQ(printer.GetPageCount(), c.pageCount);
        dialogs.Clear();
        printer.PrintSetup();
        ASSERT_EQ(dialogs.PrintLog().size(), 1u);
        const auto& asked = dialogs.PrintLog()[0];
        EXPECT_EQ(asked.toPage, c.toPage) << c.pageCount;
        EXPECT_EQ(asked.fromPage, 1);
        EXPECT_EQ(asked.minPage, 1);
        EXPECT_EQ(asked.maxPage, 32767);
        EXPECT_EQ(asked.copies, 1);
    }

    // Cancelling keeps no choice; confirming keeps it; a later cancel keeps the earlier one.
    SetPrintOwnerSource([] { return plat::WindowHandle{42}; });
    CPrinter printer;
    dialogs.Clear();
    printer.PrintSetup();
    EXPECT_FALSE(GetPrinterChoice());
    EXPECT_EQ(dialogs.PrintLog().back().owner, 42u);
    // Only the copy count, 3, is checked from this answer.
    dialogs.QueuePrintSetup(plat::PrintSetupResult{1, 1, 3});
    printer.PrintSetup();
    ASSERT_TRUE(GetPrinterChoice());
    EXPECT_EQ(GetPrinterChoice()->copies, 3);
    dialogs.QueuePrintCancel();
    printer.PrintSetup();
    ASSERT_TRUE(GetPrinterChoice());
    EXPECT_EQ(GetPrinterChoice()->copies, 3);
    // Every dialog after a confirmed one starts from the kept printer.
    EXPECT_FALSE(dialogs.PrintLog()[1].choice.has_value());
    ASSERT_TRUE(dialogs.PrintLog()[2].choice.has_value());
    EXPECT_EQ(dialogs.PrintLog()[2].choice->copies, 3);
    EXPECT_EQ(dialogs.PrintLog()[2].kind, plat::PrintDialogKind::Setup);
}

TEST(PrintSetup, ThePrintDialogOffersOnlyThePageRangeAndThePrinter)
{
    CPrinter printer;
    printer.SetToPage(40000);
    SetPrinterChoice(plat::DefaultPrinterChoice());
    // MakeDialogRequest builds the request without showing a dialog, so the clamp and the kept
    // choice can be checked directly.
    const plat::PrintSetupRequest asked = printer.MakeDialogRequest(plat::PrintDialogKind::Print);
    EXPECT_EQ(asked.kind, plat::PrintDialogKind::Print);
    EXPECT_EQ(asked.toPage, 1);
    EXPECT_FALSE(asked.pageNumbers);
    EXPECT_FALSE(asked.selection);
    EXPECT_FALSE(asked.printToFile);
    ASSERT_TRUE(asked.choice.has_value());
    EXPECT_EQ(asked.choice->folder, plat::DefaultPrinterChoice().folder);
}

} // namespace
