// The platform and device answers the backend's device block is made of.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>

#include "foundation/DeviceInfo.h"
#include "foundation/PlatformInfo.h"
#include "foundation/VersionInfo.h"
#include "support/EngineFixture.h"

namespace {

// n digits, or n lower-case hexadecimal digits.
bool AllOf(const std::string& text, size_t n, const char* set) {
    return text.size() == n && text.find_first_not_of(set) == std::string::npos;
}

TEST(VersionInfoTest, TextFormPadsMinorToThreeAndPatchToTwoDigits) {
    EXPECT_EQ(VersionInfo("1.5.3").ToString(), "1.005.03");
    EXPECT_EQ(VersionInfo("2.10.7").ToString(), "2.010.07");
    EXPECT_EQ(VersionInfo("3.123.45.9").ToString(), "3.123.45");
    for (const char* bad : {"", "1.2", "1.x.3", "1..3", "a.b.c", "1.2.3beta"})
        EXPECT_THROW(VersionInfo{bad}, std::invalid_argument) << bad;
    std::string current = VersionInfo::Current().ToString();
    size_t dot = current.find('.');
    ASSERT_NE(dot, std::string::npos);
    EXPECT_TRUE(AllOf(current.substr(dot + 1, 3), 3, "0123456789")) << current;
    EXPECT_EQ(current.substr(dot + 4, 1), ".") << current;
    EXPECT_TRUE(AllOf(current.substr(dot + 5), 2, "0123456789")) << current;
}

TEST(DeviceInfoTest, Md5HashIsLowerCaseHexAndEmptyForEmptyText) {
    EXPECT_EQ(DeviceInfo::GetMd5Hash("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(DeviceInfo::GetMd5Hash(""), "");
}

TEST(DeviceInfoTest, TheDeviceIdIsStableHashedAndReplaceableForTests) {
    std::string id = DeviceInfo::GetDeviceID();
    EXPECT_TRUE(AllOf(id, 32, "0123456789abcdef")) << id;
    EXPECT_EQ(DeviceInfo::GetDeviceID(), id);

    DeviceInfo::SetDeviceIDForTests("other-device");
    EXPECT_EQ(DeviceInfo::GetDeviceID(), "other-device");
    DeviceInfo::SetDeviceIDForTests(std::nullopt);
    EXPECT_EQ(DeviceInfo::GetDeviceID(), id);
}

TEST(DeviceInfoTest, DesktopAnswersAreNeverEmpty) {
    EXPECT_FALSE(DeviceInfo::GetDeviceModel().empty());
    EXPECT_FALSE(DeviceInfo::GetDeviceName().empty());
    EXPECT_EQ(DeviceInfo::GetDeviceType(), "Desktop");
    EXPECT_FALSE(PlatformInfo::GetOperatingSystem().empty());
    EXPECT_FALSE(PlatformInfo::GetRuntimePlatform().empty());
}

// Sets the locale variables for one scope.
class Locale {
public:
    explicit Locale(const char* lang) {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            saved_[Index(name)] = value ? std::optional<std::string>(value) : std::nullopt;
            unsetenv(name);
        }
        if (lang) setenv("LANG", lang, 1);
    }
    ~Locale() {
        for (const char* name : kNames) {
            const auto& value = saved_[Index(name)];
            if (value)
                setenv(name, value->c_str(), 1);
            else
                unsetenv(name);
        }
    }

private:
    static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    static size_t Index(const char* name) {
        for (size_t i = 0; i < 3; ++i)
            if (std::string(kNames[i]) == name) return i;
        return 0;
    }
    std::optional<std::string> saved_[3];
};

TEST(PlatformInfoTest, SystemLanguageIsTheEnglishNameOfTheLocale) {
    struct Case {
        const char* lang;
        const char* expected;
    } cases[] = {
        {"de_DE.UTF-8", "German"},  {"pt_BR", "Portuguese"}, {"ja_JP.eucJP", "Japanese"},
        {"sr_RS@latin", "Serbian"}, {"C.UTF-8", "English"},  {"POSIX", "English"},
        {"xx_YY", "Unknown"},       {nullptr, "Unknown"},
    };
    for (const Case& c : cases) {
        Locale locale(c.lang);
        EXPECT_EQ(PlatformInfo::GetSystemLanguage(), c.expected) << (c.lang ? c.lang : "(unset)");
    }
    Locale base("en_US.UTF-8");
    setenv("LC_ALL", "fr_FR.UTF-8", 1);
    EXPECT_EQ(PlatformInfo::GetSystemLanguage(), "French");
}

}  // namespace
