/*
 * Copies the fetched remote configuration into the game's global settings. Init subscribes to the
 * settings service and asks for a fetch; the service's callback leads to UpdateConfigValues, which
 * checks the version and then applies the values group by group. Once the map has loaded, only a
 * higher version is applied, so settings do not change under a running game without a new
 * configuration. What an absent key does differs by group: some settings keep their current value,
 * others return to a fixed default.
 */
#include "foundation/RemoteSettingsConfig.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <set>
#include <string>
#include <vector>

#include "engine/JsonRecord.h"
#include "engine/Log.h"
#include "foundation/KGameSettings.h"
#include "foundation/KGameSettingsTables.h"
#include "foundation/KLocalization.h"
#include "foundation/PlatformInfo.h"
#include "foundation/TimeProvider.h"
#include "shell/KDebug.h"
#include "shop/KShopBundle.h"

using platform::RemoteSettingsValues;

namespace {

// A ranking reward as the configuration writes it.
struct RemoteRewardItem {
    int32_t type = 0;
    int32_t amount = 0;
    float time = 0;

    template <class F>
    void JsonFields(F& f) {
        // These names are the JSON keys of a reward in the configuration, so they must stay as
        // they are even if the members are renamed.
        f.field("type", type);
        f.field("amount", amount);
        f.field("time", time);
    }
};

// Typed reads whose default is the setting's current value, so an absent key changes nothing.
class Reader {
public:
    explicit Reader(const RemoteSettingsValues& config) : config_(config) {}
    void Int(std::string_view key, int32_t& target) const { target = config_.GetInt(key, target); }
    void Long(std::string_view key, int64_t& target) const { target = config_.GetLong(key, target); }
    void Bool(std::string_view key, bool& target) const { target = config_.GetBool(key, target); }
    void Text(std::string_view key, std::string& target) const { target = config_.GetString(key, target); }

private:
    // Held by reference, so a Reader must not outlive the values it reads.
    const RemoteSettingsValues& config_;
};

// True for empty text as well, since all_of holds on an empty range. The lambda takes unsigned
// char because isspace is undefined for negative values.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

const std::vector<int32_t> kGoldVaultNormal = {0, 1, 3, 6};
const std::vector<int32_t> kGoldVaultHard = {0, 2, 5, 10};
// Coins by stars 0 to 3: a shorter table would leave stars without an amount.
constexpr size_t kGoldVaultTableLength = 4;

// Absent: the built-in table. Present: the array it holds, or nothing when it holds none.
std::optional<std::vector<int32_t>> GoldVaultTable(const RemoteSettingsValues& config, std::string_view key,
                                                   const std::vector<int32_t>& builtIn) {
    std::string text = config.GetString(key, "");
    // A key set to empty text counts as absent and gives the built-in table, not a failure.
    if (text.empty()) return builtIn;
    auto table = engine::JsonRecord::Parse<std::vector<int32_t>>(text);
    // Malformed JSON and a table of fewer than four entries both give nullopt, which makes
    // ApplyGoldVaultTables drop the other table too. Longer tables are accepted whole.
    if (!table.ok() || table.value().size() < kGoldVaultTableLength) return std::nullopt;
    return table.value();
}

}  // namespace

bool RemoteSettingsConfig::IsWebBuild() {
    // The override decides when it is set; otherwise the web build is whatever PlatformInfo
    // answers as.
    return webOverride_.value_or(PlatformInfo::IsFbPlatform());
}

void RemoteSettingsConfig::Init() {
    // A service that throws a standard exception is logged and the game goes on with the settings
    // it has.
    try {
        platform::IRemoteSettings& service = platform::RemoteSettings();
        // Calling Init again must not leave two callbacks on one service. The subscription has
        // meaning only for the service that issued it, so after a change of service the old
        // pointer is compared but not used.
        if (subscription_ && subscribedService_ == &service) service.RemoveFetchCompleted(*subscription_);
        subscription_ = service.AddFetchCompleted(&RemoteSettingsConfig::OnConfigReceived);
        subscribedService_ = &service;
        // Fetching comes after subscribing, so that a response arriving during the call is not
        // missed.
        FetchRemoteConfigData();
    } catch (const std::exception& e) {
        KDebug::LogError(std::string("Remote settings service could not be started: ") + e.what());
    }
}

void RemoteSettingsConfig::FetchRemoteConfigData() {
    platform::RemoteSettings().FetchConfigs(platform::RemoteSettingsUserAttributes{},
                                            platform::RemoteSettingsAppAttributes{});
}

