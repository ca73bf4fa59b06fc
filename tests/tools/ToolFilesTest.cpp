// The files the tools write, as a person other than root writes them (tests/support/AsPerson.h).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <unistd.h>

#include "tests/support/AsPerson.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/FolderContents.h"
#include "tests/support/FolderLibraryWriter.h"
#include "tests/support/TestEnv.h"
#include "tests/support/ToolRun.h"
#include "tools/PngImage.h"
#include "tools/QmImg.h"
#include "tools/QmLib.h"
#include "tools/QmScreen.h"
#include "tools/QmSeq.h"
#include "tools/QmSmk.h"
#include "tools/QmSnd.h"
#include "tools/ToolFiles.h"
#include "tools/WavFile.h"
#include "tools/river/QmRiver.h"

namespace tool_files_test {

namespace fs = std::filesystem;

namespace {

using qmtest::AsPerson;
using qmtest::OpenToOthers;
using qmtest::SetMode;

// A tool's run as a person would run it: its exit status and its error line.
std::function<std::string()> ToolWork(qmtest::ToolMain tool, const std::vector<std::string>& args)
{
    return [=] {
        const qmtest::ToolRun r = qmtest::RunTool(tool, args);
        return std::to_string(r.status) + " " + r.err;
    };
}

// The folders a person writes in: "open", where the person may make files, holding a read-only
// file, an empty folder, a file of the person's own, a link to it and a link to "closed/own",
// and "closed", where the person may make no file, holding files the person may write: one
// longer than an output and one of the person's own.
void MakeFolders(const fs::path& root)
{
    qmtest::WriteFile(root / "open" / "read-only", "old");
    qmtest::WriteFile(root / "open" / "own", "old");
    qmtest::WriteFile(root / "closed" / "writable", "old");
    qmtest::WriteFile(root / "closed" / "long", "older and longer");
    qmtest::WriteFile(root / "closed" / "own", "old");
    fs::create_directory(root / "open" / "folder");
    fs::create_symlink("own", root / "open" / "link");
    fs::create_symlink("../closed/own", root / "open" / "link-out");
    SetMode(root / "open" / "read-only", 0444);
    SetMode(root / "open" / "own", 0640);
    SetMode(root / "closed" / "writable", 0666);
    SetMode(root / "closed" / "long", 0666);
    SetMode(root / "closed" / "own", 0640);
    if (!qmtest::GiveToPerson(root / "open" / "own") || !qmtest::GiveToPerson(root / "closed" / "own"))
        ADD_FAILURE() << "cannot give the person a file";
    SetMode(root / "open", 0777);
    SetMode(root / "closed", 0555);
    SetMode(qmtest::TempDir(), 0755);
    SetMode(root, 0755);
}

const std::map<std::string, std::string> kFoldersAsMade = {
    {"closed", "555 folder"},  {"closed/long", "666 older and longer"},
    {"closed/own", "640 old"}, {"closed/writable", "666 old"},
    {"open", "777 folder"},    {"open/folder", "755 folder"},
    {"open/link", "link own"}, {"open/link-out", "link ../closed/own"},
    {"open/own", "640 old"},   {"open/read-only", "444 old"},
};

// A folder below a library; an empty name: the library's own folder.
fs::path Below(const fs::path& library, const std::string& folder)
{
    return folder.empty() ? library : library / folder;
}

} // namespace

// A command's outputs are written whole, all or none; what cannot be written is refused and left
// as it was (the old writer removed a read-only file, and a folder, it failed to write); a file
// is replaced through a new one beside it where its folder allows, else written in place.
TEST(ToolFiles, OutputsAreWrittenWholeOrNoneAndNothingThatWasThereIsRemoved)
{
    struct Case {
        const char* what;
        std::vector<std::string> outputs;           // below the row's folder; each gets the bytes "new"
        rlim_t sizeLimit;                           // a disk with room for this many bytes a file; 0: room
        std::string refused;                        // the output named as not written; empty: all written
        std::map<std::string, std::string> changed; // entries after, where they differ from before
    };
    const Case cases[] = {
        {"a read-only file", {"open/read-only"}, 0, "open/read-only", {}},
        {"a folder", {"open/folder"}, 0, "open/folder", {}},
        {"a new file where none may be made", {"closed/new"}, 0, "closed/new", {}},
        {"a writable file where none may be made, in place",
         {"closed/writable"},
         0,
         "",
         {{"closed/writable", "666 new"}}},
        {"a shorter output in place over a longer file leaves none of its tail",
         {"closed/long"},
         0,
         "",
         {{"closed/long", "666 new"}}},
        {"a file of the person's own where none may be made, in place",
         {"closed/own"},
         0,
         "",
         {{"closed/own", "640 new"}}},
        {"a file of the person's own, replaced", {"open/own"}, 0, "", {{"open/own", "640 new"}}},
        {"a link stays a link, its target replaced", {"open/link"}, 0, "", {{"open/own", "640 new"}}},
        {"a link to a file of the person's own where none may be made, its target in place",
         {"open/link-out"},
         0,
         "",
         {{"closed/own", "640 new"}}},
        {"a new file", {"open/new"}, 0, "", {{"open/new", "644 new"}}},
        {"one output refused stops all", {"open/new", "open/own", "open/read-only"}, 0, "open/read-only", {}},
        {"an output in a missing folder stops all", {"open/new", "missing/new"}, 0, "missing/new", {}},
        {"a full disk keeps a file's old contents", {"open/own"}, 2, "open/own", {}},
        {"a full disk keeps a link's target's old contents", {"open/link"}, 2, "open/link", {}},
        {"a full disk leaves no new file", {"open/new"}, 2, "open/new", {}},
    };
    const std::vector<uint8_t> bytes{'n', 'e', 'w'};
    std::vector<std::function<std::string()>> works;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const fs::path root = qmtest::TempDir() / ("row" + std::to_string(i));
        MakeFolders(root);
        std::vector<ToolOutput> outputs;
        for (const std::string& o : cases[i].outputs)
            outputs.push_back({root / o, bytes});
        works.push_back([outputs, limit = cases[i].sizeLimit]() -> std::string {
            const auto full = limit ? std::make_unique<qmtest::FileSizeLimit>(limit) : nullptr;
            WriteToolFiles(outputs);
            return "written";
        });
    }
    const std::vector<std::string> answers = AsPerson(works);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        const fs::path root = qmtest::TempDir() / ("row" + std::to_string(i));
        EXPECT_EQ(answers[i],
                  c.refused.empty() ? "written" : "threw: " + (root / c.refused).string() + ": cannot write");
        std::map<std::string, std::string> expected = kFoldersAsMade;
        for (const auto& [name, entry] : c.changed)
            expected[name] = entry;
        EXPECT_EQ(qmtest::FolderEntries(root), expected);
        SetMode(root / "closed", 0755); // so that the test's folder can be removed
    }
}

