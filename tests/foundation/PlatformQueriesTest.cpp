#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "engine/Screen.h"
#include "foundation/DeviceInfo.h"
#include "foundation/KGameSettings.h"
#include "foundation/PlatformInfo.h"
#include "foundation/VersionInfo.h"
#include "support/ScopedPlatform.h"
#include "support/TempStore.h"

namespace {

class ScreenGuard {
public:
    ScreenGuard() : width_(engine::Screen::width()), height_(engine::Screen::height()) {}
    ~ScreenGuard() { engine::Screen::SetSize(width_, height_); }

private:
    int width_, height_;
};

struct ScreenCase {
    int width, height;
    float aspect;
    bool wide, tablet;
};

TEST(DeviceInfoTest, ScreenShapeInEitherOrientation) {
    const ScreenCase cases[] = {
        {1080, 2400, 2.22f, true, false},   // a tall phone
        {1536, 2048, 1.33f, false, true},   // a 4:3 tablet
        {1920, 1080, 1.78f, false, false},  // 16:9 is not wide
        {1080, 1932, 1.79f, true, false},   // 1.7888889 rounds up, and is wide
        {1000, 1340, 1.34f, false, false},  // the tablet bound itself is not a tablet
        {800, 900, 1.12f, false, true},     // 1.125 rounds to even
        {800, 1100, 1.38f, false, false},   // 1.375 rounds to even
        {1000, 1000, 1.00f, false, true},
    };
    ScreenGuard guard;
    for (const ScreenCase& c : cases) {
        for (bool rotated : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << (rotated ? " rotated" : ""));
            engine::Screen::SetSize(rotated ? c.height : c.width, rotated ? c.width : c.height);
            EXPECT_FLOAT_EQ(DeviceInfo::GetAspectRatio(), c.aspect);
            EXPECT_EQ(DeviceInfo::IsWideScreen(), c.wide);
            EXPECT_EQ(DeviceInfo::IsTablet(), c.tablet);
            EXPECT_EQ(DeviceInfo::GetActualWidth(), std::max(c.width, c.height));
            EXPECT_EQ(DeviceInfo::GetActualHeight(), std::min(c.width, c.height));
        }
    }
}

TEST(DeviceInfoTest, DegenerateScreenHasNoAspect) {
    EXPECT_EQ(DeviceInfo::AspectRatioOf(1080, 0), 0.0f);
}

TEST(DeviceInfoTest, ModelContainsIsOrdinalAndIgnoresBlankText) {
    DeviceInfo::SetDeviceModelForTests("SM-A505F Galaxy");
    EXPECT_TRUE(DeviceInfo::ModelContains("A505"));
    EXPECT_TRUE(DeviceInfo::ModelContains("SM-A505F Galaxy"));
    EXPECT_FALSE(DeviceInfo::ModelContains("galaxy"));
    EXPECT_FALSE(DeviceInfo::ModelContains(""));
    EXPECT_FALSE(DeviceInfo::ModelContains("  \t"));
    EXPECT_FALSE(DeviceInfo::ModelContains("Pixel"));
    DeviceInfo::SetDeviceModelForTests(std::nullopt);
    EXPECT_FALSE(DeviceInfo::GetDeviceModel().empty());
}

