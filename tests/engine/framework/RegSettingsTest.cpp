/*
 * Tests CRegSettings against the platform settings store, reading results back through
 * plat::OpenSettingsKey the way another program would. Constructing CRegSettings creates a machine
 * part and a user part under one key path, each marked with an Installed number of 1 and a class
 * name; the machine part also holds the product version. Reads fill the caller's buffer or number
 * only when the stored type and size fit, and otherwise leave the default. Later tests redirect or
 * damage the settings files to check that one part failing leaves the other usable and that a
 * damaged user file is never rewritten.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/framework/RegSettings.h"
#include "platform/programs/NamedLock.h"
#include "platform/system/SystemInfo.h"
#include "tests/support/FolderLibraryWriter.h"
#include "tests/support/TestEnv.h"

namespace {

using plat::SettingsPart;
using plat::SettingsStatus;
using plat::SettingsType;

constexpr const char* kApp = "Quillmark III";
// The store path is written with backslashes; the named-lock files checked in the first test use
// the same path with forward slashes.
constexpr const char* kPath = "Software\\KVL\\Quillmark III";

std::string ReadText(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Reads a value straight from the store, the way another program would see it.
bool StoredValue(SettingsPart part, const char* name, plat::SettingsValue& value,
                 std::string* className = nullptr)
{
    std::unique_ptr<plat::SettingsKey> key;
    // A missing key or a failed open reads as false, just like a missing value.
    if (plat::OpenSettingsKey(part, kPath, plat::SettingsAccess::Read, key) != SettingsStatus::Ok)
        return false;
    if (className)
        key->ReadClass(*className);
    return key->Read(name, value) == SettingsStatus::Ok;
}

// Gives the bytes of the text without a terminator; callers that want a stored NUL build a
// std::string of explicit length that includes it.
std::vector<uint8_t> Text(std::string_view text) { return {text.begin(), text.end()}; }

TEST(RegSettings, FirstRunCreatesBothKeys)
{
    CRegSettings settings(kApp, "QMK3");
    EXPECT_TRUE(settings.HasMachineKey());
    EXPECT_TRUE(settings.HasUserKey());

    plat::SettingsValue value;
    std::string className;
    ASSERT_TRUE(StoredValue(SettingsPart::Machine, "Installed", value, &className));
    EXPECT_EQ(value.type, SettingsType::Number);
    EXPECT_EQ(plat::SettingsNumber(value.data), 1u);
    EXPECT_EQ(className, "Application Global Data");
    ASSERT_TRUE(StoredValue(SettingsPart::Machine, "Version Number:", value));
    EXPECT_EQ(value.type, SettingsType::String);
    const std::string version = plat::GetProductVersion();
    // The stored version includes its terminating NUL, hence size() + 1: for a 5-character
    // version, 6 bytes are compared.
    EXPECT_EQ(value.data, Text(std::string(version.c_str(), version.size() + 1)));

    ASSERT_TRUE(StoredValue(SettingsPart::User, "Installed", value, &className));
    EXPECT_EQ(plat::SettingsNumber(value.data), 1u);
    EXPECT_EQ(className, "Application Per-User Data");
    // The version goes into the machine part only.
    EXPECT_FALSE(StoredValue(SettingsPart::User, "Version Number:", value));

    // The creation ran under the two named locks.
    EXPECT_TRUE(std::filesystem::exists(plat::NamedLock::FileFor("Software/KVL/Quillmark III")));
    EXPECT_TRUE(std::filesystem::exists(plat::NamedLock::FileFor("Software/KVL/Quillmark III/PerUser")));
}

TEST(RegSettings, ASecondRunKeepsTheValues)
{
    {
        CRegSettings first(kApp, "QMK3");
        // Sizes count the terminator, 6 for FALSE, and a return of 0 means success.
        EXPECT_EQ(first.WriteString("FALSE", 6, "options", "musicon"), 0);
        EXPECT_EQ(first.WriteDword(42, "options", "count"), 0);
    }
    // This snapshot of the machine file is compared after the second construction, to show that an
    // existing setup is not written again.
    const std::string machineBefore = ReadText(plat::GetSettingsFile(SettingsPart::Machine));
    CRegSettings second(kApp, "QMK3");
    char buffer[16] = "TRUE";
    second.ReadString(buffer, sizeof buffer, "options", "musicon");
    EXPECT_STREQ(buffer, "FALSE");
    uint32_t count = 7;
    // The value written under options/count is found under another section name and in different
    // letter case, so in this store neither one separates values.
    second.ReadDword(count, "other section", "COUNT");
    EXPECT_EQ(count, 42u);
    // Nothing is created again.
    EXPECT_EQ(ReadText(plat::GetSettingsFile(SettingsPart::Machine)), machineBefore);
}

TEST(RegSettings, AUserKeyWithoutInstalledIsCreatedAgainKeepingItsValues)
{
    std::unique_ptr<plat::SettingsKey> key;
    // Makes a user key directly, with an empty class and no Installed value, holding one string.
    ASSERT_EQ(plat::CreateSettingsKey(SettingsPart::User, kPath, "", key), SettingsStatus::Ok);
    ASSERT_EQ(key->Write("soundon", SettingsType::String, Text(std::string("TRUE\0", 5))),
              SettingsStatus::Ok);

    // Finding no Installed value, the constructor sets up the user part again but keeps soundon.
    CRegSettings settings(kApp, "QMK3");
    plat::SettingsValue value;
    ASSERT_TRUE(StoredValue(SettingsPart::User, "Installed", value));
    EXPECT_EQ(plat::SettingsNumber(value.data), 1u);
    char buffer[8] = "x";
    // A null section is accepted.
    settings.ReadString(buffer, sizeof buffer, nullptr, "soundon");
    EXPECT_STREQ(buffer, "TRUE");
}

TEST(RegSettings, ReadsKeepTheDefaultUnlessTypeAndSizeFit)
{
    CRegSettings settings(kApp, "QMK3");
    std::unique_ptr<plat::SettingsKey> key;
    ASSERT_EQ(plat::OpenSettingsKey(SettingsPart::User, kPath, plat::SettingsAccess::ReadWrite, key),
              SettingsStatus::Ok);
    key->WriteNumber("number", 5);
    key->Write("text", SettingsType::String, Text(std::string("abcdef\0", 7)));
    key->Write("unended", SettingsType::String, Text("abc"));
    key->Write("blob4", SettingsType::Binary, std::vector<uint8_t>{1, 0, 0, 0});
    // An empty string value: zero bytes and no terminator.
    key->Write("empty", SettingsType::String, {});

    struct StringCase {
        const char* name;
        int32_t size;
        std::string expected;
    };
    // text holds 7 bytes with its NUL, so sizes 10 and 7 take it, while size 6 cannot and the
    // default stays, already cut to defau by snprintf. unended has no NUL and gets one; with size
    // 3 only ab fits before it. Numbers and binary values never count as strings.
    const StringCase strings[] = {
        {"missing", 10, "default"}, {"number", 10, "default"}, {"blob4", 10, "default"},
        {"text", 10, "abcdef"},     {"text", 7, "abcdef"},     {"text", 6, "defau"}, // does not fit
        {"unended", 10, "abc"},     {"unended", 3, "ab"},      {"empty", 10, ""},
    };
    for (const auto& c : strings) {
        char buffer[16];
        // Filling with Z first shows any byte written past c.size; snprintf then writes the
        // default cut to the case's size.
        std::memset(buffer, 'Z', sizeof buffer);
        std::snprintf(buffer, static_cast<size_t>(c.size), "%s", "default");
        settings.ReadString(buffer, c.size, nullptr, c.name);
        EXPECT_EQ(std::string(buffer, strnlen(buffer, static_cast<size_t>(c.size))), c.expected)
            << c.name << " " << c.size;
        // Every result, default or read, ends with a NUL inside the given size.
        EXPECT_NE(std::memchr(buffer, 0, static_cast<size_t>(c.size)), nullptr) << c.name << " " << c.size;
        EXPECT_EQ(buffer[c.size], 'Z'); // nothing written beyond the size
    }

    struct NumberCase {
        const char* name;
        uint32_t expected;
    };
    // Only a Number value reaches the output; a string and a 4-byte binary of the same width leave
    // 99.
    for (const auto& c : {NumberCase{"number", 5}, {"text", 99}, {"blob4", 99}, {"missing", 99}}) {
        uint32_t value = 99;
        settings.ReadDword(value, nullptr, c.name);
        EXPECT_EQ(value, c.expected) << c.name;
    }
}

TEST(RegSettings, AMachinePartThatCannotBeWrittenLeavesTheUserPartWorking)
{
    // A plain file named blocker sits where the machine file's folder should be, so the machine
    // part cannot be created.
    qmtest::WriteFile(qmtest::TempDir() / "blocker", "x");
    plat::SetSettingsFile(SettingsPart::Machine, qmtest::TempDir() / "blocker" / "machine.settings");
    CRegSettings settings(kApp, "QMK3");
    EXPECT_FALSE(settings.HasMachineKey());
    ASSERT_TRUE(settings.HasUserKey());
    EXPECT_EQ(settings.WriteString("TRUE", 5, "options", "closecap"), 0);
    char buffer[8] = "FALSE";
    settings.ReadString(buffer, sizeof buffer, "options", "closecap");
    EXPECT_STREQ(buffer, "TRUE");

    // A machine part that exists but cannot be written is opened for reading.
    const auto file = qmtest::TempDir() / "shared" / "machine.settings";
    qmtest::WriteFile(file, "QMSETTINGS 1\n[Software\\KVL\\Quillmark III]\n\"Installed\" number 1\n");
    // The existing file already marks the part as installed, and the directory at its .lock path
    // keeps it from being written, so the key is opened for reading only.
    std::filesystem::create_directories(file.string() + ".lock");
    plat::SetSettingsFile(SettingsPart::Machine, file);
    CRegSettings again(kApp, "QMK3");
    EXPECT_TRUE(again.HasMachineKey());
    EXPECT_TRUE(again.HasUserKey());
}

TEST(RegSettings, WithoutAUserKeyReadsKeepDefaultsAndWritesFail)
{
    const auto file = plat::GetSettingsFile(SettingsPart::User);
    // strin is not a known value type, so the user file cannot be parsed.
    const std::string damaged = "QMSETTINGS 1\n[Software\\KVL\\Quillmark III]\n\"musicon\" strin \"TRUE\"\n";
    qmtest::WriteFile(file, damaged);
    CRegSettings settings(kApp, "QMK3");
    EXPECT_TRUE(settings.HasMachineKey());
    EXPECT_FALSE(settings.HasUserKey());
    char buffer[8] = "FALSE";
    settings.ReadString(buffer, sizeof buffer, "options", "musicon");
    EXPECT_STREQ(buffer, "FALSE");
    uint32_t value = 3;
    settings.ReadDword(value, "options", "musicon");
    EXPECT_EQ(value, 3u);
    // Writes return nonzero when there is no user part.
    EXPECT_NE(settings.WriteString("TRUE", 5, "options", "musicon"), 0);
    EXPECT_NE(settings.WriteDword(1, "options", "n"), 0);
    EXPECT_EQ(ReadText(file), damaged); // the user's file is left for them to mend
}

} // namespace
