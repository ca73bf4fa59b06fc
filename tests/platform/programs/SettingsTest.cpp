/*
 * Tests the settings store: keys named by backslash-separated paths, kept in one text file per
 * part (user and machine). Keys are created or opened through CreateSettingsKey and
 * OpenSettingsKey, and they hold number, string and binary values. MakeKey creates a key and
 * counts any status other than Ok as a test failure, while still returning the possibly null key.
 * ReadText returns a file's exact bytes, so tests can check the written format and that refused
 * operations left a file unchanged. Other tests cover reading back through a fresh open,
 * case-blind names, two handles seeing each other's writes, deleting a subtree, and damaged or
 * unwritable files.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/programs/Settings.h"
#include "tests/support/FolderLibraryWriter.h"
#include "tests/support/TestEnv.h"

namespace {

using plat::SettingsAccess;
using plat::SettingsPart;
using plat::SettingsStatus;
using plat::SettingsType;

// Binary mode keeps CR LF and NUL bytes as they are in the file.
std::string ReadText(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// string_view carries its length, so embedded NUL bytes are copied too.
std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

std::unique_ptr<plat::SettingsKey> MakeKey(SettingsPart part, std::string_view path,
                                           std::string_view className = {})
{
    std::unique_ptr<plat::SettingsKey> key;
    EXPECT_EQ(plat::CreateSettingsKey(part, path, className, key), SettingsStatus::Ok);
    return key;
}

TEST(Settings, FilesLiveInTheConfigFolder)
{
    // The saved pointer tells unset from empty, so the variable is restored exactly as it was.
    const char* saved = std::getenv("XDG_CONFIG_HOME");
    const std::string savedText = saved ? saved : "";
    setenv("XDG_CONFIG_HOME", "/somewhere/config", 1);
    EXPECT_EQ(plat::DefaultSettingsFolder(), "/somewhere/config/kvl");
    // A relative XDG_CONFIG_HOME is ignored, and the folder falls back to HOME/.config/kvl.
    setenv("XDG_CONFIG_HOME", "relative/ignored", 1);
    EXPECT_EQ(plat::DefaultSettingsFolder(), std::filesystem::path(std::getenv("HOME")) / ".config" / "kvl");
    if (saved)
        setenv("XDG_CONFIG_HOME", savedText.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");

    // Tests run in their own folder.
    EXPECT_EQ(plat::GetSettingsFolder(), qmtest::TempDir() / "settings");
    EXPECT_EQ(plat::GetSettingsFile(SettingsPart::User), qmtest::TempDir() / "settings" / "user.settings");
    EXPECT_EQ(plat::GetSettingsFile(SettingsPart::Machine),
              qmtest::TempDir() / "settings" / "machine.settings");
}

TEST(Settings, ValuesOfEveryTypeSurviveInTheFile)
{
    plat::SetSettingsDurable(true); // the real programs' way of writing
    auto key = MakeKey(SettingsPart::User, "Software\\KVL\\Game", "Application Per-User Data");
    ASSERT_TRUE(key);
    // The length 22 is given explicitly. The text mixes quotes, a percent sign, brackets, a
    // newline and non-ASCII bytes, which the file format must carry intact.
    const std::string oddText("a \"quoted\" 100% [x]\n\x01\xE9", 22);
    EXPECT_EQ(key->WriteNumber("Installed", 0xFFFFFFFFu), SettingsStatus::Ok);
    EXPECT_EQ(key->Write("Name", SettingsType::String, Bytes(std::string("TRUE\0", 5))), SettingsStatus::Ok);
    EXPECT_EQ(key->Write("Odd", SettingsType::String, Bytes(oddText)), SettingsStatus::Ok);
    EXPECT_EQ(key->Write("Blob", SettingsType::Binary, std::vector<uint8_t>{0, 0xAB, 0xFF}),
              SettingsStatus::Ok);
    // An empty binary value is allowed and reads back with no bytes.
    EXPECT_EQ(key->Write("Empty", SettingsType::Binary, {}), SettingsStatus::Ok);
    // Closing the key makes every read below come from a new open of the file.
    key.reset();

    // A fresh open reads everything back from the file, names compared without case.
    std::unique_ptr<plat::SettingsKey> again;
    // The path is given in different case but still matches; Path() answers the case used at
    // creation.
    ASSERT_EQ(plat::OpenSettingsKey(SettingsPart::User, "software\\kvl\\GAME", SettingsAccess::Read, again),
              SettingsStatus::Ok);
    EXPECT_EQ(again->Path(), "Software\\KVL\\Game");
    plat::SettingsValue value;
    ASSERT_EQ(again->Read("installed", value), SettingsStatus::Ok);
    EXPECT_EQ(value.type, SettingsType::Number);
    EXPECT_EQ(plat::SettingsNumber(value.data), 0xFFFFFFFFu);
    ASSERT_EQ(again->Read("NAME", value), SettingsStatus::Ok);
    EXPECT_EQ(value.type, SettingsType::String);
    EXPECT_EQ(value.data, Bytes(std::string("TRUE\0", 5)));
    ASSERT_EQ(again->Read("Odd", value), SettingsStatus::Ok);
    EXPECT_EQ(value.data, Bytes(oddText));
    ASSERT_EQ(again->Read("Blob", value), SettingsStatus::Ok);
    EXPECT_EQ(value.type, SettingsType::Binary);
    EXPECT_EQ(value.data, (std::vector<uint8_t>{0, 0xAB, 0xFF}));
    ASSERT_EQ(again->Read("Empty", value), SettingsStatus::Ok);
    EXPECT_TRUE(value.data.empty());
    EXPECT_EQ(again->Read("Missing", value), SettingsStatus::NotFound);
    std::string className;
    ASSERT_EQ(again->ReadClass(className), SettingsStatus::Ok);
    EXPECT_EQ(className, "Application Per-User Data");

    // The keys above it exist too, and the file is readable text.
    std::unique_ptr<plat::SettingsKey> parent;
    EXPECT_EQ(plat::OpenSettingsKey(SettingsPart::User, "Software\\KVL", SettingsAccess::Read, parent),
              SettingsStatus::Ok);
    const std::string text = ReadText(plat::GetSettingsFile(SettingsPart::User));
    // rfind from position 0 checks that the text starts with the header.
    EXPECT_EQ(text.rfind("QMSETTINGS 1\n", 0), 0u);
    EXPECT_NE(text.find("[Software\\KVL\\Game]\nclass \"Application Per-User Data\"\n"), std::string::npos);
    EXPECT_NE(text.find("\"Name\" string \"TRUE%00\"\n"), std::string::npos);
    EXPECT_NE(text.find("\"Installed\" number 4294967295\n"), std::string::npos);
    // Binary values are written as lowercase hex pairs: the bytes 0, 0xAB, 0xFF become 00abff.
    EXPECT_NE(text.find("\"Blob\" binary 00abff\n"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(plat::GetSettingsFile(SettingsPart::User).string() + ".tmp"));
    // The machine part is a file of its own and was not touched.
    EXPECT_FALSE(std::filesystem::exists(plat::GetSettingsFile(SettingsPart::Machine)));
}

TEST(Settings, CreateOpensAnExistingKeyAndKeepsItsValues)
{
    plat::SetSettingsDurable(true); // the programs' way of writing, with its waits for the disk
    bool created = false;
    std::unique_ptr<plat::SettingsKey> key;
    // created is set to true only when the key did not exist before.
    ASSERT_EQ(plat::CreateSettingsKey(SettingsPart::Machine, "A\\B", "First", key, &created),
              SettingsStatus::Ok);
    EXPECT_TRUE(created);
    ASSERT_EQ(key->WriteNumber("N", 7), SettingsStatus::Ok);
    // The same path in other case opens the existing key. The new class "Second" is ignored, and
    // both the value and the class "First" are kept.
    ASSERT_EQ(plat::CreateSettingsKey(SettingsPart::Machine, "a\\b", "Second", key, &created),
              SettingsStatus::Ok);
    EXPECT_FALSE(created);
    plat::SettingsValue value;
    ASSERT_EQ(key->Read("N", value), SettingsStatus::Ok);
    EXPECT_EQ(plat::SettingsNumber(value.data), 7u);
    std::string className;
    key->ReadClass(className);
    EXPECT_EQ(className, "First");
}

// Two handles on one key. Each write reaches the file and each read sees the other handle's latest
// writes, so neither handle's values are lost.
TEST(Settings, TwoWritersKeepEachOthersChanges)
{
    auto first = MakeKey(SettingsPart::User, "K");
    auto second = MakeKey(SettingsPart::User, "K");
    ASSERT_EQ(first->WriteNumber("one", 1), SettingsStatus::Ok);
    ASSERT_EQ(second->WriteNumber("two", 2), SettingsStatus::Ok);
    ASSERT_EQ(first->WriteNumber("one", 11), SettingsStatus::Ok);
    plat::SettingsValue value;
    ASSERT_EQ(second->Read("one", value), SettingsStatus::Ok);
    EXPECT_EQ(plat::SettingsNumber(value.data), 11u);
    ASSERT_EQ(first->Read("two", value), SettingsStatus::Ok);
    EXPECT_EQ(plat::SettingsNumber(value.data), 2u);
}

TEST(Settings, DeleteTakesTheKeyAndEverythingBelowIt)
{
    // Creating Deep also creates its parents. Gamer shares the text prefix "Game" but must
    // survive, because deletion matches whole path parts.
    auto key = MakeKey(SettingsPart::User, "Software\\KVL\\Game\\Deep");
    MakeKey(SettingsPart::User, "Software\\KVL\\Gamer");
    EXPECT_EQ(plat::DeleteSettingsKey(SettingsPart::User, "software\\kvl\\game"), SettingsStatus::Ok);
    std::unique_ptr<plat::SettingsKey> probe;
    EXPECT_EQ(plat::OpenSettingsKey(SettingsPart::User, "Software\\KVL\\Game", SettingsAccess::Read, probe),
              SettingsStatus::NotFound);
    EXPECT_EQ(plat::OpenSettingsKey(SettingsPart::User, "Software\\KVL\\Gamer", SettingsAccess::Read, probe),
              SettingsStatus::Ok);
    // A key whose key was deleted meanwhile answers NotFound.
    plat::SettingsValue value;
    // A handle opened before the deletion answers NotFound for both reads and writes.
    EXPECT_EQ(key->Read("x", value), SettingsStatus::NotFound);
    EXPECT_EQ(key->WriteNumber("x", 1), SettingsStatus::NotFound);
    EXPECT_EQ(plat::DeleteSettingsKey(SettingsPart::User, "Software\\KVL\\Game"), SettingsStatus::NotFound);
}

TEST(Settings, RefusesBadRequests)
{
    std::unique_ptr<plat::SettingsKey> key;
    // An empty path, a leading or trailing backslash, and a doubled backslash are all refused.
    for (const char* path : {"", "\\A", "A\\", "A\\\\B"})
        EXPECT_EQ(plat::CreateSettingsKey(SettingsPart::User, path, "", key), SettingsStatus::BadArgument)
            << path;
    key = MakeKey(SettingsPart::User, "K");
    // Three bytes are refused as a number value.
    EXPECT_EQ(key->Write("n", SettingsType::Number, std::vector<uint8_t>{1, 2, 3}),
              SettingsStatus::BadArgument);
    std::unique_ptr<plat::SettingsKey> reader;
    ASSERT_EQ(plat::OpenSettingsKey(SettingsPart::User, "K", SettingsAccess::Read, reader),
              SettingsStatus::Ok);
    // A key opened for Read refuses writes with AccessDenied.
    EXPECT_EQ(reader->WriteNumber("n", 1), SettingsStatus::AccessDenied);
}

TEST(Settings, DamagedFilesAreReportedAndLeftAlone)
{
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"", "the file is empty"},
        {"SETTINGS\n", "line 1: the file does not start with"},
        {"QMSETTINGS 1\n\"v\" number 1\n", "line 2: a value must follow a key"},
        {"QMSETTINGS 1\n[A\n", "line 2: a key line must end with ']'"},
        {"QMSETTINGS 1\n[A\\\\B]\n", "line 2: bad key path"},
        {"QMSETTINGS 1\n[A%4]\n", "line 2: bad key path"},
        {"QMSETTINGS 1\n[A]\n[a]\n", "line 3: the key is listed twice"},
        {"QMSETTINGS 1\n# note\n[A]\nclass Foo\n", "line 4: a class line must follow a key"},
        {"QMSETTINGS 1\n[A]\nv number 1\n", "line 3: a value name must be a quoted text"},
        {"QMSETTINGS 1\n[A]\n\"v\" number 4294967296\n", "line 3: a number value must be"},
        {"QMSETTINGS 1\n[A]\n\"v\" number -1\n", "line 3: a number value must be"},
        {"QMSETTINGS 1\n[A]\n\"v\" binary abc\n", "line 3: a binary value must be"},
        {"QMSETTINGS 1\n[A]\n\"v\" string \"x\" y\n", "line 3: a string value must be"},
        {"QMSETTINGS 1\n[A]\n\"v\" string \"x%zz\"\n", "line 3: a string value must be"},
        {"QMSETTINGS 1\n[A]\n\"v\" float 1.5\n", "line 3: unknown value type \"float\""},
        {"QMSETTINGS 1\n[A]\n\"v\" number 1\n\"V\" number 2\n", "line 4: the value is listed twice"},
    };
    const auto file = plat::GetSettingsFile(SettingsPart::User);
    for (const auto& c : cases) {
        qmtest::WriteFile(file, c.text);
        std::unique_ptr<plat::SettingsKey> key;
        EXPECT_EQ(plat::OpenSettingsKey(SettingsPart::User, "A", SettingsAccess::Read, key),
                  SettingsStatus::Corrupt)
            << c.text;
        // The error text names the file as well as the line and the fault.
        EXPECT_NE(plat::LastSettingsError().find(file.string()), std::string::npos);
        EXPECT_NE(plat::LastSettingsError().find(c.message), std::string::npos) << plat::LastSettingsError();
        EXPECT_EQ(plat::CreateSettingsKey(SettingsPart::User, "A", "", key), SettingsStatus::Corrupt);
        // Create and Delete also answer Corrupt, and the text check after them shows none of the
        // three calls rewrote the file.
        EXPECT_EQ(plat::DeleteSettingsKey(SettingsPart::User, "A"), SettingsStatus::Corrupt);
        EXPECT_EQ(ReadText(file), c.text);
    }

    // An oversized file is refused before it is read.
    std::filesystem::resize_file(file, 5u << 20);
    std::unique_ptr<plat::SettingsKey> key;
    EXPECT_EQ(plat::OpenSettingsKey(SettingsPart::User, "A", SettingsAccess::Read, key),
              SettingsStatus::Corrupt);
    EXPECT_NE(plat::LastSettingsError().find("larger"), std::string::npos);

    // Comments, blank lines and CR LF line ends are fine; the machine part is not affected.
    qmtest::WriteFile(file, "# written by hand\r\nQMSETTINGS 1\r\n\r\n[A]\r\n\"v\" number 5\r\n");
    ASSERT_EQ(plat::OpenSettingsKey(SettingsPart::User, "A", SettingsAccess::Read, key), SettingsStatus::Ok);
    plat::SettingsValue value;
    ASSERT_EQ(key->Read("v", value), SettingsStatus::Ok);
    EXPECT_EQ(plat::SettingsNumber(value.data), 5u);
}

TEST(Settings, APartThatCannotBeWrittenStillReads)
{
    // A folder that cannot be made (its parent is a file) fails even for the superuser.
    qmtest::WriteFile(qmtest::TempDir() / "blocker", "x");
    // The parent is a regular file, so the folder for this part cannot be created.
    plat::SetSettingsFile(SettingsPart::Machine, qmtest::TempDir() / "blocker" / "machine.settings");
    std::unique_ptr<plat::SettingsKey> key;
    // Create fails with AccessDenied and leaves key null. Reading the part that could not be made
    // answers NotFound.
    EXPECT_EQ(plat::CreateSettingsKey(SettingsPart::Machine, "A", "", key), SettingsStatus::AccessDenied);
    EXPECT_FALSE(key);
    EXPECT_EQ(plat::OpenSettingsKey(SettingsPart::Machine, "A", SettingsAccess::Read, key),
              SettingsStatus::NotFound);

    // An existing file whose lock file cannot be made reads but refuses changes.
    const auto file = qmtest::TempDir() / "ro" / "machine.settings";
    qmtest::WriteFile(file, "QMSETTINGS 1\n[A]\n\"v\" number 3\n");
    // A folder stands where the lock file would go, so the lock file cannot be created.
    std::filesystem::create_directories(file.string() + ".lock");
    plat::SetSettingsFile(SettingsPart::Machine, file);
    // Opening for ReadWrite still succeeds and reads work. The write is refused with "cannot be
    // written", and the file keeps its text.
    ASSERT_EQ(plat::OpenSettingsKey(SettingsPart::Machine, "A", SettingsAccess::ReadWrite, key),
              SettingsStatus::Ok);
    plat::SettingsValue value;
    ASSERT_EQ(key->Read("v", value), SettingsStatus::Ok);
    EXPECT_EQ(plat::SettingsNumber(value.data), 3u);
    EXPECT_EQ(key->WriteNumber("v", 4), SettingsStatus::AccessDenied);
    EXPECT_NE(plat::LastSettingsError().find("cannot be written"), std::string::npos);
    EXPECT_EQ(ReadText(file), "QMSETTINGS 1\n[A]\n\"v\" number 3\n");
}

} // namespace
