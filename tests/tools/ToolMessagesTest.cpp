#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iterator>
#include <sstream>
#include <string_view>

#include "engine/framework/Diag.h"
#include "engine/resources/MegaFormat.h"
#include "platform/Fatal.h"
#include "tests/support/FolderLibraryWriter.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TestEnv.h"
#include "tests/support/ToolRun.h"
#include "tools/QmImg.h"
#include "tools/QmLib.h"
#include "tools/QmScreen.h"
#include "tools/QmSeq.h"
#include "tools/QmSmk.h"
#include "tools/QmSnd.h"
#include "tools/ToolMessages.h"
#include "tools/river/QmRiver.h"
#include "tools/save/QmSave.h"

namespace fs = std::filesystem;

namespace {

struct BadNameCase {
    const char* tool;
    qmtest::ToolMain main;
    std::vector<std::string> args; // "NAME" stands for the missing file's path
};

} // namespace

// A file name holding a line feed, DEL and a byte of UTF-8 is echoed with those bytes as \xHH:
// the error stays one line, whatever the name.
TEST(ToolMessages, BytesOfABadNameAreEscapedInTheOneLineError)
{
    const std::string name = (qmtest::TempDir() / "bad\nname\x7F\xC3\xA9").string();
    const std::string shown = (qmtest::TempDir() / "bad\\x0Aname\\x7F\\xC3\\xA9").string();
    const BadNameCase cases[] = {
        {"qmlib", RunQmLib, {"list", "NAME"}},
        {"qmimg", RunQmImg, {"show", "NAME", "CBM", "1", "out.png"}},
        {"qmscreen", RunQmScreen, {"NAME", "--tpl", "1", "out.png"}},
        {"qmsnd", RunQmSnd, {"info", "NAME", "1"}},
        {"qmsmk", RunQmSmk, {"info", "NAME"}},
        {"qmseq", RunQmSeq, {"show", "NAME", "SEQ", "1"}},
        {"qmsave", RunQmSave, {"NAME"}},
    };
    for (const BadNameCase& c : cases) {
        std::vector<std::string> args = c.args;
        for (std::string& a : args)
            if (a == "NAME")
                a = name;
        const qmtest::ToolRun r = qmtest::RunTool(c.main, args);
        EXPECT_EQ(r.status, 1) << c.tool;
        EXPECT_EQ(r.err.rfind(std::string(c.tool) + ": ", 0), 0u) << r.err;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
        EXPECT_NE(r.err.find(shown), std::string::npos) << r.err;
    }
}

namespace {

// A library identity whose mask is no number.
constexpr std::string_view kBadIdentity = "abc, 1, 0, \"custom data\", \"VSP\"\n";

// What every tool that opens a library says when its identity does not read, after
// "TOOL: LIBRARY".
constexpr std::string_view kBadIdentityReport =
    ": its identity, LID 1, does not read as three numbers (mask, version, id) and two strings: "
    "Fatal Error: [engine message 5] LID 1 - File: parseraw  Line: 991\n";

struct LibraryCase {
    const char* tool;
    qmtest::ToolMain main;
    std::vector<std::string> args; // "LIB" stands for the library, "OUT" for a file the tool would write
};

// A row for every command of a tool that opens a library through the engine.
std::vector<LibraryCase> LibraryCases()
{
    return {
        {"qmlib", RunQmLib, {"strings", "LIB", "8"}},
        {"qmimg", RunQmImg, {"show", "LIB", "CBM", "1", "OUT"}},
        {"qmscreen", RunQmScreen, {"LIB", "--tpl", "1", "OUT"}},
        {"qmsnd", RunQmSnd, {"wav", "LIB", "1", "OUT"}},
        {"qmsnd", RunQmSnd, {"info", "LIB", "1"}},
        {"qmsmk", RunQmSmk, {"show", "--lib", "LIB", "1", "--frame", "0", "OUT"}},
        {"qmseq", RunQmSeq, {"show", "LIB", "SEQ", "1"}},
        {"qmriver", RunQmRiver, {"model", "LIB", "7990"}},
        {"qmriver",
         RunQmRiver,
         {"render", "LIB", "--records", "7010", "7011", "7012", "--river", "0", "OUT"}},
    };
}

fs::path OutFile(size_t row) { return qmtest::TempDir() / ("out" + std::to_string(row)); }

std::vector<std::string> Args(const LibraryCase& c, const fs::path& library, size_t row)
{
    std::vector<std::string> args = c.args;
    for (std::string& a : args) {
        if (a == "LIB")
            a = library.string();
        else if (a == "OUT")
            a = OutFile(row).string();
    }
    return args;
}

} // namespace