namespace {

// Small inputs every tool command that writes a file works on, readable by the person.
struct Inputs {
    fs::path folder = qmtest::TempDir() / "in";
    std::string picture = (folder / "picture.png").string();
    std::string sound = (folder / "sound.wav").string();
    std::string clip = (folder / "clip.smk").string();
    std::string sequence = (folder / "anims.txt").string();
    std::string cels = (folder / "cels.txt").string();
    std::string library = (folder / "lib").string();
    std::string engine = (folder / "engine").string();
    std::string river = (folder / "river").string();

    Inputs()
    {
        std::vector<uint8_t> pixels(64);
        std::vector<PngColor> grey(256);
        for (size_t i = 0; i < grey.size(); ++i)
            grey[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(i), static_cast<uint8_t>(i)};
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = static_cast<uint8_t>(i * 3);
        fs::create_directories(folder);
        WriteIndexedPng(picture, 8, 8, pixels, grey);
        qmtest::WriteFile(sound, WavBytes({1, 8, 11025, std::vector<uint8_t>(64, 0x90)}));
        qmtest::WriteFile(sequence, "anim 0 0 1 1\nframe 0 0 0 0 1 0\n");
        qmtest::WriteFile(cels, "anchor 0 0\n");
        fs::create_directories(folder / "lib" / "CBM");
        fs::create_directories(folder / "lib" / "CSN");
        Expect(qmtest::RunTool(RunQmImg, {"cbm", picture, (folder / "lib" / "CBM" / "000001.CBM").string()}));
        Expect(qmtest::RunTool(RunQmSnd, {"make", sound, (folder / "lib" / "CSN" / "000001.CSN").string()}));
        Expect(qmtest::RunTool(RunQmSmk, {"make", "--wav", sound, clip, picture}));
        fs::copy(qmtest::SourceDir() / "data" / "engine", engine, fs::copy_options::recursive);
        fs::copy(qmtest::SourceDir() / "data" / "game" / "QM3Data", river, fs::copy_options::recursive);
        OpenToOthers(folder);
    }
    static void Expect(const qmtest::ToolRun& r) { EXPECT_EQ(r.status, 0) << r.err; }
};

} // namespace

