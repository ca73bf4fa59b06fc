/*
 * Tests CDoc, a typed binary document. It writes values into a temporary file next to its target
 * and replaces the target only when CommitSave succeeds, and it reads values back after checking a
 * header. The fixture maps drive C onto a temporary folder, so "C:\\saves\\..." paths land under
 * root_/saves. Each test builds a document with Document(), opens it with OpenForSave or
 * OpenForLoad, writes or reads, and then inspects the bytes and names in the folder. Errors latch
 * in GetError until SetError resets them, so a chain of calls needs only one check at its end.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/framework/ApplHooks.h"
#include "engine/framework/Doc.h"
#include "platform/files/FileReplace.h"
#include "platform/files/Files.h"
#include "platform/windows/Dialogs.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/FolderLibraryWriter.h"
#include "tests/support/TestEnv.h"

namespace fs = std::filesystem;

namespace {

// The type code that every header in these tests carries after the magic. ReadHeader compares it,
// and HeaderChecks changes byte 7 to get kWrongType.
constexpr uint32_t kType = 0x514D3347; // "QM3G"

using Bytes = std::vector<uint8_t>;

class Doc : public ::testing::Test {
protected:
    // Each test starts with an empty saves folder and a single fixed drive C, so Windows-style
    // paths resolve under root_.
    void SetUp() override
    {
        root_ = qmtest::TempDir() / "c";
        fs::create_directories(root_ / "saves");
        plat::SetDrives({{'C', root_, plat::DriveKind::Fixed}});
    }
    Bytes Contents(const fs::path& path)
    {
        // A file that cannot be opened gives an empty vector, because the stream yields no
        // characters.
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    void Put(const fs::path& path, const Bytes& bytes)
    {
        qmtest::WriteFile(path, std::string(bytes.begin(), bytes.end()));
    }
    // The three strings reach the save dialog as the filter description, the filter pattern and
    // the suggested file name (see the dialog test below).
    std::unique_ptr<CDoc> Document(const char* path = "C:\\saves\\game.qm3")
    {
        return std::make_unique<CDoc>("Saved games", "*.qm3", "My trip", std::make_unique<CFileSpec>(path));
    }
    // The names in the saves folder: a finished save leaves no temporary file behind.
    std::vector<std::string> Saves()
    {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(root_ / "saves"))
            names.push_back(e.path().filename().string());
        // Sorting makes comparisons with expected vectors independent of directory order;
        // "game.qm3" sorts before "game.qm3.~0" because it is a prefix of it.
        std::sort(names.begin(), names.end());
        return names;
    }
    fs::path Target() const { return root_ / "saves" / "game.qm3"; }
    fs::path root_;
};

// Every typed value once, and the bytes they make.
void WriteEverything(CDoc& d)
{
    // WriteBlock stores the block's size as four bytes and then its contents, which makes the
    // 0,0,0,3,'x','y','z' tail of kEverything.
    CMemory block(3);
    block.PutBytes("xyz", 3, 0);
    d.WriteHeader(kType, 257);
    // Every write returns the document, so several values can be chained on one line.
    d.WriteByte(0xAB).WriteShort(-2).WriteLong(0x01020304).WriteDouble(1.5).WriteFloat(1.5f);
    d.WritePoint(CPoint(3, 4)).WriteRect(CRect(1, 2, 3, 4));
    // An empty CStr writes only its zero length, which is the four zero bytes after "abc" in the
    // table.
    d.WriteString(CStr("abc")).WriteString(CStr()).WriteCounted("\x01\x02", 2).WriteBlock(block);
}

// The exact file that WriteEverything must produce: 10 + 7 + 8 + 8 + 4 + 8 + 11 + 13 = 69 bytes.
// For example, short -2 is 0xFF 0xFE in big-endian two's complement, and the long 0x01020304
// appears as 01 02 03 04.
const Bytes kEverything = {
    'V',  'O',  'R',  'T',  0x51, 0x4D, 0x33, 0x47, 0x01, 0x01,    // header, version 257
    0xAB, 0xFF, 0xFE, 0x01, 0x02, 0x03, 0x04,                      // byte, short, long
    0x3F, 0xF8, 0,    0,    0,    0,    0,    0,                   // double 1.5, big-endian
    0,    0,    0,    0,    0,    0,    0xF8, 0x3F,                // float 1.5, little-endian double
    0,    3,    0,    4,                                           // point: h, v
    0,    1,    0,    2,    0,    3,    0,    4,                   // rect: top, left, bottom, right
    0,    0,    0,    3,    'a',  'b',  'c',  0,    0,    0,    0, // strings
    0,    0,    0,    2,    1,    2,    0,    0,    0,    3,    'x', 'y', 'z', // counted bytes, block
};

TEST_F(Doc, RoundTripsEveryTypedValueByteForByte)
{
    auto doc = Document();
    ASSERT_EQ(doc->OpenForSave(0, nullptr), CDoc::kOk);
    WriteEverything(*doc);
    // The byte count is already complete before the commit, so it measures what was written to the
    // temporary file.
    EXPECT_EQ(doc->GetByteCount(), static_cast<int32_t>(kEverything.size()));
    ASSERT_EQ(doc->CommitSave(), CDoc::kOk);
    EXPECT_EQ(Contents(Target()), kEverything);

    // The same CDoc reopens its committed file for reading, so no new spec is needed.
    ASSERT_EQ(doc->OpenForLoad(), CDoc::kOk);
    // A range with equal bounds accepts version 257 and no other.
    ASSERT_EQ(doc->ReadHeader(kType, 257, 257), CDoc::kOk);
    EXPECT_EQ(doc->GetVersion(), 257);
    uint8_t b = 0;
    int16_t s = 0;
    int32_t l = 0;
    double dbl = 0;
    float f = 0;
    CPoint p;
    CRect r;
    // "empty" starts with text, so the test proves that reading a zero-length string clears it
    // instead of leaving it unchanged.
    CStr abc, empty("not empty");
    char counted[8] = {};
    // Starts at -1 so the test proves that ReadCounted reports the stored length (2) through the
    // pointer, even though the buffer holds 8.
    int32_t stored = -1;
    CMemory block;
    doc->ReadByte(b).ReadShort(s).ReadLong(l).ReadDouble(dbl).ReadFloat(f).ReadPoint(p).ReadRect(r);
    doc->ReadString(abc).ReadString(empty).ReadCounted(counted, sizeof counted, &stored).ReadBlock(block);
    // One check covers the whole chain because a failing read latches its error and later reads do
    // nothing.
    ASSERT_EQ(doc->GetError(), CDoc::kOk);
    EXPECT_EQ(b, 0xAB);
    EXPECT_EQ(s, -2);
    EXPECT_EQ(l, 0x01020304);
    EXPECT_EQ(dbl, 1.5);
    EXPECT_EQ(f, 1.5f);
    EXPECT_EQ(p, CPoint(3, 4));
    EXPECT_EQ(r, CRect(1, 2, 3, 4));
    EXPECT_STREQ(abc.GetText(), "abc");
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(stored, 2);
    EXPECT_EQ(counted[1], 2);
    ASSERT_EQ(block.GetSize(), 3);
    char xyz[3];
    block.GetBytes(xyz, 3, 0);
    EXPECT_EQ(std::string(xyz, 3), "xyz");
}

TEST_F(Doc, HeaderChecks)
{
    struct Case {
        const char* name;
        Bytes file;
        int16_t error;
    };
    // A valid ten-byte header with version bytes 0x01 0x00, that is 256. The cases change one
    // byte: byte 9 set to 0x05 gives 0x0105, the top of the range; byte 8 set to 0x00 gives
    // 0x0000, below it; byte 9 set to 0x06 gives 0x0106, above it.
    const Bytes good = {'V', 'O', 'R', 'T', 0x51, 0x4D, 0x33, 0x47, 0x01, 0x00};
    // Copies good and replaces the single byte at index at, so each case differs from a valid
    // header in exactly one place.
    auto with = [&](size_t at, uint8_t v) {
        Bytes b = good;
        b[at] = v;
        return b;
    };
    const Case cases[] = {
        {"lowest version", with(9, 0x00), CDoc::kOk},
        {"highest version", with(9, 0x05), CDoc::kOk},
        {"below the range", with(8, 0x00), CDoc::kBadVersion},
        {"above the range", with(9, 0x06), CDoc::kBadVersion},
        {"bad magic", with(0, 'W'), CDoc::kBadMagic},
        {"other type", with(7, 'H'), CDoc::kWrongType},
        {"shorter than a header", Bytes(good.begin(), good.begin() + 9), CDoc::kStreamFailure},
    };
    for (const Case& c : cases) {
        // Each case rewrites the target and uses a fresh document, so no error or file position
        // carries over from the case before.
        Put(Target(), c.file);
        auto doc = Document();
        ASSERT_EQ(doc->OpenForLoad(), CDoc::kOk) << c.name;
        // The accepted range is inclusive at both ends: 0x100 and 0x105 are both kOk.
        EXPECT_EQ(doc->ReadHeader(kType, 0x100, 0x105), c.error) << c.name;
    }
    auto missing = Document("C:\\saves\\none.qm3");
    // Opening a missing file fails with kStreamFailure, and a following ReadHeader reports the
    // same error.
    EXPECT_EQ(missing->OpenForLoad(), CDoc::kStreamFailure);
    EXPECT_EQ(missing->ReadHeader(kType, 0, 9), CDoc::kStreamFailure);
}

TEST_F(Doc, HostileLengthsAreRefusedAndNothingIsRead)
{
    struct Case {
        const char* name;
        int32_t length;
    };
    const Case cases[] = {{"negative", -1}, {"above the capacity", 9}, {"above the file", 1000}};
    for (const Case& c : cases) {
        const uint32_t n = static_cast<uint32_t>(c.length);
        // The length goes in as a four-byte big-endian prefix. -1 becomes 0xFFFFFFFF; 9 is more
        // than the 8-byte buffer; 1000 is more than the 24-byte file.
        Bytes file = {static_cast<uint8_t>(n >> 24), static_cast<uint8_t>(n >> 16),
                      static_cast<uint8_t>(n >> 8), static_cast<uint8_t>(n)};
        file.resize(file.size() + 20, 'q');
        // kind 0 reads counted bytes, kind 1 a string and kind 2 a block. Strings and blocks take
        // no capacity, so the length 9 applies only to kind 0 and the other kinds skip it.
        for (int kind = 0; kind < 3; ++kind) {
            Put(Target(), file);
            auto doc = Document();
            ASSERT_EQ(doc->OpenForLoad(), CDoc::kOk);
            char buffer[8] = {};
            CStr text("kept");
            CMemory block(2);
            if (kind == 0)
                doc->ReadCounted(buffer, sizeof buffer);
            else if (kind == 1 && c.length != 9) // a string has no capacity
                doc->ReadString(text);
            else if (kind == 2 && c.length != 9)
                doc->ReadBlock(block);
            else
                continue;
            // Every refused read must latch kStreamFailure and leave its destination as it was: a
            // zero buffer, the text "kept" and a block of size 2.
            EXPECT_EQ(doc->GetError(), CDoc::kStreamFailure) << c.name << " kind " << kind;
            EXPECT_EQ(buffer[0], 0) << c.name;
            EXPECT_STREQ(text.GetText(), "kept") << c.name;
            EXPECT_EQ(block.GetSize(), 2) << c.name;
        }
    }
}

TEST_F(Doc, ErrorsLatchAndStopTheByteCount)
{
    Put(Target(), Bytes{1, 2});
    auto doc = Document();
    ASSERT_EQ(doc->OpenForLoad(), CDoc::kOk);
    // The file is open for reading only, so the first write fails.
    doc->WriteLong(7);
    EXPECT_EQ(doc->GetError(), CDoc::kStreamFailure);
    // The write that fails still adds its 4 bytes to the count. Once the error is latched, later
    // writes add nothing, so the count stays at 4.
    EXPECT_EQ(doc->GetByteCount(), 4);
    doc->WriteLong(7).WriteString(CStr("abc"));
    EXPECT_EQ(doc->GetByteCount(), 4);
    int32_t v = 42;
    doc->ReadLong(v);
    // With the error latched, the read leaves v untouched.
    EXPECT_EQ(v, 42);
    // Clearing the error lets the next read try the file again.
    doc->SetError(CDoc::kOk);
    doc->ReadLong(v); // only two bytes in the file
    EXPECT_EQ(doc->GetError(), CDoc::kStreamFailure);
    // A read that finds too few bytes sets the error and still leaves its destination as it was.
    EXPECT_EQ(v, 42);
}

TEST_F(Doc, WithOutputOffWritesOnlyCount)
{
    Put(Target(), Bytes{9, 9, 9});
    auto doc = Document();
    ASSERT_EQ(doc->OpenForSave(0, nullptr), CDoc::kOk);
    // With output off, writes only advance the byte count, so a document's size can be measured
    // without touching the disk.
    doc->SetOutput(false);
    doc->WriteHeader(kType, 1);
    doc->WriteLong(5).WriteString(CStr("hello"));
    // Header 10 + long 4 + string (4-byte length + 5 characters = 9) gives 23.
    EXPECT_EQ(doc->GetByteCount(), 10 + 4 + 9);
    // Closing without a commit leaves the old three bytes, and, as Saves shows, no temporary file.
    doc->CloseFile();
    EXPECT_EQ(Contents(Target()), (Bytes{9, 9, 9}));
    EXPECT_EQ(Saves(), std::vector<std::string>{"game.qm3"});
}

TEST_F(Doc, ASaveReplacesTheWholeFileOnlyWhenCommitted)
{
    // The old file is longer than the new document: no old tail may remain.
    Put(Target(), Bytes(200, 0xEE));
    auto doc = Document();
    ASSERT_EQ(doc->OpenForSave(0, nullptr), CDoc::kOk);
    WriteEverything(*doc);
    EXPECT_EQ(Contents(Target()), Bytes(200, 0xEE)); // untouched until the commit
    // The folder sync count is read before the commit, so exactly one sync can be credited to it.
    const uint64_t syncs = plat::GetFolderSyncCount();
    ASSERT_EQ(doc->CommitSave(), CDoc::kOk);
    EXPECT_EQ(plat::GetFolderSyncCount(), syncs + 1); // the rename made durable
    EXPECT_EQ(Contents(Target()), kEverything);
    EXPECT_EQ(Saves(), std::vector<std::string>{"game.qm3"});

    // A document saved again writes to the same file, without a dialog.
    ASSERT_EQ(doc->OpenForSave(0, nullptr), CDoc::kOk);
    // Only a 10-byte header is written, so the size check shows that the earlier 69-byte contents
    // were replaced entirely and not overwritten in place.
    doc->WriteHeader(kType, 2);
    ASSERT_EQ(doc->CommitSave(), CDoc::kOk);
    EXPECT_EQ(Contents(Target()).size(), 10u);
    // The document already has a file spec, so neither save asked a dialog.
    EXPECT_TRUE(plat::GetScriptedDialogs().FileLog().empty());
}

TEST_F(Doc, ASaveThatIsNotCommittedLeavesThePreviousFile)
{
    Put(Target(), Bytes{1, 2, 3});
    struct Case {
        const char* name;
        void (*end)(CDoc&);
        int16_t error;
    };
    // Three ways a save can end without a commit. A latched error makes CommitSave refuse, and the
    // error stays. CloseFile discards the temporary file, after which CommitSave reports kOk with
    // nothing to replace. OpenForLoad abandons the save.
    const Case cases[] = {
        {"failed write", [](CDoc& d) { d.SetError(CDoc::kStreamFailure), d.CommitSave(); },
         CDoc::kStreamFailure},
        {"file closed", [](CDoc& d) { d.CloseFile(), d.CommitSave(); }, CDoc::kOk},
        {"opened again", [](CDoc& d) { d.OpenForLoad(); }, CDoc::kOk},
    };
    for (const Case& c : cases) {
        auto doc = Document();
        ASSERT_EQ(doc->OpenForSave(0, nullptr), CDoc::kOk);
        WriteEverything(*doc);
        c.end(*doc);
        EXPECT_EQ(doc->GetError(), c.error) << c.name;
        // In every case the target keeps its old three bytes, and the temporary file is gone.
        EXPECT_EQ(Contents(Target()), (Bytes{1, 2, 3})) << c.name;
        EXPECT_EQ(Saves(), std::vector<std::string>{"game.qm3"}) << c.name;
    }
    {
        auto doc = Document();
        ASSERT_EQ(doc->OpenForSave(0, nullptr), CDoc::kOk);
        WriteEverything(*doc);
    } // destroyed without a commit
    // Destroying an uncommitted document also discards its temporary file.
    EXPECT_EQ(Contents(Target()), (Bytes{1, 2, 3}));
    EXPECT_EQ(Saves(), std::vector<std::string>{"game.qm3"});
}

TEST_F(Doc, ASaveRemovesTheTemporaryFilesThatSavesCutShortLeftOfItsFile)
{
    // Every temporary name of the file taken by a save that was killed before its rename.
    Put(Target(), Bytes{1, 2, 3});
    // Temporary names ~0 to ~99, all of them taken, so the commit must remove every one of them
    // and not just one.
    for (int i = 0; i < 100; ++i)
        Put(root_ / "saves" / ("game.qm3.~" + std::to_string(i)), Bytes(7, 0x55));
    Put(root_ / "saves" / "other.qm3.~0", Bytes{9}); // another file's: left for its own save
    auto doc = Document();
    ASSERT_EQ(doc->OpenForSave(0, nullptr), CDoc::kOk);
    WriteEverything(*doc);
    ASSERT_EQ(doc->CommitSave(), CDoc::kOk);
    EXPECT_EQ(Contents(Target()), kEverything);
    // The commit removes only names derived from its own target; other.qm3.~0 survives.
    EXPECT_EQ(Saves(), (std::vector<std::string>{"game.qm3", "other.qm3.~0"}));
}

TEST_F(Doc, ASaveInProgressKeepsItsTemporaryFileFromAnotherSave)
{
    auto first = Document();
    ASSERT_EQ(first->OpenForSave(0, nullptr), CDoc::kOk);
    first->WriteHeader(kType, 1);
    // Left by a save cut short while the first one writes: nobody can tell it from the first
    // save's file, so it stays until a save finds nobody else writing in the folder.
    Put(root_ / "saves" / "game.qm3.~7", Bytes{7});
    auto second = Document();
    ASSERT_EQ(second->OpenForSave(0, nullptr), CDoc::kOk);
    second->WriteHeader(kType, 2);
    // While both saves are open, each holds its own temporary name (~0 and ~1), next to the stray
    // ~7.
    EXPECT_EQ(Saves(), (std::vector<std::string>{"game.qm3.~0", "game.qm3.~1", "game.qm3.~7"}));
    ASSERT_EQ(second->CommitSave(), CDoc::kOk);
    ASSERT_EQ(first->CommitSave(), CDoc::kOk);
    // Byte 9 is the low byte of the header version. The first document committed last, so its
    // version 1 wins.
    EXPECT_EQ(Contents(Target())[9], 1); // the version of the save committed last
    // ~7 survives both commits. It disappears only with the later save, which is started while no
    // other save is open.
    EXPECT_EQ(Saves(), (std::vector<std::string>{"game.qm3", "game.qm3.~7"}));

    ASSERT_EQ(first->OpenForSave(0, nullptr), CDoc::kOk);
    first->WriteHeader(kType, 3);
    ASSERT_EQ(first->CommitSave(), CDoc::kOk);
    EXPECT_EQ(Saves(), std::vector<std::string>{"game.qm3"});
}

using qmtest::FileSizeLimit;

TEST_F(Doc, ASaveFailingHalfWayOnAFullDiskKeepsThePreviousSave)
{
    const Bytes previous(3000, 0x5A);
    Put(Target(), previous);
    auto doc = Document();
    ASSERT_EQ(doc->OpenForSave(0, nullptr), CDoc::kOk);
    int16_t error;
    {
        // While full exists, the file size limit is 1024 bytes. The save writes 10 + 10 × (4 +
        // 500) = 5050 bytes, so the writes fail partway through, and the commit inside the scope
        // must report it.
        const FileSizeLimit full(1024);
        doc->WriteHeader(kType, 1);
        const Bytes chunk(500, 0x11);
        for (int i = 0; i < 10; ++i)
            doc->WriteCounted(chunk.data(), static_cast<int32_t>(chunk.size()));
        error = doc->CommitSave();
    }
    EXPECT_EQ(error, CDoc::kStreamFailure);
    // The checks run after the limit is lifted. The old 3000 bytes are intact, and the temporary
    // file is gone.
    EXPECT_EQ(Contents(Target()), previous);
    EXPECT_EQ(Saves(), std::vector<std::string>{"game.qm3"});
}

TEST_F(Doc, AFailedReplacementIsReportedAndCleanedUp)
{
    // The target's name is taken by a folder that cannot be replaced by a file.
    fs::create_directories(Target() / "inside");
    auto doc = Document();
    ASSERT_EQ(doc->OpenForSave(0, nullptr), CDoc::kOk);
    doc->WriteHeader(kType, 1);
    EXPECT_EQ(doc->CommitSave(), CDoc::kStreamFailure);
    EXPECT_TRUE(fs::is_directory(Target() / "inside"));
    // The only entry left is the folder itself; the temporary file of the failed commit has been
    // removed.
    EXPECT_EQ(Saves(), std::vector<std::string>{"game.qm3"});

    // A save into a folder that does not exist cannot even start.
    auto lost = Document("C:\\nowhere\\game.qm3");
    // The temporary file cannot be created in a folder that does not exist, so OpenForSave fails
    // before anything is written.
    EXPECT_EQ(lost->OpenForSave(0, nullptr), CDoc::kStreamFailure);
}

TEST_F(Doc, WithoutAFileTheSaveDialogChoosesOneWithEveryWindowPaused)
{
    std::vector<std::string> calls;
    // The hooks record the order of calls, so the test can check that each dialog runs between one
    // pause and one restore.
    GetApplHooks().pauseAllWindows = [&] { calls.push_back("pause"); };
    GetApplHooks().restoreAllWindows = [&] { calls.push_back("restore"); };
    plat::ScriptedDialogs& dialogs = plat::GetScriptedDialogs();

    // Without a spec, the document's name is the default name it was given.
    CDoc doc("Saved games", "*.qm3", "My trip", nullptr);
    EXPECT_STREQ(doc.GetFileName()->GetText(), "My trip");
    dialogs.QueueFileCancel();
    // A cancelled dialog gives kNoFileChosen and leaves the document without a spec.
    EXPECT_EQ(doc.OpenForSave(0, "Save the game"), CDoc::kNoFileChosen);
    EXPECT_FALSE(doc.HasFileSpec());

    dialogs.QueueFile("C:\\saves\\quillmark.qm3");
    ASSERT_EQ(doc.OpenForSave(0, "Save the game"), CDoc::kOk);
    doc.WriteHeader(kType, 1);
    ASSERT_EQ(doc.CommitSave(), CDoc::kOk);
    EXPECT_EQ(Contents(root_ / "saves" / "quillmark.qm3").size(), 10u);
    // After the save, the document's name is the chosen file's name.
    EXPECT_STREQ(doc.GetFileName()->GetText(), "quillmark.qm3");

    // Two dialogs, so two pause/restore pairs, each in that order.
    EXPECT_EQ(calls, (std::vector<std::string>{"pause", "restore", "pause", "restore"}));
    ASSERT_EQ(dialogs.FileLog().size(), 2u);
    // Entry 1 is the dialog that returned a file; entry 0 was the cancelled one.
    const plat::FileDialogRequest& request = dialogs.FileLog()[1];
    EXPECT_EQ(request.kind, plat::FileDialogKind::Save);
    EXPECT_EQ(request.title, "Save the game");
    EXPECT_EQ(request.fileName, "My trip");
    ASSERT_EQ(request.filters.size(), 1u);
    EXPECT_EQ(request.filters[0].description, "Saved games");
    EXPECT_EQ(request.filters[0].pattern, "*.qm3");
    // The default extension is the extension of the filter pattern "*.qm3", without its dot.
    EXPECT_EQ(request.defaultExtension, "qm3");
}

TEST_F(Doc, SetFileSpecOpensTheNewFileForSaving)
{
    auto doc = Document();
    // SetFileSpec replaces the path and opens the new file for saving in one call, so a header can
    // be written straight away.
    ASSERT_EQ(doc->SetFileSpec(std::make_unique<CFileSpec>("C:\\saves\\other.qm3")), CDoc::kOk);
    doc->WriteHeader(kType, 3);
    ASSERT_EQ(doc->CommitSave(), CDoc::kOk);
    // Only other.qm3 exists: game.qm3, the original target, was never written.
    EXPECT_EQ(Saves(), std::vector<std::string>{"other.qm3"});
    EXPECT_STREQ(doc->GetFileName()->GetText(), "other.qm3");
}

} // namespace
