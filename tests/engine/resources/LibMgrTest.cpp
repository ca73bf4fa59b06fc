/*
 * Tests the library manager's ordered list of resource libraries. Most tests use FakeLib, an
 * in-memory CResLib whose resources sit in a map keyed by type and number, together with the
 * helpers Add, Order and LoadText to build the list and read it back. Add hands ownership of each
 * library to the manager but keeps a raw pointer, so a test can still fill or close the library
 * while the manager holds it. Order walks the list forward and then backward, so one string checks
 * both the next and prev links after each move, swap, removal or replacement. The static alive
 * count shows when the manager destroys a library it turned away or still held at its end. The
 * last tests write real folder and single-file libraries under a temporary drive C to check the
 * identity record a library reads when it opens.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <map>

#include "engine/framework/EngineStrings.h"
#include "engine/framework/File.h"
#include "engine/framework/FileSpecs.h"
#include "engine/resources/FoldLib.h"
#include "engine/resources/LibMgr.h"
#include "engine/resources/MegaLib.h"
#include "platform/Fatal.h"
#include "platform/windows/MessageBox.h"
#include "tests/support/FatalReports.h"
#include "tests/support/FolderLibraryWriter.h"
#include "tests/support/LibraryFixtures.h"
#include "tests/support/TestEnv.h"

namespace lib_mgr_test {

namespace {

// A library held in memory: enough to watch the manager's order, masks and statuses.
class FakeLib : public CResLib {
public:
    // Sets the identity fields directly instead of reading an identity record, marks the library
    // writable and opens it, so the manager asks it from the start; the defaults give every mask
    // bit and id 0, which is always appended rather than replacing a listed library.
    FakeLib(const char* name, uint32_t mask = 0xFFFFFFFF, int32_t id = 0, uint32_t version = 0)
    {
        name_ = CStr(name);
        mask_ = mask;
        id_ = id;
        version_ = version;
        writable_ = true;
        Open();
        // Paired with the decrement in the destructor, so alive equals the number of FakeLib
        // objects that exist; tests reset it to 0 before relying on it.
        ++alive;
    }
    ~FakeLib() override { --alive; }

    // Stores or overwrites the content under the key for type and number; WriteResource goes
    // through here too.
    void Put(const char* type, int32_t id, std::string content)
    {
        items_[Key(type, id)] = std::move(content);
    }

    bool HasResource(const char* type, int32_t id) override { return Find(type, id) != nullptr; }
    // Like every query here, it sets status before returning, so the manager's GetStatus reflects
    // the library that answered; the block receives a copy of the content, locked only while
    // copying.
    std::unique_ptr<CRsrcBlock> LoadResource(const char* type, int32_t id, bool) override
    {
        const std::string* s = Find(type, id);
        status_ = s ? kLibOk : kLibNotFound;
        if (!s)
            return nullptr;
        auto block = std::make_unique<CRsrcBlock>(type, id, static_cast<int32_t>(s->size()));
        std::memcpy(block->Lock(), s->data(), s->size());
        block->Unlock();
        return block;
    }
    // Never hands out a file, and reports kLibNoFile whether or not the resource is stored.
    std::unique_ptr<CFile> OpenResourceFile(const char*, int32_t, int32_t*, int32_t*, bool) override
    {
        status_ = kLibNoFile;
        return nullptr;
    }
    std::unique_ptr<CFileSpec> GetResourceFileSpec(const char* type, int32_t id) override
    {
        status_ = Find(type, id) ? kLibOk : kLibNotFound;
        // The spec holds only the library's name, not a real path.
        return status_ == kLibOk ? std::make_unique<CFileSpec>(name_.GetText()) : nullptr;
    }
    uint32_t GetResourceTime(const char* type, int32_t id) override
    {
        status_ = Find(type, id) ? kLibOk : kLibNotFound;
        // 42 is the fixed time every stored resource reports, which the pass-through test expects
        // back.
        return status_ == kLibOk ? 42 : 0;
    }
    int32_t GetResourceSize(const char* type, int32_t id) override
    {
        const std::string* s = Find(type, id);
        status_ = s ? kLibOk : kLibNotFound;
        // -1 marks a missing resource, matching the manager's answer when no library answers.
        return s ? static_cast<int32_t>(s->size()) : -1;
    }
    // Enumeration by index isn't modelled: every index gives -1.
    int32_t GetResourceId(const char*, int16_t) override { return -1; }
    int16_t ReadResource(const char* type, int32_t id, void* buffer, int32_t offset, int32_t count,
                         bool) override
    {
        const std::string* s = Find(type, id);
        status_ = s ? kLibOk : kLibNotFound;
        // Copies count bytes starting at offset within the stored content.
        if (s)
            std::memcpy(buffer, s->data() + offset, static_cast<size_t>(count));
        return status_;
    }
    int16_t WriteResource(const char* type, int32_t id, const void* data, int32_t size, bool,
                          int16_t) override
    {
        // Writing always succeeds and replaces any earlier content; the trailing flag and number
        // are ignored.
        Put(type, id, std::string(static_cast<const char*>(data), static_cast<size_t>(size)));
        status_ = kLibOk;
        return status_;
    }
    bool DeleteResource(const char* type, int32_t id) override
    {
        // erase on a map returns 0 or 1, which picks the status.
        status_ = items_.erase(Key(type, id)) ? kLibOk : kLibNotFound;
        return status_ == kLibOk;
    }
    int16_t SetResourceTime(const char* type, int32_t id, int32_t) override
    {
        // Only checks that the resource exists; no time is stored, so GetResourceTime still
        // answers 42 afterwards.
        status_ = Find(type, id) ? kLibOk : kLibNotFound;
        return status_;
    }

    // Shared by all tests; inline lets the static be defined inside the class.
    static inline int alive = 0;

private:
    // Type and number joined by a space, e.g. "CBM 100"; the type keeps its case, so lookups here
    // are case-sensitive.
    static std::string Key(const char* type, int32_t id)
    {
        return std::string(type) + " " + std::to_string(id);
    }
    // Returns a pointer into the map, or null when the key is absent.
    const std::string* Find(const char* type, int32_t id) const
    {
        const auto it = items_.find(Key(type, id));
        return it == items_.end() ? nullptr : &it->second;
    }
    std::map<std::string, std::string> items_;
};

// Returns a raw pointer to the library it hands over; the pointer is usable only while the manager
// keeps that library.
FakeLib* Add(CLibMgr& mgr, const char* name, uint32_t mask = 0xFFFFFFFF, int32_t id = 0, uint32_t version = 0)
{
    auto lib = std::make_unique<FakeLib>(name, mask, id, version);
    FakeLib* raw = lib.get();
    mgr.AddLibrary(std::move(lib));
    return raw;
}

// Names forward, a bar, then names backward: the list 1,3,2 gives "132|231", and an empty list
// gives "|"; a wrong prev link shows as a mismatch between the halves.
std::string Order(const CLibMgr& mgr)
{
    std::string out;
    for (CLibNode* n = mgr.GetFirstNode(); n; n = n->next)
        out += n->library->GetName().GetText();
    out += "|";
    for (CLibNode* n = mgr.GetLastNode(); n; n = n->prev)
        out += n->library->GetName().GetText();
    return out;
}

// The report flag is false, so a miss returns "(none)" here instead of ending the program.
std::string LoadText(CLibMgr& mgr, const char* type, int32_t id, uint32_t mask)
{
    auto block = mgr.LoadResource(type, id, mask, false);
    if (!block)
        return "(none)";
    std::string out(static_cast<const char*>(block->Lock()), static_cast<size_t>(block->GetSize()));
    block->Unlock();
    return out;
}

// Runs the call and returns the text of the fatal report it ends the program with.
std::string FatalReport(const std::function<void()>& call) { return qmtest::FatalBoxText(call); }

} // namespace

TEST(LibMgr, FirstLibraryInListOrderAnswersAndMovesChangeTheOrder)
{
    CLibMgr mgr;
    EXPECT_EQ(mgr.GetStatus(), kLibNotOpen);
    FakeLib* a = Add(mgr, "1");
    FakeLib* b = Add(mgr, "2");
    Add(mgr, "3");
    // Both a and b hold CBM 100; the first in list order answers, so moving b to the front changes
    // the answer.
    a->Put("CBM", 100, "from 1");
    b->Put("CBM", 100, "from 2");
    EXPECT_EQ(LoadText(mgr, "CBM", 100, 0xFFFFFFFF), "from 1");
    EXPECT_EQ(mgr.GetStatus(), kLibOk);
    mgr.MoveToFront(b);
    EXPECT_EQ(Order(mgr), "213|312");
    EXPECT_EQ(LoadText(mgr, "CBM", 100, 0xFFFFFFFF), "from 2");

    // Index 0 is now b in the list 2,1,3, so moving it to the back gives 1,3,2.
    mgr.MoveToBack(static_cast<int16_t>(0));
    EXPECT_EQ(Order(mgr), "132|231");
    mgr.MoveToFront(static_cast<int16_t>(0)); // already first: nothing
    mgr.MoveToFront(static_cast<int16_t>(3)); // beyond the list: nothing
    EXPECT_EQ(Order(mgr), "132|231");
    // Swapping the ends of 1,3,2 gives 2,3,1; swapping a library with itself leaves the list as it
    // was.
    mgr.SwapLibraries(static_cast<int16_t>(0), static_cast<int16_t>(2));
    EXPECT_EQ(Order(mgr), "231|132");
    mgr.SwapLibraries(a, a);
    EXPECT_EQ(Order(mgr), "231|132");
    // Indexes outside 0 to count-1 give null.
    EXPECT_EQ(mgr.GetLibraryAt(3), nullptr);
    EXPECT_EQ(mgr.GetLibraryAt(-1), nullptr);
    EXPECT_EQ(mgr.GetFirstLibrary(), b);
}

TEST(LibMgr, MoveToBackOfTheFirstOfThreeWalksBothWays)
{
    CLibMgr mgr;
    FakeLib* first = Add(mgr, "1");
    Add(mgr, "2");
    Add(mgr, "3");
    // The first of three has a neighbour on one side only, so both walks check that the head and
    // tail links are updated.
    mgr.MoveToBack(first);
    EXPECT_EQ(Order(mgr), "231|132");
    EXPECT_EQ(mgr.GetLastLibrary(), first);
}

TEST(LibMgr, MasksSelectTheLibrariesAsked)
{
    CLibMgr mgr;
    FakeLib* one = Add(mgr, "1", 0x1);
    one->Put("CBM", 100, "x");
    // The only library has mask 0x1, so a request with 0x2 asks nobody, while 0x3 shares bit 0 and
    // asks it.
    EXPECT_EQ(LoadText(mgr, "CBM", 100, 0x2), "(none)");
    EXPECT_NE(mgr.GetStatus(), kLibOk);
    EXPECT_FALSE(mgr.HasResource("CBM", 100, 0x2));
    EXPECT_TRUE(mgr.HasResource("CBM", 100, 0x3));
    EXPECT_EQ(mgr.GetResourceSize("CBM", 100, 0x2), -1);
    EXPECT_EQ(mgr.GetStatus(), kLibNotFound);
    // GetLibraryMask by index gives 0 past the end of the list.
    EXPECT_EQ(mgr.GetLibraryMask(0), 0x1u);
    EXPECT_EQ(mgr.GetLibraryMask(1), 0u);
    // A closed library is never asked.
    one->Close();
    EXPECT_EQ(LoadText(mgr, "CBM", 100, 0xFFFFFFFF), "(none)");
}

TEST(LibMgr, SameIdReplacesOnlyWithAGreaterVersion)
{
    CLibMgr mgr;
    FakeLib::alive = 0;
    // a and c share id 7, and c's version 3 is greater than a's 2, so c takes a's place and a is
    // destroyed, leaving alive at 2.
    Add(mgr, "a", 0xFFFFFFFF, 7, 2);
    Add(mgr, "b");
    Add(mgr, "c", 0xFFFFFFFF, 7, 3); // replaces a in its place
    EXPECT_EQ(mgr.GetCount(), 2);
    EXPECT_EQ(Order(mgr), "cb|bc");
    EXPECT_EQ(FakeLib::alive, 2);
    // d, with an equal version, and e, with a lower one, are turned away and destroyed, so alive
    // stays 2.
    Add(mgr, "d", 0xFFFFFFFF, 7, 3); // equal version: the listed one stays
    Add(mgr, "e", 0xFFFFFFFF, 7, 1);
    EXPECT_EQ(Order(mgr), "cb|bc");
    EXPECT_EQ(FakeLib::alive, 2);
    Add(mgr, "f"); // id 0 is always appended
    Add(mgr, "g");
    EXPECT_EQ(Order(mgr), "cbfg|gfbc");
    EXPECT_EQ(mgr.FindLibraryById(7)->GetName(), CStr("c"));
    // A null library leaves the list unchanged and sets kLibBadRange.
    mgr.AddLibrary(nullptr);
    EXPECT_EQ(mgr.GetStatus(), kLibBadRange);
    EXPECT_EQ(mgr.GetCount(), 4);
}

TEST(LibMgr, RemovedLibrariesGoBackToTheCaller)
{
    FakeLib::alive = 0;
    {
        CLibMgr mgr;
        FakeLib* only = Add(mgr, "1");
        // RemoveLibrary returns ownership, so the removed library lives on in out and still counts
        // in alive.
        std::unique_ptr<CResLib> out = mgr.RemoveLibrary(only);
        EXPECT_EQ(out.get(), only);
        EXPECT_EQ(mgr.GetCount(), 0);
        EXPECT_EQ(Order(mgr), "|");
        EXPECT_EQ(mgr.RemoveLibrary(only), nullptr);
        EXPECT_EQ(FakeLib::alive, 1);
        Add(mgr, "2");
        Add(mgr, "3");
        // In the list 2,3, index 1 is 3; once it is gone, index 1 lies past the end and gives
        // null.
        EXPECT_EQ(mgr.RemoveLibraryByIndex(1)->GetName(), CStr("3"));
        EXPECT_EQ(mgr.RemoveLibraryByIndex(1), nullptr);
        Add(mgr, "4");
        // The three alive are the one held by out, 2 and 4.
        EXPECT_EQ(FakeLib::alive, 3);
    }
    EXPECT_EQ(FakeLib::alive, 0); // the manager destroyed the two it still held
}

TEST(LibMgr, EmptyListAndUnansweredRequestsGiveStatusThree)
{
    CLibMgr mgr;
    char buf[4];
    EXPECT_EQ(LoadText(mgr, "CBM", 1, 0xFFFFFFFF), "(none)");
    EXPECT_EQ(mgr.GetStatus(), kLibNotFound);
    // With no libraries, every request reports kLibNotFound.
    EXPECT_EQ(mgr.ReadResource("CBM", 1, buf, 0, 1, 0xFFFFFFFF, false), kLibNotFound);
    EXPECT_EQ(mgr.GetResourceSize("CBM", 1, 0xFFFFFFFF), -1);
    EXPECT_EQ(mgr.GetResourceTime("CBM", 1, 0xFFFFFFFF), 0u);
    EXPECT_EQ(mgr.GetResourceFileSpec("CBM", 1, 0xFFFFFFFF), nullptr);
    EXPECT_FALSE(mgr.DeleteResource("CBM", 1, 0xFFFFFFFF));
    EXPECT_EQ(mgr.GetStatus(), kLibNotFound);
    // Nothing asked is never a success, not even after an earlier success.
    FakeLib* lib = Add(mgr, "1", 0x1);
    lib->Put("CBM", 1, "x");
    ASSERT_EQ(mgr.GetResourceSize("CBM", 1, 0x1), 1);
    EXPECT_EQ(mgr.WriteResource("CBM", 2, "y", 1, 0x2, false), kLibNotFound);
    EXPECT_EQ(mgr.SetResourceTime("CBM", 1, 5, 0x2), kLibNotFound);
    // UnsupportedOperation answers -1 and leaves kLibUnsupported as the status.
    EXPECT_EQ(mgr.UnsupportedOperation(1, 2), -1);
    EXPECT_EQ(mgr.GetStatus(), kLibUnsupported);
}

TEST(LibMgr, ResourceOperationsPassThroughToTheLibraryThatAnswers)
{
    CLibMgr mgr;
    FakeLib* ro = Add(mgr, "ro");
    FakeLib* rw = Add(mgr, "rw");
    ro->Put("STR", 8, "first");
    // ro comes first but is masked to 0x1, so requests with 0x2 skip it and reach rw.
    ro->SetMask(0x1);
    rw->Put("STR", 8, "second");

    char buf[3] = {};
    // Reading 2 bytes at offset 1 of "second" gives "ec".
    EXPECT_EQ(mgr.ReadResource("STR", 8, buf, 1, 2, 0x2, false), kLibOk);
    EXPECT_EQ(std::string(buf, 2), "ec");
    EXPECT_EQ(mgr.GetResourceTime("STR", 8, 0x2), 42u);
    CRsrcBlock block("TXT", 3, 2);
    std::memcpy(block.Lock(), "hi", 2);
    block.Unlock();
    // Writing a block goes to rw and must leave the block unlocked.
    EXPECT_EQ(mgr.WriteResource(&block, 0x2, false), kLibOk);
    EXPECT_EQ(block.GetLockCount(), 0);
    EXPECT_EQ(LoadText(mgr, "TXT", 3, 0xFFFFFFFF), "hi");
    // Deleting by block uses the block's type and number, TXT 3.
    EXPECT_TRUE(mgr.DeleteResource(&block, 0xFFFFFFFF));
    EXPECT_FALSE(mgr.HasResource("TXT", 3, 0xFFFFFFFF));
    EXPECT_EQ(mgr.SetResourceTime("STR", 8, 9, 0xFFFFFFFF), kLibOk);
}

TEST(LibMgr, ReportFlagEndsTheProgramWithMessageSixTypeAndNumber)
{
    // Only the seventh engine string is set; it begins each not-found report, followed by the type
    // and number.
    SetEngineStrings({"", "", "", "", "", "", "Cannot find resource "});
    CLibMgr mgr;
    Add(mgr, "1");
    char buf[2];
    EXPECT_EQ(FatalReport([&] { mgr.LoadResource("CBM", 1234567, 0xFFFFFFFF, true); }),
              "Fatal Error: Cannot find resource CBM 1234567\r\rFile: libmgr  Line: 437");
    EXPECT_EQ(FatalReport([&] { mgr.ReadResource("SND", -4, buf, 0, 1, 0xFFFFFFFF, true); }),
              "Fatal Error: Cannot find resource SND -4\r\rFile: libmgr  Line: 386");
    EXPECT_EQ(FatalReport([&] { mgr.OpenResourceFile("SMK", 2, nullptr, nullptr, 0xFFFFFFFF, true); }),
              "Fatal Error: Cannot find resource SMK 2\r\rFile: libmgr  Line: 493");
    // With an empty list the write finds no library and, since it is asked to report, ends the
    // program the same way.
    CLibMgr empty;
    EXPECT_EQ(FatalReport([&] { empty.WriteResource("TXT", 1, "x", 1, 0xFFFFFFFF, true); }),
              "Fatal Error: Cannot find resource TXT 1\r\rFile: libmgr  Line: 816");
}

TEST(LibMgr, GlobalManagerIsNeverNull)
{
    // A manager exists before any is set; SetLibMgr takes ownership of the new one, and GetLibMgr
    // then returns it.
    ASSERT_NE(GetLibMgr(), nullptr);
    auto mine = std::make_unique<CLibMgr>();
    CLibMgr* raw = mine.get();
    SetLibMgr(std::move(mine));
    EXPECT_EQ(GetLibMgr(), raw);
}

// Real libraries with identity records "mask version id first second".
TEST(LibMgr, IdentityRecordsGiveMaskVersionAndIdAndReplaceOlderVersions)
{
    // Old is a folder library with record mask 2, version 1, id 5; New is a single-file library
    // with mask 6, version 2 and the same id 5.
    qmtest::UseTempDirAsDriveC();
    qmtest::FolderLibraryWriter old(qmtest::TempDir() / "Old.qmd");
    old.Add("LID", 1, "2 1 5 Data QM3");
    old.Add("CBM", 1, "old");
    qmtest::WriteMegaLibrary(qmtest::TempDir() / "New.qmd",
                             {{"CBM", 1, qmtest::Bytes("new")}, {"LID", 1, qmtest::Bytes("6 2 5 Data QM3")}});

    CLibMgr mgr;
    auto folder = std::make_unique<CFoldLib>("C:\\Old.qmd");
    // Mask, id and second text come from the identity record; the name is the last part of the
    // path.
    EXPECT_EQ(folder->GetMask(), 0x2u);
    EXPECT_EQ(folder->GetId(), 5);
    EXPECT_EQ(*folder->GetSecondText(), CStr("QM3"));
    EXPECT_EQ(folder->GetName(), CStr("Old.qmd"));
    mgr.AddLibrary(std::move(folder));
    EXPECT_EQ(LoadText(mgr, "CBM", 1, 0x2), "old");
    // New shares id 5 and has the greater version 2, so it replaces Old and becomes the only
    // library.
    mgr.AddLibrary(std::make_unique<CMegaLib>("C:\\New.qmd"));
    EXPECT_EQ(mgr.GetCount(), 1);
    EXPECT_EQ(mgr.GetFirstLibrary()->GetName(), CStr("New.qmd"));
    EXPECT_EQ(LoadText(mgr, "CBM", 1, 0x2), "new");
    // New's mask 6 has bits 1 and 2, so a request with 0x1 asks nobody.
    EXPECT_EQ(LoadText(mgr, "CBM", 1, 0x1), "(none)");

    // Writing the folder library's identity record reads it again.
    CFoldLib lib("C:\\Old.qmd");
    // The record "8 9 10 X Y" gives mask 8, version 9 and id 10 right after the write.
    ASSERT_EQ(lib.WriteResource("LID", 1, "8 9 10 X Y", 10, false, 0), kLibOk);
    EXPECT_EQ(lib.GetMask(), 0x8u);
    EXPECT_EQ(lib.GetVersion(), 9u);
    EXPECT_EQ(lib.GetId(), 10);
}

TEST(LibMgr, IdentityRecordsCutShortOrEmpty)
{
    qmtest::UseTempDirAsDriveC();
    qmtest::FolderLibraryWriter shortId(qmtest::TempDir() / "Short");
    // Only mask 0x12 and version 3 are given, so the id stays 0 and both texts are null; the comma
    // and the trailing comment are accepted.
    shortId.Add("LID", 1, "0x12, 3 // no id and no texts");
    CFoldLib lib("C:\\Short");
    EXPECT_EQ(lib.GetStatus(), kLibOk);
    EXPECT_EQ(lib.GetMask(), 0x12u);
    EXPECT_EQ(lib.GetVersion(), 3u);
    EXPECT_EQ(lib.GetId(), 0);
    EXPECT_EQ(lib.GetName(), CStr("Short"));
    EXPECT_EQ(lib.GetFirstText(), nullptr);
    EXPECT_EQ(lib.GetSecondText(), nullptr);

    // An empty record gives no identity at all.
    qmtest::FolderLibraryWriter empty(qmtest::TempDir() / "Empty");
    empty.Add("LID", 1, "");
    CFoldLib none("C:\\Empty");
    EXPECT_EQ(none.GetStatus(), kLibOk);
    // With no identity the mask is every bit, the same as with no record at all.
    EXPECT_EQ(none.GetMask(), 0xFFFFFFFFu);
    EXPECT_TRUE(none.GetName().IsEmpty());
}

} // namespace lib_mgr_test