void RemoteSettingsConfig::CheckRemoteConfigFromMap() {
    // Set before the fetch, so the response to it already has to pass the version gate in
    // UpdateConfigValues.
    isMapLoaded = true;
    // lastUpdateCheck moves when a response arrives, not when one is requested, so a fetch that
    // gets no answer does not hold back the next call.
    if (TimeProvider::Current().Now().Ticks() >= lastUpdateCheck + kRefetchAfterTicks)
        FetchRemoteConfigData();
}

void RemoteSettingsConfig::OnConfigReceived(const platform::RemoteSettingsResponse&) {
    // The response itself is not examined: the values are read from the service's appConfig().
    UpdateConfigValues();
}

void RemoteSettingsConfig::UpdateConfigValues() {
    const RemoteSettingsValues& config = platform::RemoteSettings().appConfig();
    int32_t fetchedVersion = config.GetInt("0_version", 0);
    // Recorded ahead of the version gate, so a response that changes nothing still postpones the
    // next refetch.
    lastUpdateCheck = TimeProvider::Current().Now().Ticks();
    // Before the map has loaded, every response is applied, whatever its version. Afterwards, with
    // version 7 applied, a fetch carrying 7 or lacking the key (read as 0) stops here, and one
    // carrying 8 goes through.
    if (isMapLoaded && version >= fetchedVersion) return;
    version = fetchedVersion;

    ApplyFirstKeys(config);
    ApplyRankingRewards(config);
    ApplyGoldVaultTables(config);
    KGameSettings::ratePopupFrequency =
        config.GetInt("rate_popup_frequency", KGameSettings::ratePopupFrequency);
    if (IsWebBuild()) KShopBundle::Instance().SetWebglUsdPricesRemote(config);
    // The texts' overrides come from the configuration applied, not from a later one the version
    // gate stopped.
    KLocalization::SetRemoteSettings(
        [applied = config](const std::string& key) -> std::optional<std::string> {
            // Testing for the key keeps "no override" (nullopt) apart from a text that is
            // deliberately overridden with an empty one.
            if (!applied.HasKey(key)) return std::nullopt;
            return applied.GetString(key, "");
        });
    ApplyDocuments(config);
}

