/*
 * Gives unlimited-life gifts and daily-prize days to a player whose motive answer leaves no known
 * condition unmet. An update asks the backend while the recorded session differs from the
 * player's; a qualifying answer fills a table of gifts by life count, listens for life changes and
 * replaces prize days. A drop in lives becomes a pending intent, which the next update or the next
 * change turns into a reward popup. The remote settings path completes the event instead of
 * starting these steps. The steps share one data record and tolerate its absence.
 */
#include "events/legacy/SegmentationMechanicsController.h"

#include "backend/api/KDBWebService.h"
#include "engine/JsonRecord.h"
#include "engine/Log.h"
#include "events/legacy/EventService.h"
#include "foundation/FirebaseRemoteConfigHelper.h"
#include "foundation/TimeProvider.h"
#include "liveops/KDailyPrize.h"
#include "player/KPlayer.h"

std::shared_ptr<EventData> SegmentationMechanicsData::Merge(const std::shared_ptr<EventData>&) {
    return std::make_shared<SegmentationMechanicsData>(*this);
}

// The life and remote settings listeners capture this object, so they have to be removed before it
// goes. A virtual call made in a destructor runs this class's version.
SegmentationMechanicsController::~SegmentationMechanicsController() {
    Deinitialize();
}

void SegmentationMechanicsController::Initialize() {
    if (EventState() == LiveEventState::Ended || EventState() == LiveEventState::Completed) Complete();
    if (FirebaseRemoteConfigHelper::RemoteVarsInitialized()) {
        CheckRemoteConfigAndStart();
        return;
    }
    // A zero token means no listener is registered, so a second call before the settings arrive
    // does not add another.
    if (remoteConfigToken_ == 0)
        remoteConfigToken_ = FirebaseRemoteConfigHelper::AddRemoteConfigVarsInitialized([this] { CheckRemoteConfigAndStart(); });
}

// Reached directly or through the listener. Removing the listener makes this a one-time step, and
// the zeroed token keeps Deinitialize from removing it again.
void SegmentationMechanicsController::CheckRemoteConfigAndStart() {
    if (remoteConfigToken_ != 0) FirebaseRemoteConfigHelper::RemoveRemoteConfigVarsInitialized(remoteConfigToken_);
    remoteConfigToken_ = 0;
    Complete();
}

void SegmentationMechanicsController::Update() {
    LiveEventController::Update();
    // LastSession moves only when an answer arrives. A new record holds -1, which differs from a
    // session count of 0 or more, so it asks at the first update.
    if (auto* d = data(); d && d->LastSession != KPlayer::sessionCount) GetPlayerMotives();
    ProcessLifeChangeIntent(currentLifeChangeIntent);
}

void SegmentationMechanicsController::GetPlayerMotives() {
    KDBWebService* client = KDBWebService::Instance();
    if (!client) return;
    std::weak_ptr<LiveEventController> self = weak_from_this();
    // An object that no shared_ptr holds has an expired weak pointer from the start. Remembering
    // that lets its answer through, while a shared controller destroyed before the answer comes is
    // not touched.
    const bool owned = !self.expired();
    // A failed request is ignored: the session stays unrecorded, so the next update asks again.
    client->GetPlayerMotiveSegmentation(
        [this, self, owned](const std::map<std::string, bool>& conditions) {
            if (!owned || !self.expired()) OnPlayerMotives(conditions);
        },
        nullptr);
}

void SegmentationMechanicsController::OnPlayerMotives(const std::map<std::string, bool>& conditions) {
    // An empty answer would also give mask 0, so it is ruled out first; it still records the
    // session below.
    if (!conditions.empty() && MotiveConditionsToMotiveMask(conditions) == 0) SetOverrides();
    if (auto* d = data()) d->LastSession = KPlayer::sessionCount;
}

// Sets a bit for each known condition that is not met; other names change nothing. With
// "ssCondition" true and "livesCondition" false the mask is 1 << 1 = 2, so the player does not
// qualify.
int32_t SegmentationMechanicsController::MotiveConditionsToMotiveMask(const std::map<std::string, bool>& conditions) {
    int32_t mask = 0;
    for (const auto& [name, met] : conditions) {
        if (met) continue;
        if (name == "livesCondition") mask |= 1 << static_cast<int32_t>(PlayerMotiveConditions::livesCondition);
        if (name == "ssCondition") mask |= 1 << static_cast<int32_t>(PlayerMotiveConditions::ssCondition);
    }
    return mask;
}

// Keeps a drop pending until a later change settles it. After 3 to 2, a change of 2 to 3 discards
// it, 2 to 1 processes it and becomes the pending drop, and 2 to 5 processes it and leaves nothing
// pending. An equal count leaves it as it is. An update in between also processes the pending
// drop, without removing it.
void SegmentationMechanicsController::OnLifeAmountChanged(int32_t oldValue, int32_t newValue) {
    const LifeChangeIntent change{oldValue, newValue};
    if (!currentLifeChangeIntent) {
        if (change.Down()) currentLifeChangeIntent = change;
        return;
    }
    const LifeChangeIntent pending = *currentLifeChangeIntent;
    if (!pending.Down()) return;
    if (change.Down()) {
        ProcessLifeChangeIntent(pending);
        currentLifeChangeIntent = change;
    } else if (change.Up()) {
        // A life taken at a level's start and given back on its win is no drop at all.
        if (change.NewLifeCount != pending.OldLifeCount || change.OldLifeCount != pending.NewLifeCount)
            ProcessLifeChangeIntent(pending);
        currentLifeChangeIntent.reset();
    }
}