TEST(DeviceInfoTest, Md5HashOfTheTextsBytes) {
    EXPECT_EQ(DeviceInfo::GetMd5Hash(""), "");
    EXPECT_EQ(DeviceInfo::GetMd5Hash("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(DeviceInfo::GetMd5Hash("ü"), "c03410a5204b21cd8229ff754688d743");  // UTF-8 bytes
}

TEST(DeviceInfoTest, DeviceIdIsMadeOncePerInstallation) {
    std::string first;
    std::unique_ptr<engine::KeyValueStore> later;
    {
        testsupport::TempStore store;
        first = DeviceInfo::GetDeviceID();
        EXPECT_EQ(first.size(), 32u);
        EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos);
        EXPECT_EQ(DeviceInfo::GetDeviceID(), first);
        // Kept on disk at once: the next run of the same installation reads the same id.
        later = store.Reopen();
        EXPECT_EQ(later->GetString(DeviceInfo::kInstallDeviceIdKey, ""), first);
        DeviceInfo::SetDeviceIDForTests("fixed");
        EXPECT_EQ(DeviceInfo::GetDeviceID(), "fixed");
        DeviceInfo::SetDeviceIDForTests(std::nullopt);
        EXPECT_EQ(DeviceInfo::GetDeviceID(), first);
    }
    testsupport::TempStore otherInstall;
    EXPECT_NE(DeviceInfo::GetDeviceID(), first);
}

struct AndroidCase {
    const char* os;
    int version;
    bool lower;
};

TEST(PlatformInfoTest, AndroidVersionFromTheOperatingSystemText) {
    const AndroidCase cases[] = {
        {"Android OS 9 / API-28 (PPR1.180610.011)", 10,
         false},  // "Android" not followed by a blank and digits
        {"Android 9 / API-28", 10, true},
        {"Android 9 / API-28", 9, false},
        {"Android 12.1 / API-32", 13, true},
        {"Linux Android 7.0", 8, true},             // found anywhere in the text
        {"Android 99999999999 / API-1", 5, false},  // too big for an integer
        {"Linux 6.1.0-18-amd64", 1000, false},
        {"", 1000, false},
    };
    for (const AndroidCase& c : cases) {
        SCOPED_TRACE(c.os);
        PlatformInfo::SetOperatingSystemForTests(c.os);
        EXPECT_EQ(PlatformInfo::IsAndroidVersionLowerThan(c.version), c.lower);
    }
    PlatformInfo::SetOperatingSystemForTests(std::nullopt);
    // The machine's own description never claims to be Android.
    EXPECT_FALSE(PlatformInfo::IsAndroidVersionLowerThan(1000));
}

TEST(PlatformInfoTest, RemoteSwitchesTurnAdsOff) {
    struct Case {
        const char* os;
        int32_t below;
        const char* model;
        const char* modelsOff;
        bool versionOff, modelOff, ads;
    } cases[] = {
        {"Android 9 / API-28", 0, "SM-A505F", "", false, false, true},  // the defaults never disable
        {"Android 9 / API-28", 10, "SM-A505F", "", true, false, false},
        {"Android 9 / API-28", 9, "SM-A505F", "  ", false, false, true},
        {"Android 9 / API-28", 0, "SM-A505F", "A505", false, true, false},
        {"Android 9 / API-28", 0, "SM-A505F", "a505", false, false, true},
        {"Linux 6.1.0", 1000, "Desktop x86_64", "Pixel", false, false, true},
    };
    const int32_t savedBelow = KGameSettings::adsDisabledForAndroidVersionsBelow;
    const std::string savedModels = KGameSettings::adsDisabledForDeviceModelsContaining();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.os << " below " << c.below << " models '" << c.modelsOff << "'");
        PlatformInfo::SetOperatingSystemForTests(c.os);
        DeviceInfo::SetDeviceModelForTests(c.model);
        KGameSettings::adsDisabledForAndroidVersionsBelow = c.below;
        KGameSettings::adsDisabledForDeviceModelsContaining() = c.modelsOff;
        EXPECT_EQ(PlatformInfo::AdsDisabledBecauseAndroidVersionTooLow(), c.versionOff);
        EXPECT_EQ(PlatformInfo::AdsDisabledBecauseOfDeviceModel(), c.modelOff);
        EXPECT_EQ(PlatformInfo::DoesPlatformSupportAds(), c.ads);
    }
    KGameSettings::adsDisabledForAndroidVersionsBelow = savedBelow;
    KGameSettings::adsDisabledForDeviceModelsContaining() = savedModels;
    PlatformInfo::SetOperatingSystemForTests(std::nullopt);
    DeviceInfo::SetDeviceModelForTests(std::nullopt);
}

TEST(PlatformInfoTest, DesktopPlayerAnswers) {
    PlatformInfo::ResetForTests();
    EXPECT_FALSE(PlatformInfo::IsAndroid());
    EXPECT_FALSE(PlatformInfo::IsIOS());
    EXPECT_FALSE(PlatformInfo::IsWebGLPlatform());
    EXPECT_FALSE(PlatformInfo::IsFbPlatform());
    EXPECT_FALSE(PlatformInfo::IsEditor());
    EXPECT_TRUE(PlatformInfo::IsMouseInput());
    EXPECT_EQ(PlatformInfo::GetPlayingStore(), Store::UnknownStore);
    EXPECT_EQ(StoreName(PlatformInfo::GetPlayingStore()), "UnknownStore");
    EXPECT_EQ(StoreName(Store::GooglePlay), "GooglePlay");
    EXPECT_STREQ(PlatformInfo::GetPlayingPlatform(), "Desktop");
    EXPECT_FALSE(PlatformInfo::IsGpgs());
    PlatformInfo::Init();
    EXPECT_FALSE(PlatformInfo::IsGpgs());
}