// Reads through `r` keep the current value when the key is absent, so a value applied earlier
// stays after its key is removed. The direct config reads below name their own default and do not
// all behave that way.
void RemoteSettingsConfig::ApplyFirstKeys(const RemoteSettingsValues& config) {
    using S = KGameSettings;
    Reader r(config);
    r.Int("goldvault_unavailable", S::goldVaultUnavailableTimer);
    r.Int("goldvault_available", S::goldVaultAvailableTimer);
    if (IsWebBuild()) {
        // The web build ignores the key and turns the vault off, whatever the configuration says.
        S::goldVaultEnabled = false;
    } else {
        r.Bool("goldvault_enabled_new", S::goldVaultEnabled);
    }
    r.Int("goldvault_frequency", S::goldVaultLevelShowFrequency);
    r.Int("goldvault_fulllimit", S::goldVaultFullLimit);
    r.Int("sessionTimeoutTime", S::sessionTimeOut);
    r.Bool("rewindRewardLivesActive", S::rewindRewardLivesActive);
    r.Int("rewindRewardLivesAmount", S::rewindRewardLivesAmount);
    // Keys are the configuration's own spelling and may differ from the field, as with the 2 at
    // the end of this one. A changed key raises no error: it reads as absent and the setting
    // quietly stops following the configuration.
    r.Bool("rewindRewardBoosterActive2", S::rewindRewardBoosterActive);
    r.Int("rewindRewardBoosterStartingAt", S::rewindRewardBoosterStartingAt);
    r.Int("rewindRewardBoosterAmount", S::rewindRewardBoosterAmount);
    r.Int("rewindRewardBoosterType", S::rewindRewardBoosterType);
    r.Bool("superSaleConversionEnabled", S::superSaleConversionEnabled);
    r.Bool("sidebarComingSoonActive", S::sidebarComingSoonActive);
    r.Bool("sidebarArenaComingSoonActive", S::sidebarArenaComingSoonActive);
    r.Bool("sidebarChallengeComingSoonActive", S::sidebarChallengeComingSoonActive);
    r.Bool("sidebarTreasureComingSoonActive", S::sidebarTreasureComingSoonActive);
    r.Bool("sidebarStarChestComingSoonActive", S::sidebarStarChestComingSoonActive);
    r.Bool("sidebarCharmedChestComingSoonActive", S::sidebarCharmedChestComingSoonActive);
    r.Bool("sidebarJewelCarnivalComingSoonActive", S::sidebarJewelCarnivalComingSoonActive);
    r.Bool("sidebarOrangeryFlowerActive", S::sidebarOrangaryFlowerComingSoonActive);
    // The default is the current version, not this field's old value, so removing the key
    // withdraws a force update announced earlier.
    S::newForceUpdateVersion = config.GetInt("forceVersion", S::currentForceUpdateVersion);
    r.Bool("forceUpdateCloseable", S::forceUpdateCloseable);
    r.Bool("firebaseUserPropertiesLogControl", S::firebaseUserPropertiesLogControl);
    // Without the key the skin goes back to NORMAL instead of staying as it is.
    S::SetSkin(
        static_cast<S::SkinType>(config.GetInt("skin_type", static_cast<int32_t>(S::SkinType::NORMAL))),
        true);
    r.Bool("adKumba_enabled", S::adKumbaEnabled);
    r.Bool("tribes_enabled", S::tribesEnabled);
    if (IsWebBuild()) {
        S::treasureMapOfferEnabled = false;
    } else {
        r.Bool("treasureMapOfferEnabled", S::treasureMapOfferEnabled);
    }
    r.Bool("isSpooktacularRewardMissing", S::isSpooktacularRewardMissing);
    r.Int("adKumba_occurrence", S::adKumbaOccurrence);
    r.Bool("should_show_ad_with_backup", S::ShouldShowAdWithBackup);
    r.Bool("kumba_promo_startup_active", S::KumbaPromoStartupActive);
    r.Int("kumba_promo_startup_days", S::KumbaPromoStartupDays);
    r.Int("kumba_promo_start_level", S::KumbaPromoStartLevel);
    r.Bool("kumba_promo_tracking_enabled", S::KumbaPromoTrackingEnabled);
    r.Text("kumba_promo_tracking_link", S::KumbaPromoTrackingLink());
    r.Int("orangeryFlowerStartLevel", S::OrangeryFlowerStartLevel);
    // This and the two ad unit ids below fall back to built-in constants, so removing a key undoes
    // an earlier remote value.
    S::dailyGifts() = config.GetString("dailyGifts", std::string(kDefaultDailyGifts));
    S::InterstitialadUnitIdAndroid() =
        config.GetString("InterstitialadUnitIdAndroid", std::string(kInterstitialadUnitIdAndroid));
    S::InterstitialadUnitIdIOS() =
        config.GetString("InterstitialadUnitIdIOS", std::string(kInterstitialadUnitIdIOS));
    r.Bool("interstitial_android_enabled", S::InterstitialAndroidEnabled);
    r.Bool("interstitial_ios_enabled", S::InterstitialIOSEnabled);
    r.Bool("reDisabled3", S::ReDisabled);
    r.Bool("reDisablePopupsOnStateChange", S::ReDisablePopupsOnStateChange);
    r.Text("reLevels", S::ReLevels());
    r.Int("reStartLevel", S::ReStartLevel);
    // The current interval serves as the default in whole seconds: without the key it stays the
    // same, except that the cast drops any fraction, so 90.5 seconds would become 90.
    auto syncSeconds = static_cast<int32_t>(S::ReLeaderboardSync.TotalSeconds());
    S::ReLeaderboardSync =
        engine::TimeSpan::FromSeconds(config.GetInt("reLeaderboardSyncSeconds", syncSeconds));
    r.Int("reFlower", S::ReFlowerValue);
    r.Long("jcDoubleBoosterStartDelay", S::ReJcDoubleBoosterStartDelay);
    r.Long("jcDoubleBoosterDuration", S::ReJcDoubleBoosterDuration);
    r.Bool("fourth_of_july_ss", S::fourthOfJulySS);
}

// Each of the 25 cells has its own key, league digit first: "reReward23" fills rewards[2][3]. The
// cells are independent, so an absent or malformed one keeps its current rewards and the loop goes
// on.
void RemoteSettingsConfig::ApplyRankingRewards(const RemoteSettingsValues& config) {
    auto& rewards = KGameSettingsTables::ReRewards();
    for (int league = 0; league < 5; ++league) {
        for (int tier = 0; tier < 5; ++tier) {
            std::string text =
                config.GetString("reReward" + std::to_string(league) + std::to_string(tier), "");
            if (text.empty()) continue;
            auto items = engine::JsonRecord::Parse<std::vector<RemoteRewardItem>>(text);
            if (!items.ok()) {
                KDebug::LogError("Failed to fetch reReward at " + std::to_string(league) + " and " +
                                 std::to_string(tier) + ": " + items.error());
                continue;
            }
            // Built from scratch and moved in whole, so repeated fetches do not add up. An empty
            // array is valid and leaves the cell without rewards.
            KGameSettingsTables::RankingRewards entry;
            for (const RemoteRewardItem& item : items.value()) {
                // The number is cast straight to the enum, so renumbering DPItemType would change
                // what existing configurations grant.
                entry.push_back(
                    {static_cast<KDailyPrizeData::DPItemType>(item.type), item.amount, item.time});
            }
            rewards[static_cast<size_t>(league)][static_cast<size_t>(tier)] = std::move(entry);
        }
    }
}