// Looks up the count the lives fell to, not the size of the drop: with gifts at 2 and 0, a fall
// from 4 to 3 gives nothing.
void SegmentationMechanicsController::ProcessLifeChangeIntent(const std::optional<LifeChangeIntent>& intent) {
    auto* d = data();
    if (!intent || !d) return;
    auto entry = d->LifeRewardsPerLifeCount.find(intent->NewLifeCount);
    if (entry == d->LifeRewardsPerLifeCount.end()) return;
    std::vector<Reward> rewards;
    for (const GameResource& resource : entry->second) rewards.push_back(resource.ToReward());
    EventService::Instance().EnqueuePopup(KSingletonePopupController::PopupType::PopupDeepLinkReward,
                                          {std::move(rewards), true});
    // The pending drop is not cleared here and updates pass it in again, so erasing the entry is
    // what limits it to one popup. The rewards were built from the entry before this.
    d->LifeRewardsPerLifeCount.erase(entry);
    // SetLifeOverrides compares the same date, so handing out a gift puts off the next refill to a
    // later UTC day.
    d->LastLifeOverrideDate = TimeProvider::Current().UtcNow();
    SaveLocalData();
}

void SegmentationMechanicsController::SetOverrides() {
    SetLifeOverrides();
    SetDailyPrizeOverrides();
    SaveLocalData();
}

void SegmentationMechanicsController::SetLifeOverrides() {
    if (auto* d = data()) {
        const engine::DateTime now = TimeProvider::Current().UtcNow();
        // Compares calendar days, not 24 hours: a table set at 23:50 can be refilled at 00:10.
        if (d->LastLifeOverrideDate.Date() < now.Date()) {
            d->LastLifeOverrideDate = now;
            auto unlimitedLives = [](int32_t minutes) {
                GameResource life;
                life.Type = ResourceType::Life;
                life.UnlimitedAmountAvailable = true;
                life.AvailabilityTimeLength = minutes;
                return life;
            };
            d->LifeRewardsPerLifeCount.clear();
            d->LifeRewardsPerLifeCount[2] = {unlimitedLives(15)};
            d->LifeRewardsPerLifeCount[0] = {unlimitedLives(30)};
        }
    }
    // Registered even when the table was not refilled, since gifts from the stored record may
    // still be waiting.
    lifeListenerTokens_.push_back(
        KPlayer::LifeAmountChanged.AddListener([this](int32_t oldValue, int32_t newValue) { OnLifeAmountChanged(oldValue, newValue); }));
}

void SegmentationMechanicsController::SetDailyPrizeOverrides() {
    std::map<int32_t, KDailyPrizeData::DPDailyItem> overrides;
    for (const auto& [day, minutes] : {std::pair{0, 30}, std::pair{2, 60}, std::pair{4, 120}}) {
        KDailyPrizeData::DPDailyItem item;
        item.rewardItems.push_back(Reward::AsStored(RewardType::infinity_lives, minutes));
        overrides[day] = std::move(item);
    }
    // With an empty list the bound check below would skip each day and an empty list would be
    // stored.
    if (KDailyPrize::rewardData.empty()) KDailyPrize::rewardData = KDailyPrize::GetRewardDataFromDeviceOrDefault();
    // Days past the end of the list are left out: with four entries, days 0 and 2 are replaced and
    // day 4 is not.
    for (const auto& [day, item] : overrides)
        if (day < static_cast<int32_t>(KDailyPrize::rewardData.size())) KDailyPrize::rewardData[day] = item;
    KPlayerPrefs::SetDPRewardData(engine::JsonRecord::ToText(KDailyPrize::rewardData));
    // Moved only after the loop above has read the map. The record keeps all three days, even one
    // the list had no room for; SetOverrides then saves it.
    if (auto* d = data()) d->DailyPrizeOverrides = std::move(overrides);
}

void SegmentationMechanicsController::Deinitialize() {
    for (uint64_t token : lifeListenerTokens_) KPlayer::LifeAmountChanged.RemoveListener(token);
    lifeListenerTokens_.clear();
    if (remoteConfigToken_ != 0) FirebaseRemoteConfigHelper::RemoveRemoteConfigVarsInitialized(remoteConfigToken_);
    remoteConfigToken_ = 0;
}

std::shared_ptr<EventData> SegmentationMechanicsController::LoadLocalData() {
    const std::string text = KPlayerPrefs::GetString(SegmentationMechanicsData::StoreKey);
    // Null stands both for nothing stored and for text that does not parse.
    if (text.empty()) return nullptr;
    auto stored = engine::JsonRecord::Parse<SegmentationMechanicsData>(text);
    if (!stored) {
        engine::Log::Error("Stored segmentation data does not read: " + stored.error());
        return nullptr;
    }
    return std::make_shared<SegmentationMechanicsData>(std::move(*stored));
}

void SegmentationMechanicsController::SaveLocalData() {
    auto* d = data();
    if (!d) return;
    // Stamped before the text is made, so the stored copy carries this time.
    d->TimeSaved = TimeProvider::Current().UtcNow();
    KPlayerPrefs::SetString(SegmentationMechanicsData::StoreKey, engine::JsonRecord::ToText(*d));
}

void SegmentationMechanicsController::LoadRemoteData(std::function<void(std::shared_ptr<EventData>)> loaded,
                                                     std::function<void(const std::string&)>) {
    // Answers at once, with no remote record; the failure callback goes unused.
    if (loaded) loaded(nullptr);
}

std::shared_ptr<EventData> SegmentationMechanicsController::CreateDefaultData() {
    return std::make_shared<SegmentationMechanicsData>();
}
