/*
 * Holds the writable texts, lists and maps of the settings in one object built on first use, and
 * hands out references to its members, so a write through any accessor is seen by every later
 * reader. The scalars live in the class itself and are changed here only by SetSkin and
 * ResetForTests. The remaining functions derive values from both: store links, map parts, the
 * active skin and the booster levels. Map parts are cached beside the other settings and must be
 * dropped when the number of levels changes.
 */
#include "foundation/KGameSettings.h"

#include <algorithm>
#include <optional>

#include "foundation/AnalyticsGameSettings.h"
#include "foundation/DeviceInfo.h"
#include "foundation/KPackageUtil.h"
#include "foundation/PlatformInfo.h"
#include "gameplay/KMetaData.h"
#include "shell/KDebug.h"

namespace {

using SkinType = KSpecialSkinEdition::SkinType;

// Deployment values of the two store listings.
constexpr std::string_view kKumbaPackage = "com.example.kumbaclassic";
constexpr std::string_view kGridoPackage = "com.example.grido";

// The member initialisers are the defaults. ResetForTests assigns a fresh Objects, so a member
// added here is reset without further code.
struct Objects {
    std::map<PreLevelBoosterType, int32_t> minLevelsPreLevelBoosters = {
        {PreLevelBoosterType::ChakraCharge, 30},
        {PreLevelBoosterType::MineField, 9},
        {PreLevelBoosterType::RainbowRush, 15},
    };
    std::vector<int32_t> specialPinLevels = {6};
    std::vector<int32_t> speciallevels = {1000, 2000, 3000};
    std::vector<int32_t> goldVaultAmountsNormal = {0, 1, 3, 6};
    std::vector<int32_t> goldVaultAmountsHard = {0, 2, 5, 10};
    std::vector<int32_t> potionToAdd = {1000, 2000, 5000, 10000};
    std::vector<int32_t> gardenRewardLevels = {4, 30, 100, 200};
    // Goes with gardenRewardLevels entry by entry (2 with 4, 3 with 30, 4 with 100, 5 with 200),
    // so a change to one list needs a matching change in the other.
    std::vector<int32_t> gardenUpgradesForReward = {2, 3, 4, 5};
    std::string InterstitialadUnitIdAndroid;
    std::string InterstitialadUnitIdIOS;
    std::string adsDisabledForDeviceModelsContaining;
    std::set<int32_t> modifiedLevels;
    std::string KumbaPromoTrackingLink;
    std::string ReLevels = "ABCABBACBCABCABBACBCBACBCABCBCBACBCABCBCABCBCACCBCABCBCACCBC";
    std::string forceUpdateAndroidJSON;
    std::string forceUpdateAmazonJSON;
    std::string forceUpdateIOSJSON;
    std::string whatsNewAndroidJSON;
    std::string whatsNewAmazonJSON;
    std::string whatsNewIOSJSON;
    std::string whatsNewWebglJSON;
    std::string surveyConfigJSON;
    std::string dailyGifts;
    std::vector<std::string> testingFBIDs = {"100000000000000"};
    std::vector<SkinType> IncludedSkins = {SkinType::NORMAL, SkinType::LIORAS_BIRTHDAY, SkinType::HALLOWEEN};
    std::string fbPayBaseUrlProduct = "https://example.com/marble/products/";
    std::string feedbackURL = "https://example.com/marble/feedback";
    std::string socialGraphBaseUrl = "https://graph.social.invalid/";
    std::string stringCipherKey;
    std::string stringCipherIV;
    // Empty means not built yet. Being a member, the cache is also dropped by ResetForTests.
    std::optional<std::vector<int32_t>> mapLevelParts;
};

// A function-local static is constructed on the first call, so another file's static initialiser
// can use the settings whatever the order in which files are initialised. A namespace-scope object
// would lose that guarantee.
Objects& O() {
    static Objects objects;
    return objects;
}

std::string StoreUrl(std::string_view package) {
    // The explicit std::string is needed because a string and a string_view cannot be joined with
    // + directly.
    if (PlatformInfo::IsEditor())
        return "https://play.google.com/store/apps/details?id=" + std::string(package);
    return "market://details?id=" + std::string(package);
}

}  // namespace