// Each tool program as a person runs it, on a folder library whose identity ("LID" 1) does not
// read: the engine's fatal report as the library opens, in words on standard error, nothing on
// standard output, status 1 and no file written. Without the engine's reports thrown the programs
// ended with status 1 and said nothing (the report went to a message box no one sees).
TEST(ToolMessages, EveryToolProgramSaysWhyALibraryWhoseIdentityDoesNotReadStopsIt)
{
    qmtest::FolderLibraryWriter lib(qmtest::TempDir() / "damaged.qmd");
    lib.Add("LID", 1, kBadIdentity);
    const std::vector<LibraryCase> cases = LibraryCases();
    // Started together and then waited for, as each takes a moment to start.
    std::vector<pid_t> runs;
    for (size_t i = 0; i < cases.size(); ++i)
        runs.push_back(qmtest::StartProgram(fs::path(QM_TOOLS_FOLDER) / cases[i].tool,
                                            Args(cases[i], lib.Folder(), i), {}, "run" + std::to_string(i)));
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(std::string(cases[i].tool) + " " + cases[i].args[0]);
        const qmtest::ProgramRun r = qmtest::FinishProgram(runs[i], "run" + std::to_string(i));
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, cases[i].tool + (": " + lib.Folder().string()) + std::string(kBadIdentityReport));
        EXPECT_FALSE(fs::exists(OutFile(i)));
    }
}

// The same for a single-file library, whose identity is read as it opens too.
TEST(ToolMessages, EveryToolSaysWhyASingleFileLibraryWhoseIdentityDoesNotReadStopsIt)
{
    const fs::path library = qmtest::TempDir() / "damaged-file.qmd";
    const std::string identity(kBadIdentity);
    qmtest::WriteFile(
        library,
        BuildMegaLibrary({{"LID", 1, std::vector<uint8_t>(identity.begin(), identity.end())}}, 20, 0));
    const std::vector<LibraryCase> cases = LibraryCases();
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(std::string(cases[i].tool) + " " + cases[i].args[0]);
        const qmtest::ToolRun r = qmtest::RunTool(cases[i].main, Args(cases[i], library, i));
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, cases[i].tool + (": " + library.string()) + std::string(kBadIdentityReport));
        EXPECT_FALSE(fs::exists(OutFile(i)));
    }
}

// A fatal report anywhere in a tool's work is its one error line in the report's own words: the
// engine's reports show them in a box and then end the program with only "Exiting application.".
TEST(ToolMessages, AFatalReportIsTheToolsErrorLineInItsOwnWords)
{
    struct Case {
        const char* what;
        std::function<void()> work;
        std::string line;
    };
    const Case cases[] = {
        {"the engine's report",
         [] { ReportError(kReportFatal, "Diary String List not found.", "diary", 213); },
         "qmtool: Fatal Error: Diary String List not found. - File: diary  Line: 213\n"},
        {"an end without a box", [] { plat::Fatal("Couldn't create the Border Window"); },
         "qmtool: Couldn't create the Border Window\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ostringstream err;
        EXPECT_EQ(RunToolWork("qmtool", err,
                              [&] {
                                  c.work();
                                  return 0;
                              }),
                  1);
        EXPECT_EQ(err.str(), c.line);
    }
}
