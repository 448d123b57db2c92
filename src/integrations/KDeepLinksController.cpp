/*
 * Keeps the stored deep links as JSON text in the player prefs and acts on them one at a time.
 * CheckDeepLinkPopups runs the next usable link, then sends one unanswered reward link to the
 * backend; the reply enters through SaveUpdateLinkData, which stores it and may start the next
 * run. KDBrewardSyncInProgress ties these steps together: while it is set, no saved link runs and
 * no other check starts. The remaining code turns older links, held in dataJSON or dataURL, into
 * flags.
 */
#include "integrations/KDeepLinksController.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <functional>

#include "analytics/EvError.h"
#include "analytics/SnowPlowAnalyticsManager.h"
#include "backend/api/KDBWebService.h"
#include "engine/Log.h"
#include "foundation/KLocalization.h"
#include "player/KPlayerPrefs.h"
#include "shell/popups/KPopupInfo.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/startup/KSceneLoading.h"

void KDeepLinksController::CheckDeepLinkPopups() {
    try {
        // An exception in this step also skips the sync step for the current pass.
        CheckNextSavedDeepLink();
        TrySyncNextNonSynced();
    } catch (const std::exception& failure) {
        if (auto* pipeline = FHAnalytics::SnowPlowAnalyticsManager::Instance())
            pipeline->LogEvent(FHAnalytics::EvError("DeepLiknError", "CheckDeepLinkPopups", failure.what()));
    }
}

namespace {

using PopupType = KSingletonePopupController::PopupType;
using Status = DeepLinkData::DeepLinkServerResponseStatus;

void StoreLinks(const std::vector<DeepLinkData>& links) {
    KPlayerPrefs::SetDeepLinksData(engine::JsonRecord::ToText(links));
}

// Marks the stored link consumed (the popup's action may run after the list changed).
void ConsumeStored(const std::string& id) {
    DeepLinkData link;
    if (!KDeepLinksController::GetDeepLinkData(id, link)) return;
    link.Consumed = true;
    // Passing false leaves the sync flag alone and starts no further run, which matters because
    // CheckNextSavedDeepLink itself calls this function.
    KDeepLinksController::SaveUpdateLinkData(link, false);
}

// Gives a localization key, or null for a status that is no refusal; the caller then moves on to
// the next link.
const char* RefusalText(Status status) {
    switch (status) {
        case Status::AlreadyClaimedReward:
            return "already_claimed";
        case Status::LinkReachedMaxAmount:
            return "no_more_gifts";
        case Status::Invalid:
            return "invalid_link";
        default:
            return nullptr;
    }
}

}  // namespace

void KDeepLinksController::CheckNextSavedDeepLink() {
    if (KDBrewardSyncInProgress || !KSceneLoading::IsActiveScene("SceneMap")) return;
    auto* popups = KSingletonePopupController::Instance();
    if (popups && popups->IsPopupOpened(PopupType::PopupLevelPlay)) return;
    // ConsumeStored only marks a link; marked links leave the list here, in the next pass that
    // gets this far.
    ClearAllConsumedDeepLinks();
    // The loop walks a decoded copy, so ConsumeStored can rewrite the stored list meanwhile.
    for (const DeepLinkData& link : StoredLinks()) {
        if (!link.CanBeConsumed()) continue;
        if (!link.HasRewards()) {
            // Marked before the action runs, so that a pass started by the action, or a failure in
            // it, cannot run the link a second time.
            ConsumeStored(link.DeepLinkID);
            ExecuteOpenAfter(link.OpenAfter.value_or(""));
            return;
        }
        if (link.Status == Status::ShouldGiveReward) {
            // A gift is consumed only when the popup's action runs. Until then it is still in the
            // list, so an open reward popup ends the pass; otherwise the same gift would be queued
            // again.
            if (!popups || popups->IsPopupOpened(PopupType::PopupDeepLinkReward)) return;
            // Captures copies, because `link` is gone by the time the popup calls this.
            std::function<void()> consume = [id = link.DeepLinkID, openAfter = link.OpenAfter.value_or("")] {
                ConsumeStored(id);
                ExecuteOpenAfter(openAfter);
            };
            popups->ShowPopupLater(PopupType::PopupDeepLinkReward,
                                   {*link.Rewards, true, std::string("supportPlayerEditor"), 1, consume});
            return;
        }
        if (const char* refusal = RefusalText(link.Status)) {
            // Unlike a gift, a refusal is consumed at once, even without a popup controller to
            // show it.
            ConsumeStored(link.DeepLinkID);
            if (popups)
                popups->ShowPopupLater(
                    PopupType::PopupInfo,
                    {KLocalization::Get("oops"), KLocalization::Get(refusal), KPopupInfo::InfoType::BAD}, true);
            return;
        }
    }
}