// Every tool command that writes a file, asked to write over a read-only file or a folder: it
// says it cannot write, and the file or folder is as it was.
TEST(ToolFiles, EveryToolLeavesAnOutputItCannotWriteAsItWas)
{
    const Inputs in;
    struct Case {
        const char* tool;
        qmtest::ToolMain main;
        std::vector<std::string> args; // "OUT" stands for the output
    };
    const Case cases[] = {
        {"qmlib", RunQmLib, {"pack", in.library, "OUT"}},
        {"qmimg", RunQmImg, {"clt", in.picture, "OUT"}},
        {"qmimg", RunQmImg, {"cbm", in.picture, "OUT"}},
        {"qmimg", RunQmImg, {"imv", in.picture, "OUT"}},
        {"qmimg", RunQmImg, {"rls", in.picture, "OUT"}},
        {"qmimg", RunQmImg, {"show", in.library, "CBM", "1", "OUT"}},
        {"qmscreen", RunQmScreen, {in.engine, "--tpl", "1000", "OUT"}},
        {"qmsnd", RunQmSnd, {"make", in.sound, "OUT"}},
        {"qmsnd", RunQmSnd, {"wav", in.library, "1", "OUT"}},
        {"qmsmk", RunQmSmk, {"make", "OUT", in.picture}},
        {"qmsmk", RunQmSmk, {"decode", in.clip, "OUT", "OUT"}},
        {"qmsmk", RunQmSmk, {"show", in.clip, "--frame", "0", "OUT"}},
        {"qmseq", RunQmSeq, {"seq", in.sequence, "OUT"}},
        {"qmseq", RunQmSeq, {"cel", in.cels, "OUT"}},
        {"qmriver",
         RunQmRiver,
         {"render", in.river, "--records", "7010", "7011", "7012", "--river", "0", "--detail", "0", "OUT"}},
    };
    const char* const kOutputs[] = {"open/read-only", "open/folder"};
    std::vector<std::function<std::string()>> works;
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        for (const char* output : kOutputs) {
            const fs::path root = qmtest::TempDir() / ("out" + std::to_string(works.size()));
            MakeFolders(root);
            const std::string out = (root / output).string();
            std::vector<std::string> args = c.args;
            std::replace(args.begin(), args.end(), std::string("OUT"), out);
            works.push_back(ToolWork(c.main, args));
            expected.push_back("1 " + std::string(c.tool) + ": " + out + ": cannot write\n");
        }
    }
    const std::vector<std::string> answers = AsPerson(works);
    for (size_t i = 0; i < works.size(); ++i) {
        const Case& c = cases[i / std::size(kOutputs)];
        std::string command = c.tool;
        for (const std::string& a : c.args)
            command += " " + a;
        SCOPED_TRACE(command + " over " + kOutputs[i % std::size(kOutputs)]);
        const fs::path root = qmtest::TempDir() / ("out" + std::to_string(i));
        EXPECT_EQ(answers[i], expected[i]);
        EXPECT_EQ(qmtest::FolderEntries(root), kFoldersAsMade);
        SetMode(root / "closed", 0755);
    }
}