// clang-format off
std::map<PreLevelBoosterType, int32_t>& KGameSettings::minLevelsPreLevelBoosters() { return O().minLevelsPreLevelBoosters; }
std::vector<int32_t>& KGameSettings::specialPinLevels() { return O().specialPinLevels; }
std::vector<int32_t>& KGameSettings::speciallevels() { return O().speciallevels; }
std::vector<int32_t>& KGameSettings::goldVaultAmountsNormal() { return O().goldVaultAmountsNormal; }
std::vector<int32_t>& KGameSettings::goldVaultAmountsHard() { return O().goldVaultAmountsHard; }
std::vector<int32_t>& KGameSettings::potionToAdd() { return O().potionToAdd; }
std::vector<int32_t>& KGameSettings::gardenRewardLevels() { return O().gardenRewardLevels; }
std::vector<int32_t>& KGameSettings::gardenUpgradesForReward() { return O().gardenUpgradesForReward; }
std::string& KGameSettings::InterstitialadUnitIdAndroid() { return O().InterstitialadUnitIdAndroid; }
std::string& KGameSettings::InterstitialadUnitIdIOS() { return O().InterstitialadUnitIdIOS; }
std::string& KGameSettings::adsDisabledForDeviceModelsContaining() { return O().adsDisabledForDeviceModelsContaining; }
std::set<int32_t>& KGameSettings::modifiedLevels() { return O().modifiedLevels; }
std::string& KGameSettings::KumbaPromoTrackingLink() { return O().KumbaPromoTrackingLink; }
std::string& KGameSettings::ReLevels() { return O().ReLevels; }
std::string& KGameSettings::forceUpdateAndroidJSON() { return O().forceUpdateAndroidJSON; }
std::string& KGameSettings::forceUpdateAmazonJSON() { return O().forceUpdateAmazonJSON; }
std::string& KGameSettings::forceUpdateIOSJSON() { return O().forceUpdateIOSJSON; }
std::string& KGameSettings::whatsNewAndroidJSON() { return O().whatsNewAndroidJSON; }
std::string& KGameSettings::whatsNewAmazonJSON() { return O().whatsNewAmazonJSON; }
std::string& KGameSettings::whatsNewIOSJSON() { return O().whatsNewIOSJSON; }
std::string& KGameSettings::whatsNewWebglJSON() { return O().whatsNewWebglJSON; }
std::string& KGameSettings::surveyConfigJSON() { return O().surveyConfigJSON; }
std::string& KGameSettings::dailyGifts() { return O().dailyGifts; }
std::vector<std::string>& KGameSettings::testingFBIDs() { return O().testingFBIDs; }
std::vector<SkinType>& KGameSettings::IncludedSkins() { return O().IncludedSkins; }
std::string& KGameSettings::fbPayBaseUrlProduct() { return O().fbPayBaseUrlProduct; }
std::string& KGameSettings::feedbackURL() { return O().feedbackURL; }
std::string& KGameSettings::socialGraphBaseUrl() { return O().socialGraphBaseUrl; }
std::string& KGameSettings::stringCipherKey() { return O().stringCipherKey; }
std::string& KGameSettings::stringCipherIV() { return O().stringCipherIV; }
// clang-format on

float KGameSettings::orthographicSizeWidePortrait() {
    // The size grows with the aspect ratio: at 16:9, 1.7778 * 3.84 gives about 6.8267, which
    // agrees with orthographicSize169Portrait, and a ratio of 2 gives 7.68.
    return DeviceInfo::GetAspectRatio() * 3.84f;
}

bool KGameSettings::KumbaPromoActive() {
    // The installed-package check runs only when the remote switch is on, as && stops at the first
    // false.
    return KumbaPromoRemote && !KPackageUtil::Instance().IsKumbaInstalled();
}

std::string KGameSettings::KumbaStoreUrl() {
    return StoreUrl(kKumbaPackage);
}

