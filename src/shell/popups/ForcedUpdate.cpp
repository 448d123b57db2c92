/*
 * Decides from a JSON configuration whether the running version must be asked to update, and pays
 * a reward once the player comes back on a newer one. The single instance reads the configuration
 * when it is first built, and the later answers rest on that copy. The two halves meet in the
 * player prefs: SaveVersionBeforeUpdate stores the version being left, and a later
 * CheckForcedUpdate compares it with the one now running.
 */
#include "shell/popups/ForcedUpdate.h"

#include "engine/JsonRecord.h"
#include "foundation/KGameSettings.h"
#include "foundation/VersionInfo.h"
#include "player/KPlayerPrefs.h"
#include "shell/KDebug.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shop/KShopController.h"

using PopupType = KSingletonePopupController::PopupType;

std::optional<ForcedUpdate>& ForcedUpdate::instance() {
    static std::optional<ForcedUpdate> one;
    return one;
}

ForcedUpdate& ForcedUpdate::Instance() {
    std::optional<ForcedUpdate>& one = instance();
    // The constructor is private, so emplace cannot call it; the object is built here and moved
    // in.
    if (!one) one.emplace(ForcedUpdate());
    return *one;
}

void ForcedUpdate::ResetForTests() {
    instance().reset();
}

void ForcedUpdate::GetData() {
    // Both are cleared first, so a failed read leaves no configuration and the checks below answer
    // false.
    forceUpdateConfig.reset();
    gotValidConfig = false;
    std::string error;
    auto parsed = engine::JsonRecord::ParseText(KGameSettings::forceUpdateAndroidJSON());
    if (!parsed) {
        error = parsed.error();
    } else if (!parsed->is_object()) {
        error = "not an object";
    } else {
        auto record = engine::JsonRecord::FromJson<ForceUpdateConfig>(*parsed);
        if (record) {
            forceUpdateConfig = *record;
            gotValidConfig = true;
            return;
        }
        error = record.error();
    }
    KDebug::LogError("Forced update configuration: " + error);
}

bool ForcedUpdate::ShouldShowPopup() const {
    if (!gotValidConfig || !forceUpdateConfig) return false;
    const int32_t running = VersionInfo::Current().ToInt();
    // Both ends of the range count, but the target itself does not: with a range of 100 to 130 and
    // a target of 120, version 119 is asked and 120 is not.
    return forceUpdateConfig->minimumFromVersion <= running && running <= forceUpdateConfig->maximumFromVersion &&
           running < forceUpdateConfig->targetVersion;
}

bool ForcedUpdate::RewardsExistAndValid() const {
    return gotValidConfig && forceUpdateConfig && forceUpdateConfig->giveReward &&
           UpdateRewardListValid(forceUpdateConfig->rewards);
}

bool ForcedUpdate::ShouldGetRewardAfterFUpdate() {
    // Tested before the stored version is touched, so a configuration without a valid reward does
    // not use up the pending one.
    if (!RewardsExistAndValid()) return false;
    // With 120 stored and 121 running the reward is due; kNoVersionPending is the largest int32_t,
    // so once it is stored this test stops every version.
    if (KPlayerPrefs::GetBeforeForcedUpdateVersion() >= VersionInfo::Current().ToInt()) return false;
    KPlayerPrefs::SetBeforeForceUpdateVersion(kNoVersionPending);
    return true;
}

void ForcedUpdate::SaveVersionBeforeUpdate() {
    KPlayerPrefs::SetBeforeForceUpdateVersion(VersionInfo::Current().ToInt());
}

void ForcedUpdate::CheckForcedUpdate() {
    auto* manager = KSingletonePopupController::Instance();
    if (ShouldShowPopup() && manager) manager->ShowPopupNow(PopupType::PopupUpdateGameV2);
    if (!ShouldGetRewardAfterFUpdate()) return;
    const std::vector<Reward> rewards = UpdateRewards(forceUpdateConfig->rewards);
    if (manager)
        manager->ShowPopupLater(PopupType::PopupDeepLinkReward,
                                {rewards, false, std::string("fupdate_thank_you_for_updating")});
    // Claimed outside the manager check, so the player is paid even when no popup can be shown.
    KShopController::ClaimRewards(rewards, "ForcedUpdateReward", "ForcedUpdateReward");
}