// An unpack into a folder the person cannot write is refused, and the folder stays, empty; one
// given a read-only file is refused before it writes.
TEST(ToolFiles, UnpackLeavesAFolderOrFileItCannotWriteAsItWas)
{
    qmtest::FolderLibraryWriter lib(qmtest::TempDir() / "lib");
    lib.Add("CBM", 1, "picture");
    OpenToOthers(lib.Folder());
    const std::string library = lib.Folder().string();
    const fs::path root = qmtest::TempDir() / "out";
    MakeFolders(root);
    SetMode(root / "closed", 0755);
    fs::create_directory(root / "closed" / "empty");
    SetMode(root / "closed", 0555);
    SetMode(root / "closed" / "empty", 0555);
    const std::string empty = (root / "closed" / "empty").string();
    const std::string made = (root / "closed" / "new").string();
    const std::string readOnly = (root / "open" / "read-only").string();
    const std::vector<std::string> answers = AsPerson({ToolWork(RunQmLib, {"unpack", library, made}),
                                                       ToolWork(RunQmLib, {"unpack", library, readOnly}),
                                                       ToolWork(RunQmLib, {"unpack", library, empty})});
    EXPECT_EQ(answers, (std::vector<std::string>{"1 qmlib: " + made + ": cannot write\n",
                                                 "1 qmlib: " + readOnly + ": not a new or empty folder\n",
                                                 "1 qmlib: " + empty + "/CBM: cannot write\n"}));
    std::map<std::string, std::string> expected = kFoldersAsMade;
    expected["closed/empty"] = "555 folder";
    EXPECT_EQ(qmtest::FolderEntries(root), expected);
    SetMode(root / "closed", 0755);
}

// A file the person may not read is refused by name: a resource file of a folder library by
// list, pack and unpack (which left it out, saying nothing), a text by qmseq.
TEST(ToolFiles, AFileThePersonMayNotReadIsRefusedByName)
{
    qmtest::FolderLibraryWriter lib(qmtest::TempDir() / "lib");
    lib.Add("CBM", 1, "picture");
    const fs::path secret = lib.Add("CBM", 2, "secret");
    const fs::path text = qmtest::TempDir() / "anims.txt";
    qmtest::WriteFile(text, "anim 0 0 1 1\n");
    OpenToOthers(qmtest::TempDir());
    SetMode(secret, 0);
    SetMode(text, 0);
    const fs::path root = qmtest::TempDir() / "out";
    MakeFolders(root);
    const std::string library = lib.Folder().string();
    const std::string out = (root / "open" / "new").string();
    const std::vector<std::string> answers = AsPerson(
        {ToolWork(RunQmLib, {"list", library}), ToolWork(RunQmLib, {"pack", library, out}),
         ToolWork(RunQmLib, {"unpack", library, out}), ToolWork(RunQmSeq, {"seq", text.string(), out})});
    const std::string unreadable = "1 qmlib: " + secret.string() + ": cannot read\n";
    EXPECT_EQ(answers, (std::vector<std::string>{unreadable, unreadable, unreadable,
                                                 "1 qmseq: " + text.string() + ": cannot read\n"}));
    EXPECT_EQ(qmtest::FolderEntries(root), kFoldersAsMade);
    SetMode(root / "closed", 0755);
}