std::string KGameSettings::GridoStoreUrl() {
    return StoreUrl(kGridoPackage);
}

std::string KGameSettings::GameStoreUrl() {
    const std::string id(applicationIdentifier);
    if (PlatformInfo::IsAndroid()) return "market://details?id=" + id;
    if (PlatformInfo::IsIOS()) return "itms-apps://itunes.apple.com/app/" + id;
    return "https://play.google.com/store/apps/details?id=" + id;
}

const std::vector<int32_t>& KGameSettings::mapLevelParts() {
    auto& cached = O().mapLevelParts;
    // A later change in the number of levels goes unnoticed until the cache is cleared.
    if (!cached) {
        std::vector<int32_t> parts = {0, 10, 25};
        // The bound is inclusive: 80 levels give 0, 10, 25, 40, 60, 80, while 79 levels end at 60.
        // Below 40 levels only the three fixed parts remain.
        for (int32_t first = 40; first <= KMetaData::GetNumberOfAllLevels(); first += 20)
            parts.push_back(first);
        cached = std::move(parts);
    }
    return *cached;
}

int32_t KGameSettings::NumberOfChapters() {
    // One less than the number of part starts: the six parts of an 80-level game make 5 chapters.
    // The three fixed parts keep the result at 2 or more.
    return static_cast<int32_t>(mapLevelParts().size()) - 1;
}

void KGameSettings::ClearMapParts() {
    // Destroys the vector, so references obtained from mapLevelParts before this call dangle and
    // must be fetched again.
    O().mapLevelParts.reset();
}

void KGameSettings::UpdateMinLevelsPreLevelBoosters() {
    auto& levels = minLevelsPreLevelBoosters();
    // Repeats the defaults in Objects, overwriting any changes made to these three entries since;
    // keep both places in step.
    levels[PreLevelBoosterType::MineField] = 9;
    levels[PreLevelBoosterType::RainbowRush] = 15;
    levels[PreLevelBoosterType::ChakraCharge] = 30;
    // Uses the level just set, so it has to follow the assignments: the tutorial goes to level 9.
    // It appends rather than replaces, so a second call would add the same tutorial again.
    tutorialLevels()[levels[PreLevelBoosterType::MineField]].emplace_back("tutorial_mines");
}

void KGameSettings::SetSkin(SkinType skin, bool useDebugSkin) {
    // All three conditions must hold, so asking for the debug skin outside the editor falls
    // through to the normal choice. The debug skin is taken without checking that it is included.
    if (PlatformInfo::IsEditor() && KDebug::isKumbaDebugActive && useDebugSkin) {
        Skin = debugSkin;
        return;
    }
    const auto& included = IncludedSkins();
    // NORMAL is the fallback even if the included list lacks it. HALLOWEEN is kept with the
    // default list, and drops to NORMAL once it is removed from there.
    Skin = std::find(included.begin(), included.end(), skin) != included.end() ? skin : SkinType::NORMAL;
}

namespace {
// Created on first use. The object is const, so the setters called through it below have to be
// const members too.
const AnalyticsGameSettings& Analytics() {
    static const AnalyticsGameSettings settings;
    return settings;
}
}  // namespace

int32_t KGameSettings::GametunerLoggingLevel() { return Analytics().GametunerLoggingLevel(); }
void KGameSettings::SetGametunerLoggingLevel(int32_t level) { Analytics().SetGametunerLoggingLevel(level); }
bool KGameSettings::GametunerLoggingEnabled() { return Analytics().GametunerLoggingEnabled(); }
void KGameSettings::SetGametunerLoggingEnabled(bool enabled) { Analytics().SetGametunerLoggingEnabled(enabled); }

void KGameSettings::ResetForTests() {
    // Both assignments write into the existing objects, so the class's reference members and the
    // references returned by the accessors stay bound and show the defaults. References or
    // iterators to elements inside the lists and maps do not survive.
    scalars_ = KGameSettingsScalars{};
    O() = Objects{};
    ResetTablesForTests();
}