void RemoteSettingsConfig::ApplyGoldVaultTables(const RemoteSettingsValues& config) {
    auto normal = GoldVaultTable(config, "goldvault_amounts_regular", kGoldVaultNormal);
    auto hard = GoldVaultTable(config, "goldvault_amounts_hard", kGoldVaultHard);
    // The tables are replaced as a pair. If the regular one is [0,2,4], it is too short, and a
    // valid hard table is given up with it: the result is 0, 1, 3, 6 and 0, 2, 5, 10.
    if (!normal || !hard) {
        normal = kGoldVaultNormal;
        hard = kGoldVaultHard;
    }
    KGameSettings::goldVaultAmountsNormal() = std::move(*normal);
    KGameSettings::goldVaultAmountsHard() = std::move(*hard);
}

// Most reads here use a fixed default, so a document whose key has been removed does not linger
// from an earlier configuration.
void RemoteSettingsConfig::ApplyDocuments(const RemoteSettingsValues& config) {
    using S = KGameSettings;
    S::forceUpdateAndroidJSON() = config.GetString("forceUpdateAndroidJSON", "");
    S::forceUpdateAmazonJSON() = config.GetString("forceUpdateAmazonJSON", "");
    S::forceUpdateIOSJSON() = config.GetString("forceUpdateIOSJSON", "");
    S::whatsNewAndroidJSON() = config.GetString("whatsNewAndroidJSON", "");
    S::whatsNewAmazonJSON() = config.GetString("whatsNewAmazonJSON", "");
    S::whatsNewIOSJSON() = config.GetString("whatsNewIOSJSON", "");
    S::whatsNewWebglJSON() = config.GetString("whatsNewWebglJSON", "");
    S::surveyConfigJSON() = config.GetString("surveyConfigJSON", "");
    S::tempDragonflyFix = config.GetBool("tempDragonflyFix", false);
    std::string paymentBase = config.GetString("facebookPaymentUrlBase", "");
    // An exception to that: a blank address keeps the one already set, so payments are not left
    // without a base.
    if (!IsBlank(paymentBase)) S::fbPayBaseUrlProduct() = paymentBase;
    // With the default of 0 the switch is off, because no Android version is below 0.
    S::adsDisabledForAndroidVersionsBelow = config.GetInt("adsDisabledForAndroidVersionsBelow", 0);
    S::adsDisabledForDeviceModelsContaining() = config.GetString("adsDisabledForDeviceModelsContaining", "");
    ApplyModifiedLevels(config.GetString("modifiedLevels", ""));
}

void RemoteSettingsConfig::ApplyModifiedLevels(const std::string& json) {
    // Blank text means that no levels are modified and empties the set, whereas malformed text
    // further down leaves it untouched.
    if (IsBlank(json)) {
        KGameSettings::modifiedLevels().clear();
        return;
    }
    auto levels = engine::JsonRecord::Parse<std::vector<int32_t>>(json);
    if (!levels) {
        // A typo in the configuration must not stop the downloads already configured.
        engine::Log::Error("RemoteSettingsConfig: modifiedLevels is no list of level numbers: " + levels.error());
        return;
    }
    // The set drops duplicates and the order of the list: [12,5,12] becomes {5,12}. It replaces
    // the old set, so levels no longer listed disappear.
    KGameSettings::modifiedLevels() = std::set<int32_t>(levels->begin(), levels->end());
}

void RemoteSettingsConfig::ResetForTests() {
    // Only the service in use now is touched, because one that tests have since replaced may no
    // longer exist.
    if (subscription_ && subscribedService_ == &platform::RemoteSettings()) {
        subscribedService_->RemoveFetchCompleted(*subscription_);
    }
    subscription_.reset();
    subscribedService_ = nullptr;
    lastUpdateCheck = 0;
    version = 0;
    // With the flag cleared, the next response is applied whatever its version.
    isMapLoaded = false;
    webOverride_.reset();
}