// A folder of a folder library the person may not read is refused by name by list, pack and
// unpack, with nothing written or replaced. A type folder's resources were left out without a
// word; the library's own folder (000, or 311: the person may pass through it but not list it)
// listed nothing, packed an empty library and unpacked into an empty folder, all ending with 0.
TEST(ToolFiles, AFolderThePersonMayNotReadIsRefusedByName)
{
    struct Case {
        const char* folder; // below the library; empty: the library's own
        unsigned mode;
    };
    const Case cases[] = {{"SEQ", 0}, {"", 0}, {"", 0311}};
    std::vector<std::function<std::string()>> works;
    OpenToOthers(qmtest::TempDir());
    for (size_t i = 0; i < std::size(cases); ++i) {
        qmtest::FolderLibraryWriter lib(qmtest::TempDir() / ("lib" + std::to_string(i)));
        lib.Add("CBM", 1, "picture");
        lib.Add("SEQ", 1, "sequence");
        OpenToOthers(lib.Folder());
        SetMode(Below(lib.Folder(), cases[i].folder), cases[i].mode);
        const fs::path root = qmtest::TempDir() / ("out" + std::to_string(i));
        MakeFolders(root);
        const std::string library = lib.Folder().string();
        for (const auto& args :
             {std::vector<std::string>{"list", library},
              std::vector<std::string>{"pack", library, (root / "open" / "own").string()},
              std::vector<std::string>{"unpack", library, (root / "open" / "new").string()}})
            works.push_back(ToolWork(RunQmLib, args));
    }
    const std::vector<std::string> answers = AsPerson(works);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(std::string(cases[i].folder) + " " + std::to_string(cases[i].mode));
        const fs::path folder = Below(qmtest::TempDir() / ("lib" + std::to_string(i)), cases[i].folder);
        const std::string unreadable = "1 qmlib: " + folder.string() + ": cannot read\n";
        EXPECT_EQ(std::vector<std::string>(answers.begin() + 3 * i, answers.begin() + 3 * i + 3),
                  (std::vector<std::string>{unreadable, unreadable, unreadable}));
        const fs::path root = qmtest::TempDir() / ("out" + std::to_string(i));
        EXPECT_EQ(qmtest::FolderEntries(root), kFoldersAsMade);
        SetMode(root / "closed", 0755);
        SetMode(folder, 0755);
    }
}

// A resource whose file in a folder library the person may not read is said to be unreadable by
// the commands that load one resource, as qmsnd says it, rather than missing ("no resource").
TEST(ToolFiles, AResourceFileThePersonMayNotReadIsSaidToBeUnreadable)
{
    qmtest::FolderLibraryWriter lib(qmtest::TempDir() / "lib");
    const fs::path picture = qmtest::TempDir() / "picture.png";
    WriteIndexedPng(picture, 1, 1, {7}, std::vector<PngColor>(256));
    std::vector<fs::path> secrets;
    for (const char* type : {"CBM", "CLT", "SEQ", "STR", "LID"})
        secrets.push_back(lib.Add(type, 2, "secret"));
    const std::string cbm = qmtest::FolderLibraryWriter::FileName("CBM", 1);
    ASSERT_EQ(
        qmtest::RunTool(RunQmImg, {"cbm", picture.string(), (lib.Folder() / "CBM" / cbm).string()}).status,
        0);
    OpenToOthers(qmtest::TempDir());
    for (const fs::path& secret : secrets)
        SetMode(secret, 0);
    const std::string library = lib.Folder().string();
    const std::string out = (qmtest::TempDir() / "out.png").string();
    const std::vector<std::string> answers = AsPerson(
        {ToolWork(RunQmLib, {"extract", library, "CBM", "2"}),
         ToolWork(RunQmImg, {"show", library, "CBM", "2", out}),
         ToolWork(RunQmImg, {"show", library, "CBM", "1", "--palette", "2", out}),
         ToolWork(RunQmSeq, {"show", library, "SEQ", "2"}), ToolWork(RunQmLib, {"strings", library, "2"}),
         ToolWork(RunQmLib, {"record", library, "LID", "2"})});
    const auto unreadable = [&](const std::string& tool, const std::string& what) {
        return "1 " + tool + ": " + library + ": " + what + " cannot be read\n";
    };
    EXPECT_EQ(answers,
              (std::vector<std::string>{unreadable("qmlib", "CBM 2"), unreadable("qmimg", "CBM 2"),
                                        unreadable("qmimg", "CLT 2"), unreadable("qmseq", "SEQ 2"),
                                        unreadable("qmlib", "STR 2"), unreadable("qmlib", "LID 2")}));
    EXPECT_FALSE(fs::exists(out));
}