void KDeepLinksController::TrySyncNextNonSynced() {
    if (KDBrewardSyncInProgress) return;
    for (const DeepLinkData& link : StoredLinks()) {
        if (!link.HasRewards() || link.Status != Status::NotSynced) continue;
        KDBWebService* backend = KDBWebService::Instance();
        if (!backend) return;
        // Raised before the request: a reply that came during the call would clear the flag, and
        // setting it afterwards would leave it stuck.
        KDBrewardSyncInProgress = true;
        backend->CheckDeepLinkDataForRewardType(link);
        return;
    }
}

void KDeepLinksController::ClearAllConsumedDeepLinks() {
    std::vector<DeepLinkData> links = StoredLinks();
    const size_t before = links.size();
    std::erase_if(links, [](const DeepLinkData& link) { return link.Consumed; });
    // The prefs are written only when a link was really removed.
    if (links.size() != before) StoreLinks(links);
}

bool KDeepLinksController::GetDeepLinkData(const std::string& id, DeepLinkData& found) {
    for (DeepLinkData& link : StoredLinks())
        if (link.DeepLinkID == id) {
            // The list is a temporary copy, so moving a link out does not change what is stored.
            // `found` stays untouched when no id matches.
            found = std::move(link);
            return true;
        }
    return false;
}

// Resets the static fields only; the links in the player prefs stay.
void KDeepLinksController::ResetForTests() {
    deepLinksType.clear();
    RewardPopupShow = false;
    listOfRewards.clear();
    LinkPartShopShow = false;
    LinkPartLeaderboardShow = false;
    LinkPartSuperSaleShow = false;
    LinkPartInfoPopupShow = 0;
    KDBrewardSyncInProgress = false;
    FacebookConnectFlag = false;
    LinkPart.clear();
    dataJSON.reset();
    dataURL.reset();
}

namespace {

constexpr const char* kRewardTypes[] = {"thunderbolt",    "booster2", "shockwave",  "magic_potion",
                                        "infinity_lives", "gold",     "superstorm", "potions"};
constexpr const char* kRewardTypeKeys[] = {"rewardtype",  "rewardtype1", "rewardtype2", "rewardtype3",
                                           "rewardtype4", "rewardtype5", "rewardtype6", "rewardtype7"};
constexpr const char* kRewardAmountKeys[] = {"rewardamount",  "rewardamount1", "rewardamount2",
                                             "rewardamount3", "rewardamount4", "rewardamount5",
                                             "rewardamount6", "rewardamount7"};
// The pairs read at most.
constexpr size_t kMostRewardPairs = 7;


}  // namespace

bool KDeepLinksController::IsInRewardTypes(const std::string& type) {
    for (const char* known : kRewardTypes)
        if (type == known) return true;
    return false;
}

namespace {

// The held link data as a map of texts: JSON values that are not texts are written as JSON.
std::map<std::string, std::string> HeldData(bool jsonFlag) {
    std::map<std::string, std::string> data;
    if (!jsonFlag) return KDeepLinksController::dataURL.value_or(data);
    const auto& json = KDeepLinksController::dataJSON;
    if (!json || !json->is_object()) return data;
    // A text loses its quotes and other values are written as JSON, so "5" and 5 both become the
    // text 5.
    for (const auto& [key, value] : json->items())
        data[key] = value.is_string() ? value.get<std::string>() : engine::JsonRecord::Dump(value);
    return data;
}

// The whole text must be a number within int32_t: "12" gives 12, while "12a", "+12", " 12" and an
// empty text give nothing.
std::optional<int32_t> WholeNumber(const std::string& text) {
    int32_t value = 0;
    const char* end = text.data() + text.size();
    auto [last, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || last != end) return std::nullopt;
    return value;
}

}  // namespace

