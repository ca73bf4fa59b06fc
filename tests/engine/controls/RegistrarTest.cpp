/*
 * Checks the static kind table behind CRegistrar, where each kind is registered with a make
 * factory and a read factory. The fake factories below record every call in g_calls, so a test can
 * compare the exact sequence of factory and kind pairs against the calls it made. SetUp installs
 * the engine strings that fatal reports are built from and empties g_calls before each test. The
 * fixture holds a CRegistrar instance, while the tests themselves go through its static calls.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/controls/Registrar.h"
#include "engine/framework/BaseObj.h"
#include "tests/engine/resources/DefinitionText.h"

namespace registrar_test {
namespace {

// What the factories were asked, as (factory, kind or id) pairs.
std::vector<std::pair<char, int32_t>> g_calls;

// The read factories log ('a' or 'b', kind) and return null, which is why ReadTemplate results
// compare to nullptr.
CTObj* ReadA(int32_t kind, CRawParser*)
{
    g_calls.push_back({'a', kind});
    return nullptr;
}
CTObj* ReadB(int32_t kind, CRawParser*)
{
    g_calls.push_back({'b', kind});
    return nullptr;
}
// The make factories log with kind 0 and return ids 100 or 200, so the object shows which factory
// ran. The caller owns it.
CBaseObj* MakeA(CTObj*)
{
    g_calls.push_back({'A', 0});
    return new CBaseObj(1, 100, nullptr);
}
CBaseObj* MakeB(CTObj*)
{
    g_calls.push_back({'B', 0});
    return new CBaseObj(2, 200, nullptr);
}

class RegistrarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        deftext::InstallEngineStrings();
        g_calls.clear();
    }
    CRegistrar registrar;
};

TEST_F(RegistrarTest, FirstRegistrationOfAKindWins)
{
    // The second registration of 7 is ignored. The count becomes 2, FindKind(9) gives index 1 in
    // registration order, and an unknown kind gives -1.
    CRegistrar::Register(7, MakeA, ReadA);
    CRegistrar::Register(7, MakeB, ReadB);
    CRegistrar::Register(9, MakeB, ReadB);
    EXPECT_EQ(CRegistrar::GetCount(), 2);
    EXPECT_EQ(CRegistrar::FindKind(9), 1);
    EXPECT_EQ(CRegistrar::FindKind(8), -1);

    EXPECT_EQ(CRegistrar::ReadTemplate(7, nullptr), nullptr);
    std::unique_ptr<CBaseObj> a(CRegistrar::CreateObject(7, nullptr));
    CRegistrar::ReadTemplate(9, nullptr);
    std::unique_ptr<CBaseObj> b(CRegistrar::CreateObject(9, nullptr));
    EXPECT_EQ(a->GetId(), 100);
    EXPECT_EQ(b->GetId(), 200);
    const std::vector<std::pair<char, int32_t>> expected = {{'a', 7}, {'A', 0}, {'b', 9}, {'B', 0}};
    EXPECT_EQ(g_calls, expected);
}

TEST_F(RegistrarTest, ManyKindsFindTheirOwnFactories)
{
    // Odd kinds get A/a and even kinds get B/b, so each of the 64 reads logs its own letter and
    // kind.
    for (int32_t kind = 1; kind <= 64; ++kind)
        CRegistrar::Register(kind, kind % 2 ? MakeA : MakeB, kind % 2 ? ReadA : ReadB);
    for (int32_t kind = 1; kind <= 64; ++kind)
        CRegistrar::ReadTemplate(kind, nullptr);
    ASSERT_EQ(g_calls.size(), 64u);
    for (int32_t kind = 1; kind <= 64; ++kind)
        EXPECT_EQ(g_calls[static_cast<size_t>(kind - 1)], std::make_pair(kind % 2 ? 'a' : 'b', kind));
}

TEST_F(RegistrarTest, ReportsOfMissingKinds)
{
    // Nothing registered: both operations end the program.
    EXPECT_EQ(deftext::FatalReport([] { CRegistrar::ReadTemplate(3, nullptr); }),
              "Fatal Error: 21:10:\r\rFile: regstrar  Line: 146");
    EXPECT_EQ(deftext::FatalReport([] { CRegistrar::CreateObject(3, nullptr); }),
              "Fatal Error: 20:10:\r\rFile: regstrar  Line: 107");

    // Once kinds exist, reading an unknown kind gives null; making one ends the program.
    CRegistrar::Register(1, MakeA, ReadA);
    // An unknown kind is read as null without any factory being called.
    EXPECT_EQ(CRegistrar::ReadTemplate(1234, nullptr), nullptr);
    EXPECT_TRUE(g_calls.empty());
    // The kind appears in the report with thousands separators: 1234 gives "1,234" and -1234567
    // gives "-1,234,567".
    EXPECT_EQ(deftext::FatalReport([] { CRegistrar::CreateObject(1234, nullptr); }),
              "Fatal Error: 20:9:1,234\r\rFile: regstrar  Line: 97");
    EXPECT_EQ(deftext::FatalReport([] { CRegistrar::CreateObject(-1234567, nullptr); }),
              "Fatal Error: 20:9:-1,234,567\r\rFile: regstrar  Line: 97");
}

} // namespace

} // namespace registrar_test
