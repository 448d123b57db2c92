/*
 * Takes a snapshot of the player's totals in the constructor and turns it into JSON in Parameters.
 * The plain fields are frozen at construction, while both stashes are read anew from the player
 * and economy classes whenever Parameters runs. So "gold" and the gold inside "currencies_stash"
 * can differ if the balance changes between the two moments.
 */
#include "analytics/EvUserState.h"

#include "analytics/ClientTracker.h"
#include "backend/economy/EconomyWrapper.h"
#include "foundation/TimeConverter.h"
#include "foundation/Utils.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "shop/SegmentationManager.h"
#include "social/tribes/Tribes.h"

namespace FHAnalytics {

EvUserState::EvUserState(std::string group_id_, std::string trigger_)
    : SnowPlowAnalyticEvent("user_state", "1-0-1", 100),
      group_id(std::move(group_id_)),
      registration_time(ClientTracker::GetRegistrationTime()),
      levels_passed(KPlayer::GetLevelScoresCount()),
      gold(KPlayer::GetPlayerGold(false)),
      unlimited_lives_active(KPlayer::InfinityLivesPlayON() ? "Active" : "None"),
      lifetime_usd_spent(KPlayerPrefs::GetTotalMoneySpentInUSD()),
      lifetime_ads_watched(KPlayerPrefs::GetLifeTimeWatchedRewardedAd()),
      trigger(std::move(trigger_)),
      tribe_id(Tribes::TribeID()),
      segment_1(KPlayer::Segmentation()),
      segment_2(SegmentationManager::GetSegmentationStage()) {}

engine::Json EvUserState::CurrenciesStash() {
    engine::Json stash = engine::Json::object();
    stash["gold"] = KPlayer::GetPlayerGold(false);
    stash["Lives"] = KPlayer::GetPlayerLives();
    stash["LivesOO"] =
        Utils::GetUnixTimeFromLocalTime(TimeConverter::ConvertToDateTime(KPlayer::infinityLivesEndTime));
    stash["Potions"] = KPlayer::potions;
    // Booster numbers start at 1, so a count of 6 gives Booster1 to Booster6.
    for (int32_t i = 1; i <= KPlayer::kBoosterCount; ++i)
        stash["Booster" + std::to_string(i)] = KPlayer::GetPlayerBoostersNumber(i);
    // Names set above win: a service currency called "gold" is skipped and cannot overwrite
    // KPlayer's value. The match is case-sensitive, so "Gold" would become a second key.
    for (const auto& [currency, balance] : EconomyWrapper::Instance().GetDictionaryOfPlayerCurrencies())
        if (!stash.contains(currency)) stash[currency] = balance;
    return stash;
}

engine::Json EvUserState::CollectablesStash() {
    engine::Json stash = engine::Json::object();
    for (const auto& [item, count] : EconomyWrapper::Instance().GetDictionaryOfPlayerItems())
        if (!stash.contains(item)) stash[item] = count;
    return stash;
}

engine::Json EvUserState::Parameters() const {
    engine::Json data = engine::Json::object();
    data["group_id"] = group_id;
    data["registration_time"] = registration_time;
    data["levels_passed"] = levels_passed;
    data["gold"] = gold;
    data["currencies_stash"] = CurrenciesStash();
    data["collectables_stash"] = CollectablesStash();
    data["unlimited_lives_active"] = unlimited_lives_active;
    data["lifetime_usd_spent"] = lifetime_usd_spent;
    data["lifetime_ads_watched"] = lifetime_ads_watched;
    data["trigger"] = trigger;
    // Without a tribe the key is still sent, with an explicit null; segment_2 below works the same
    // way.
    data["tribe_id"] = tribe_id ? engine::Json(*tribe_id) : engine::Json(nullptr);
    data["segment_1"] = segment_1;
    data["segment_2"] = segment_2 ? engine::Json(*segment_2) : engine::Json(nullptr);
    return data;
}

}  // namespace FHAnalytics