std::vector<DeepLinkData> KDeepLinksController::StoredLinks() {
    const std::string stored = KPlayerPrefs::GetDeepLinksData();
    if (stored.empty()) return {};
    auto links = engine::JsonRecord::Parse<std::vector<DeepLinkData>>(stored);
    if (!links) {
        // The unreadable text stays in the prefs until the next save replaces it.
        engine::Log::Error("KDeepLinksController: the stored deep links do not read: " + links.error());
        return {};
    }
    return std::move(*links);
}

void KDeepLinksController::SaveUpdateLinkData(const DeepLinkData& data, bool fromWDB) {
    // Cleared first, because the run at the end does nothing while the flag is set.
    if (fromWDB) KDBrewardSyncInProgress = false;
    std::vector<DeepLinkData> links = StoredLinks();
    auto same = std::find_if(links.begin(), links.end(),
                             [&](const DeepLinkData& link) { return link.DeepLinkID == data.DeepLinkID; });
    if (same != links.end())
        *same = data;
    else
        links.push_back(data);
    StoreLinks(links);
    // The run reads the list back from the prefs, so it has to follow the save. A reward link that
    // comes back NotSynced stays stored for a later TrySyncNextNonSynced.
    if (fromWDB && data.Status != DeepLinkData::DeepLinkServerResponseStatus::NotSynced) CheckNextSavedDeepLink();
}

void KDeepLinksController::SetFlags(const std::string& deepLinksType, bool jsonFlag) {
    if (deepLinksType == "reward")
        SetFlagsForReward(jsonFlag);
    else if (deepLinksType == "linkpartappk")
        SetFlagsForLinkPartAppk(jsonFlag);
    else if (deepLinksType == "fbconnect")
        FacebookConnectFlag = true;
    // Dropped after any type, even one that sets no flag, so that one link's values cannot end up
    // in the next link's flags.
    dataJSON.reset();
    dataURL.reset();
}

void KDeepLinksController::SetFlagsForReward(bool jsonFlag) {
    listOfRewards.clear();
    const std::map<std::string, std::string> data = HeldData(jsonFlag);
    size_t pairs = 0;
    // Counts keys that contain "rewardtype" anywhere, but the exact names are required next: a
    // count of two needs rewardtype, rewardtype1, rewardamount and rewardamount1, or no reward is
    // listed.
    for (const auto& [key, value] : data)
        if (key.find("rewardtype") != std::string::npos) ++pairs;
    pairs = std::min(pairs, kMostRewardPairs);
    if (pairs < 1) return;
    for (size_t i = 0; i < pairs; ++i)
        if (!data.contains(kRewardTypeKeys[i]) || !data.contains(kRewardAmountKeys[i])) return;
    // A bad pair ends the reading while the pairs before it stay listed: gold with amount 5
    // followed by an unknown type leaves one reward.
    for (size_t i = 0; i < pairs; ++i) {
        const std::string& type = data.at(kRewardTypeKeys[i]);
        const std::string& amount = data.at(kRewardAmountKeys[i]);
        if (type.empty() || amount.empty() || !IsInRewardTypes(type)) return;
        RewardPopupShow = true;
        std::optional<int32_t> count = WholeNumber(amount);
        if (!count) return;
        listOfRewards.emplace_back(Reward::GetRewardItemType(type), *count);
    }
}

void KDeepLinksController::SetFlagsForLinkPartAppk(bool jsonFlag) {
    const std::map<std::string, std::string> data = HeldData(jsonFlag);
    auto part = data.find("linkparttype");
    // A URL link without the key clears the former LinkPart; a JSON link leaves it as it was.
    if (part == data.end() && !jsonFlag) LinkPart.clear();
    if (part == data.end() || part->second.empty()) return;
    // A part that matches no name below is still kept here but raises no flag.
    LinkPart = part->second;
    if (LinkPart == "shop")
        LinkPartShopShow = true;
    else if (LinkPart == "leaderboard")
        LinkPartLeaderboardShow = true;
    else if (LinkPart == "supersale")
        LinkPartSuperSaleShow = true;
}