// A resource in a folder the person may not read is said to be unreadable by the commands that
// load one resource, rather than missing ("no resource"): a picture and a clip, each in its type
// folder's alternative folder "old", under type folders the person may not read (000) or list
// (311), or in a library whose own folder the person may not read or list, which names the type
// folders' alternative folders.
TEST(ToolFiles, AResourceInAFolderThePersonMayNotReadIsSaidToBeUnreadable)
{
    struct Case {
        bool typeFolders; // the type folders CBM and SMK; else the library's own folder
        unsigned mode;
    };
    const Case cases[] = {{true, 0}, {true, 0311}, {false, 0}, {false, 0311}};
    const auto closed = [](const fs::path& library, const Case& c) {
        return c.typeFolders ? std::vector<fs::path>{library / "CBM", library / "SMK"}
                             : std::vector<fs::path>{library};
    };
    const fs::path picture = qmtest::TempDir() / "picture.png";
    // 4 x 4, the smallest frame a clip takes: the picture is the clip's one frame too.
    WriteIndexedPng(picture, 4, 4, std::vector<uint8_t>(16, 7), std::vector<PngColor>(256));
    OpenToOthers(qmtest::TempDir());
    std::vector<std::function<std::string()>> works;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const fs::path library = qmtest::TempDir() / ("lib" + std::to_string(i));
        const fs::path cbm = library / "CBM" / "old" / qmtest::FolderLibraryWriter::FileName("CBM", 1);
        const fs::path smk = library / "SMK" / "old" / qmtest::FolderLibraryWriter::FileName("SMK", 1);
        fs::create_directories(cbm.parent_path());
        fs::create_directories(smk.parent_path());
        ASSERT_EQ(qmtest::RunTool(RunQmImg, {"cbm", picture.string(), cbm.string()}).status, 0);
        ASSERT_EQ(qmtest::RunTool(RunQmSmk, {"make", smk.string(), picture.string()}).status, 0);
        OpenToOthers(library);
        for (const fs::path& folder : closed(library, cases[i]))
            SetMode(folder, cases[i].mode);
        const std::string out = (qmtest::TempDir() / ("out" + std::to_string(i) + ".png")).string();
        works.push_back(ToolWork(RunQmLib, {"extract", library.string(), "CBM", "1"}));
        works.push_back(ToolWork(RunQmImg, {"show", library.string(), "CBM", "1", out}));
        works.push_back(ToolWork(RunQmSmk, {"info", "--lib", library.string(), "1"}));
    }
    const std::vector<std::string> answers = AsPerson(works);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(std::string(cases[i].typeFolders ? "type folders " : "library ") +
                     std::to_string(cases[i].mode));
        const fs::path library = qmtest::TempDir() / ("lib" + std::to_string(i));
        const auto unreadable = [&](const std::string& tool, const std::string& what) {
            return "1 " + tool + ": " + library.string() + ": " + what + " cannot be read\n";
        };
        EXPECT_EQ(std::vector<std::string>(answers.begin() + 3 * i, answers.begin() + 3 * i + 3),
                  (std::vector<std::string>{unreadable("qmlib", "CBM 1"), unreadable("qmimg", "CBM 1"),
                                            unreadable("qmsmk", "SMK 1")}));
        EXPECT_FALSE(fs::exists(qmtest::TempDir() / ("out" + std::to_string(i) + ".png")));
        for (const fs::path& folder : closed(library, cases[i]))
            SetMode(folder, 0755);
    }
}

} // namespace tool_files_test
