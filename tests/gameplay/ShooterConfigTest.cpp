#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/JsonRecord.h"
#include "backend/api/KDBWebService.h"
#include "gameplay/specials/shooters/ShooterConfig.h"
#include "gameplay/specials/shooters/ShooterManager.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "support/PlayerPrefsFixture.h"

namespace {

class ShooterConfigTest : public testsupport::PlayerPrefsTest {
protected:
    static void Store(int32_t version, int32_t tryDuration) {
        ShooterConfig stored;
        stored.Version = version;
        stored.ShooterTryTutorialDuration = tryDuration;
        KPlayerPrefs::SetCollectableData(KPlayerPrefs::SHOOTERS_CONFIG_LOCAL_DATA, stored);
    }
    static std::optional<ShooterConfig> Stored() { return ShooterConfig::GotPlayerPrefsData(); }
};

// The version rule: only a remote text that reads and whose version differs from the stored
// copy's is applied, and it is stored in turn.
TEST_F(ShooterConfigTest, RemoteTextAppliesOnlyWithAnotherVersion) {
    struct Case {
        const char* name;
        std::optional<int32_t> storedVersion;  // stored with a try duration of 7
        std::string remote;
        int32_t wantVersion;      // in force and stored afterwards
        int32_t wantTryDuration;  // in force and stored afterwards
        bool wantParseError;
    };
    const std::vector<Case> cases = {
        {"same version applies nothing", 3, R"({"Version":3,"ShooterTryTutorialDuration":30})", 3, 7, false},
        {"lower version replaces", 3, R"({"Version":2,"ShooterTryTutorialDuration":30})", 2, 30, false},
        {"higher version replaces", 3, R"({"Version":4,"ShooterTryTutorialDuration":30})", 4, 30, false},
        {"nothing stored takes version 0", std::nullopt, R"({"ShooterTryTutorialDuration":30})", 0, 30, false},
        {"broken text keeps all", 3, R"({"Version":4,)", 3, 7, true},
        {"wrong member type keeps all", 3, R"({"Version":"four"})", 3, 7, true},
        {"null keeps all", 3, "null", 3, 7, true},
        {"a list keeps all", 3, "[1,2]", 3, 7, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store().DeleteAll();
        ShooterConfig config;
        if (c.storedVersion) {
            Store(*c.storedVersion, 7);
            config.Init();
        }
        log.Clear();
        config.TryUpdateShootersConfigData(c.remote);
        EXPECT_EQ(config.Version, c.wantVersion);
        EXPECT_EQ(config.ShooterTryTutorialDuration, c.wantTryDuration);
        const auto stored = Stored();
        if (c.storedVersion || !c.wantParseError) {
            ASSERT_TRUE(stored.has_value());
            EXPECT_EQ(stored->Version, c.wantVersion);
            EXPECT_EQ(stored->ShooterTryTutorialDuration, c.wantTryDuration);
        }
        EXPECT_EQ(log.CountContaining("Shooter config serialization failed: "), c.wantParseError ? 1 : 0);
    }
}

TEST_F(ShooterConfigTest, DefaultsAreTheBuiltInTuning) {
    const ShooterConfig config;
    EXPECT_EQ(config.Version, 0);
    EXPECT_EQ(config.MinimumLevel, 41);
    EXPECT_EQ(config.ShooterTryTutorialDuration, 10);
    EXPECT_FLOAT_EQ(config.chakraDefaultConfig.DestroyRadius, 2.5f);
    EXPECT_EQ(config.chakraBounceConfig.BounceTimes, 5);
    EXPECT_FLOAT_EQ(config.chakraBounceConfig.StartRange, 2.0f);
    EXPECT_FLOAT_EQ(config.chakraBounceConfig.DecreasePerHit, 0.3f);
    EXPECT_FLOAT_EQ(config.chakraDefrostConfig.DestroyingWidth, 2.0f);
    EXPECT_FLOAT_EQ(config.chakraDegummyConfig.DestroyingWidth, 2.0f);
    EXPECT_EQ(config.chakraGunConfig.BulletAmounts, 30);
    EXPECT_FLOAT_EQ(config.chakraGunConfig.MinDelay, 0.0f);
    EXPECT_FLOAT_EQ(config.chakraGunConfig.MaxDelay, 0.15f);
    EXPECT_FLOAT_EQ(config.chakraGunConfig.MaxSpreadAngle, 15.0f);
    EXPECT_FLOAT_EQ(config.chakraGunConfig.BulletSpeed, 10.0f);
    const ShooterCollectableConfig& gems = config.shooterCollectableConfig;
    EXPECT_FLOAT_EQ(gems.MinSpawnCountdown, 25.0f);
    EXPECT_FLOAT_EQ(gems.MaxSpawnCountdown, 40.0f);
    EXPECT_FLOAT_EQ(gems.ChanceForMore, 0.2f);
    EXPECT_EQ(gems.MaxMore, 3);
    EXPECT_EQ(gems.MaxCurrencyPerLevel, 6);
    EXPECT_EQ(gems.MinCurrencyPerLevel, 4);
    EXPECT_FLOAT_EQ(gems.CollectableLifetime, 9.0f);
}

// Nested records take what the text has and keep their defaults for the rest; the minimum
// level is the game's own, whatever the remote or the stored copy says.
TEST_F(ShooterConfigTest, RemoteTextMergesIntoDefaultsAndNeverMovesTheMinimumLevel) {
    ShooterConfig config;
    config.TryUpdateShootersConfigData(
        R"({"Version":5,"MinimumLevel":30,"ChakraGunConfig":{"BulletAmounts":12},)"
        R"("ShooterCollectableConfig":{"MaxMore":1}})");
    EXPECT_EQ(config.Version, 5);
    EXPECT_EQ(config.MinimumLevel, 41);
    EXPECT_EQ(config.chakraGunConfig.BulletAmounts, 12);
    ChakraGunConfig gunDefaults;
    gunDefaults.BulletAmounts = 12;
    EXPECT_EQ(config.chakraGunConfig, gunDefaults);
    EXPECT_EQ(config.shooterCollectableConfig.MaxMore, 1);
    EXPECT_EQ(config.shooterCollectableConfig.MaxCurrencyPerLevel, 6);
    EXPECT_EQ(config.chakraBounceConfig, ChakraBounceConfig{});

    // A stored copy that says 30 (an older build, a hand edit) does not move it either.
    ShooterConfig tampered = config;
    tampered.MinimumLevel = 30;
    KPlayerPrefs::SetCollectableData(KPlayerPrefs::SHOOTERS_CONFIG_LOCAL_DATA, tampered);
    ShooterConfig restarted;
    restarted.Init();
    EXPECT_EQ(restarted.MinimumLevel, 41);
    EXPECT_EQ(restarted.Version, 5);
    EXPECT_EQ(restarted.chakraGunConfig.BulletAmounts, 12);
}

// The copy belongs to the installation: it sits under its own key whoever is signed in, and
// an unreadable copy counts as none.
TEST_F(ShooterConfigTest, StoredCopyIsDeviceWideAndAnUnreadableOneIsIgnored) {
    KPlayer::SetPlayerFBID("123456");
    ShooterConfig config;
    config.TryUpdateShootersConfigData(R"({"Version":9})");
    ASSERT_TRUE(store().HasKey("ShootersConfigLocalData"));
    EXPECT_EQ(engine::JsonRecord::ParseText(store().GetString("ShootersConfigLocalData"))->at("Version"), 9);

    store().SetString("ShootersConfigLocalData", "{not json");
    EXPECT_FALSE(Stored().has_value());
    ShooterConfig fresh;
    fresh.Init();
    EXPECT_EQ(fresh.Version, 0);
    // With no readable copy, even version 0 counts as new.
    fresh.TryUpdateShootersConfigData(R"({"Version":0,"ShooterTryTutorialDuration":3})");
    EXPECT_EQ(fresh.ShooterTryTutorialDuration, 3);
    ASSERT_TRUE(Stored().has_value());
    EXPECT_EQ(Stored()->ShooterTryTutorialDuration, 3);
}

// The backend's text reaches the configuration the game plays with.
TEST_F(ShooterConfigTest, TheBackendsTextReachesTheRostersConfiguration) {
    ShooterConfig& inForce = ShooterManager::Instance().shooterConfig;
    const ShooterConfig saved = inForce;
    KDBWebService::SetShooterConfigData(R"({"Version":77,"ChakraDefaultConfig":{"DestroyRadius":3.5}})");
    EXPECT_EQ(inForce.Version, 77);
    EXPECT_FLOAT_EQ(inForce.chakraDefaultConfig.DestroyRadius, 3.5f);
    ASSERT_TRUE(Stored().has_value());
    EXPECT_EQ(Stored()->Version, 77);
    inForce = saved;
}

}  // namespace