TEST(PlatformInfoTest, ThePlatformSettingDecidesTheBuildQueries) {
    using P = PlatformInfo::Platform;
    struct Case {
        P platform;
        bool android, ios, web, mouse;
        const char* playing;
        Store store;
    };
    const Case cases[] = {
        {P::Desktop, false, false, false, true, "Desktop", Store::UnknownStore},
        {P::Android, true, false, false, false, "Android", Store::GooglePlay},
        {P::IOS, false, true, false, false, "iOS", Store::AppStore},
        {P::Web, false, false, true, true, "WebGL", Store::WebGL},
    };
    PlatformInfo::ResetForTests();
    PlatformInfo::Init();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.playing);
        testsupport::ScopedPlatform as(c.platform);
        EXPECT_EQ(PlatformInfo::IsAndroid(), c.android);
        EXPECT_EQ(PlatformInfo::IsIOS(), c.ios);
        EXPECT_EQ(PlatformInfo::IsWebGLPlatform(), c.web);
        EXPECT_EQ(PlatformInfo::IsFbPlatform(), c.web);
        EXPECT_EQ(PlatformInfo::IsMouseInput(), c.mouse);
        EXPECT_STREQ(PlatformInfo::GetPlayingPlatform(), c.playing);
        EXPECT_EQ(PlatformInfo::GetPlayingStore(), c.store);
        EXPECT_EQ(PlatformInfo::DoesPlatformSupportAds(), !c.web);
    }
    EXPECT_EQ(PlatformInfo::GetPlatform(), P::Desktop) << "the setting is put back";
    EXPECT_EQ(PlatformInfo::ParsePlatform("web"), P::Web);
    EXPECT_EQ(PlatformInfo::ParsePlatform("ios"), P::IOS);
    EXPECT_EQ(PlatformInfo::ParsePlatform("Android"), std::nullopt) << "names are lower case";
    EXPECT_EQ(PlatformInfo::ParsePlatform(""), std::nullopt);
    PlatformInfo::SetPlatform(P::Android);
    PlatformInfo::ResetForTests();
    EXPECT_EQ(PlatformInfo::GetPlatform(), P::Desktop) << "a reset answers as the desktop again";
}

TEST(PlatformInfoTest, MainThreadIsTheThreadInitRanOn) {
    PlatformInfo::ResetForTests();
    bool beforeInit = false;
    std::thread([&] { beforeInit = PlatformInfo::IsOnMainThread(); }).join();
    EXPECT_TRUE(beforeInit);

    PlatformInfo::Init();
    bool worker = true;
    std::thread([&] { worker = PlatformInfo::IsOnMainThread(); }).join();
    EXPECT_FALSE(worker);
    EXPECT_TRUE(PlatformInfo::IsOnMainThread());
    PlatformInfo::ResetForTests();
}

struct VersionCase {
    const char* text;
    const char* string;
    const char* stripped;
    int32_t asInt, asIntOld;
};

TEST(VersionInfoTest, TextAndIntegerForms) {
    const VersionCase cases[] = {
        {"2.10.7", "2.010.07", "201007", 2010070, 201007},
        {"1.5.3", "1.005.03", "100503", 1005030, 100503},
        {"0.0.0", "0.000.00", "000000", 0, 0},
        {"3.123.45.678", "3.123.45", "312345", 3123450, 312345},  // a fourth part is ignored
        {"1.0.100", "1.000.100", "1000100", 1001000, 100100},     // wider than its field
    };
    for (const VersionCase& c : cases) {
        SCOPED_TRACE(c.text);
        VersionInfo v(c.text);
        EXPECT_EQ(v.ToString(), c.string);
        EXPECT_EQ(v.ToStringStripped(), c.stripped);
        EXPECT_EQ(v.ToInt(), c.asInt);
        EXPECT_EQ(v.ToIntOld(), c.asIntOld);
    }
}

TEST(VersionInfoTest, ComparableByItsIntegerForm) {
    EXPECT_LT(VersionInfo("1.9.9").ToInt(), VersionInfo("1.10.0").ToInt());
    EXPECT_LT(VersionInfo("1.999.99").ToInt(), VersionInfo("2.0.0").ToInt());
}

TEST(VersionInfoTest, MalformedTextIsAnError) {
    for (const char* text : {"1.2", "", "1..3", "1.2.x", "a.b.c", "1.2.3x"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(VersionInfo{text}, std::invalid_argument);
    }
}

TEST(VersionInfoTest, CurrentIsTheApplicationVersion) {
    EXPECT_EQ(&VersionInfo::Current(), &VersionInfo::Current());
    VersionInfo parsed(VersionInfo::ApplicationVersion());
    EXPECT_EQ(VersionInfo::Current().ToInt(), parsed.ToInt());
}

}  // namespace
