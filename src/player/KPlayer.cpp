/*
 * Keeps the player's progress in static state and changes it: lives, gold, potions, boosters,
 * level scores, friends, the gold vault and the special arena. A typical change updates the field,
 * asks KSaveLoad to save with a description, then reports to analytics and listeners. Gold
 * differs: a change goes to the backend and the field is not touched on the way. Deadlines are
 * kept in local time and judged when somebody asks, so several queries also tidy up expired state.
 * Generated friends are the one thing built on a worker task.
 */
#include "player/KPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "analytics/EvCurrencyChange.h"
#include "analytics/EvUnlimitedLivesActivated.h"
#include "analytics/EvUnlimitedPLBActivated.h"
#include "analytics/EvUserState.h"
#include "analytics/KAnalyticsController.h"
#include "analytics/SnowPlowAnalyticsManager.h"
#include "backend/economy/EconomyWrapper.h"
#include "backend/api/KDBWebService.h"
#include "engine/TimeSpan.h"
#include "events/legacy/LevelCrusherEventController.h"
#include "foundation/ABTestingController.h"
#include "foundation/DeviceInfo.h"
#include "foundation/InfoPopupUtil.h"
#include "foundation/InternetConnectivity.h"
#include "foundation/KGameSettings.h"
#include "foundation/Notifier.h"
#include "foundation/PlatformInfo.h"
#include "foundation/SkinnedResourceLoader.h"
#include "foundation/TimeConverter.h"
#include "foundation/TimeProvider.h"
#include "foundation/Utils.h"
#include "foundation/messages/GoldSpentMessage.h"
#include "foundation/messages/PotionsUpdateMessage.h"
#include "gameplay/KMetaData.h"
#include "gameplay/LevelData.h"
#include "garden/KGarden.h"
#include "garden/KSceneGarden.h"
#include "liveops/LiveOpsService.h"
#include "map/chapters/UserJourneyConfig.h"
#include "map/quests/KQuests.h"
#include "map/scene/KSceneMap.h"
#include "player/KPlayerPrefs.h"
#include "player/KSaveLoad.h"
#include "ranking/DummyRankingEvent.h"
#include "ranking/KArenaData.h"
#include "ranking/KSceneArena.h"
#include "shell/KDebug.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/startup/Homescreen.h"
#include "shop/GoldVaultStateUpdatedMessage.h"
#include "social/lives/KPopupFacebookFriends.h"
#include "social/network/KAFacebook.h"

using CustomEventSystem::Notifier;
using engine::DateTime;
using FHAnalytics::EvCurrencyChange;
using FHAnalytics::SnowPlowAnalyticsManager;
using Currency = EvCurrencyChange::CurrencyTypes;
using PopupType = KSingletonePopupController::PopupType;

namespace {

// Deadlines for unlimited lives, boosters, bans and the vault are made and compared with this
// clock. Mixing in UTC would shift them by the time zone's offset.
DateTime LocalNow() {
    return TimeProvider::Current().Now();
}

std::string StoredNow() {
    return TimeConverter::ToStoredText(LocalNow());
}

// The minimum date serves as "no end time": it lies before any current time, so a deadline check
// against it fails.
std::string MinDateText() {
    return TimeConverter::ToStoredText(DateTime::MinValue);
}

KAnalyticsController* Analytics() {
    return KAnalyticsController::Instance();
}

// A change of one of the player's currencies, under the group id the change belongs to.
void LogCurrencyChange(Currency currency, int32_t amount, const std::string& reason) {
    SnowPlowAnalyticsManager* pipeline = SnowPlowAnalyticsManager::Instance();
    if (!pipeline) return;
    // The group id is asked for with the same currency name and amount that the event then
    // carries. Spending is passed as a negative amount, for instance -1 for a lost life.
    const std::string groupId = pipeline->GetGroupId(EvCurrencyChange::Name(currency), amount);
    pipeline->LogEvent(EvCurrencyChange(currency, amount, groupId, reason));
}

std::string PreLevelBoosterTypeName(PreLevelBoosterType type) {
    switch (type) {
        case PreLevelBoosterType::ChakraCharge:
            return "ChakraCharge";
        case PreLevelBoosterType::MineField:
            return "MineField";
        case PreLevelBoosterType::RainbowRush:
            return "RainbowRush";
    }
    // A value outside the three names is reported as its number instead of being dropped.
    return std::to_string(static_cast<int32_t>(type));
}

int64_t UnixTime(DateTime localTime) {
    return Utils::GetUnixTimeFromLocalTime(localTime);
}

bool IsLoadingShown() {
    const KSingletonePopupController* popups = KSingletonePopupController::Instance();
    return popups && popups->IsPopupOpened(PopupType::PopupLoading);
}

void ShowLoading() {
    KSingletonePopupController* popups = KSingletonePopupController::Instance();
    // Asks only when no loading popup is open, so repeated waits do not request a second one.
    if (popups && !popups->IsPopupOpened(PopupType::PopupLoading))
        popups->ShowPopupNow(PopupType::PopupLoading);
}

// A missing array reads as three zeros, and stays so.
std::vector<int32_t>& Filled(std::vector<int32_t>& counts) {
    // Pads the caller's own vector and returns it, so a write through the result reaches the
    // player's state. An array of three or more is left as it is.
    if (counts.size() < 3) counts.resize(3, 0);
    return counts;
}

std::vector<DateTime>& FilledEndTimes() {
    auto& ends = KPlayer::unlimitedPreLevelBoostersEndTimes;
    // Padding with the minimum date makes a booster without an entry read as not unlimited.
    if (ends.size() < 3) ends.resize(3, DateTime::MinValue);
    return ends;
}

// The count behind booster `index` (1 to 6), or none.
int32_t* BoosterSlot(int32_t index) {
    // Two arrays sit behind one numbering: 1 to 3 are boosters[0] to [2], and 4 to 6 are
    // preLevelboosters[0] to [2], so 5 means preLevelboosters[1]. The pointer aims into a vector
    // and must not be kept once that vector is resized or replaced.
    if (index >= 1 && index <= 3) return &Filled(KPlayer::boosters)[static_cast<size_t>(index - 1)];
    if (index >= 4 && index <= KPlayer::kBoosterCount)
        return &Filled(KPlayer::preLevelboosters)[static_cast<size_t>(index - 4)];
    return nullptr;
}

KSaveLoad::Parts BoosterPart(int32_t index) {
    // A table is needed because the enum values are not consecutive: Booster3 is 4 but Booster4 is
    // 9, so adding an offset to the index would name the wrong part.
    static constexpr DBSaveParameter kParts[] = {DBSaveParameter::Booster1, DBSaveParameter::Booster2,
                                                 DBSaveParameter::Booster3, DBSaveParameter::Booster4,
                                                 DBSaveParameter::Booster5, DBSaveParameter::Booster6};
    if (index < 1 || index > KPlayer::kBoosterCount) return std::nullopt;
    return std::vector<DBSaveParameter>{kParts[index - 1]};
}

const KSaveLoad::Parts kLivesPart = std::vector<DBSaveParameter>{DBSaveParameter::Lives};

std::string TwoDigits(int value) {
    char text[16];
    // 5 becomes "05" and 100 stays "100"; sixteen characters hold any 32-bit number with its sign
    // and terminator.
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

}  // namespace

std::shared_ptr<KReCore> KPlayer::RankingEvent = std::make_shared<DummyRankingEvent>();
std::string KPlayer::lastSaveTime = TimeConverter::ToStoredText(DateTime::UtcNow());
std::string KPlayer::last5LivesTime = TimeConverter::ToStoredText(DateTime::MinValue);
Garden KPlayer::garden = KGarden::GetDefaultGarden();
// Starting at the launch time means unlimited lives read as over, since InfinityLivesPlayON wants
// an end strictly later than now.
std::string KPlayer::infinityLivesEndTime = TimeConverter::ToStoredText(DateTime::Now());

// ---- Lives ----

int32_t KPlayer::GetPlayerLives() {
    // While the open map marks unlimited lives as active the maximum is reported, but the stored
    // count stays untouched. Without a map scene the stored count is returned.
    if (const KSceneMap* map = KSceneMap::instance.get(); map && map->infinityLivesActive) return maxLives;
    return lives;
}

void KPlayer::RaiseLivesChanged(int32_t oldLives) {
    // Callers must remember the old count before they change the field, because the new one is
    // read here. The event also fires when both are equal, for example after setting the same
    // number again.
    LifeAmountChanged.Invoke(oldLives, lives);
}

void KPlayer::SetPlayerLives(int32_t newLives, const std::string& description) {
    const int32_t old = lives;
    lives = newLives;
    // The save is requested before listeners run, so a listener that changes lives again makes a
    // later save, not an earlier one.
    KSaveLoad::SaveData(description, kLivesPart);
    RaiseLivesChanged(old);
}

// This overload requests no save; a caller that wants the count kept has to save it itself.
void KPlayer::SetPlayerLives(int32_t newLives) {
    const int32_t old = lives;
    lives = newLives;
    RaiseLivesChanged(old);
}

void KPlayer::RemovePlayerLife(const std::string& description) {
    const int32_t old = lives;
    // During unlimited lives, or at zero, no life is taken and neither the event nor the log entry
    // is made. The save after this block is requested regardless.
    if (!InfinityLivesPlayON() && lives > 0) {
        --lives;
        LogCurrencyChange(Currency::lives, -1, "RemovePlayerLives");
        RaiseLivesChanged(old);
        // The count has just left the maximum: the refill clock starts now.
        if (lives == maxLives - 1) last5LivesTime = StoredNow();
    }
    KSaveLoad::SaveData(description, kLivesPart);
}

void KPlayer::AddPlayerLives(int32_t amount, const std::string& place, const std::string& reason) {
    const int32_t old = lives;
    // The cap also applies when the sum overshoots: 4 lives plus 3 with a maximum of 5 gives 5.
    lives = std::min(lives + amount, maxLives);
    if (!InfinityLivesPlayON()) LogCurrencyChange(Currency::lives, amount, reason);
    KSaveLoad::SaveData("Refill_" + place, kLivesPart);
    RaiseLivesChanged(old);
}

bool KPlayer::InfinityLivesPlayON() {
    // Looks like a query but may write: once the end has passed it is replaced by the minimum
    // date. That change stays in memory until some later save.
    if (TimeConverter::GetSafeDateTime(std::string_view(infinityLivesEndTime)) > LocalNow()) return true;
    infinityLivesEndTime = MinDateText();
    return false;
}

void KPlayer::SetInfinityLivesPlay(int32_t seconds, const std::string& fromEvent) {
    // Time still running is extended, not restarted. With 600 seconds left, a grant of 1800 ends
    // 2400 seconds from now; with none left it ends 1800 from now.
    const DateTime base = InfinityLivesPlayON()
                              ? TimeConverter::GetSafeDateTime(std::string_view(infinityLivesEndTime))
                              : LocalNow();
    const DateTime end = base.AddSeconds(seconds);
    infinityLivesEndTime = TimeConverter::ToStoredText(end);
    // This call requests the save, so the new end time has to be stored in the field before it.
    SetPlayerLives(maxLives, "InfinityLivesSet");
    // Failures are counted afresh from the start of unlimited lives.
    if (const LiveOpsService* liveOps = LiveOpsService::Instance()) {
        if (auto* crusher = liveOps->GetGameEvent<LevelCrusherEventController>())
            crusher->TakeFailedLevelsSnapshot();
    }
    if (auto* pipeline = SnowPlowAnalyticsManager::Instance())
        pipeline->LogEvent(FHAnalytics::EvUnlimitedLivesActivated(fromEvent, seconds, UnixTime(end)));
}

int32_t KPlayer::InfinityLivesTimeLeftSeconds() {
    const double left =
        (TimeConverter::GetSafeDateTime(std::string_view(infinityLivesEndTime)) - LocalNow()).TotalSeconds();
    // The clamp comes before the cast because converting a double outside the int32 range is
    // undefined. After an expired end was replaced by the minimum date the difference is far below
    // that range and becomes -2147483648. Truncation turns 59.9 seconds into 59.
    return static_cast<int32_t>(std::clamp(std::trunc(left), -2147483648.0, 2147483647.0));
}

std::string KPlayer::InfinityLivesTimeLeftString() {
    const int32_t left = InfinityLivesTimeLeftSeconds();
    // Zero still formats as 00:00; only a passed end takes this exit, so callers should ask
    // InfinityLivesPlayON first.
    if (left < 0) return "Timeleft je negativan, nesto nije ok";
    // The second remainder drops full hours: 3725 seconds are 62 minutes, which leaves 2, and the
    // result is "1:02:05". For 125 seconds it is "02:05".
    const int32_t minutes = left / 60 % 60;
    const int32_t seconds = left % 60;
    // From a full hour on the hours are shown, so an hour left never reads as 00:00.
    if (left >= 3600)
        return std::to_string(left / 3600) + ":" + TwoDigits(minutes) + ":" + TwoDigits(seconds);
    return TwoDigits(minutes) + ":" + TwoDigits(seconds);
}

// ---- Gold ----

int32_t KPlayer::GetPlayerGold(bool calculateUserHiddenGold) {
    // Up to and including nine scored levels, part of the balance can be held back from view,
    // never below zero. If GoldHiddenAmount were 20, a balance of 15 would read 0 and one of 50
    // would read 30. The stored gold does not change.
    if (calculateUserHiddenGold && GetLevelScoresCount() <= 9) return std::max(gold - GoldHiddenAmount, 0);
    return gold;
}

void KPlayer::SetPlayerGold(int32_t amount) {
    // Writes the balance directly: no backend sync, no save and no spend record, only the
    // analytics property.
    gold = amount;
    if (auto* analytics = Analytics()) analytics->UserPropertiesCoins();
}

void KPlayer::AddPlayerGold(int32_t amount, const std::string& product, GoldAction afterAction) {
    ChangeGold(amount, product, std::move(afterAction));
}

void KPlayer::RemovePlayerGold(int32_t amount, const std::string& product, GoldAction afterAction) {
    // Spending is the same path as adding, with the sign turned, so both share the offline refusal
    // and the loading popup.
    ChangeGold(-amount, product, std::move(afterAction));
}

void KPlayer::ChangeGold(int32_t change, const std::string& product, GoldAction afterAction) {
    // Gold is the backend's: offline nothing changes and nobody is called back.
    if (!InternetConnectivity::Check()) {
        KDebug::Log("Gold change refused offline: " + std::to_string(change) + " " + product);
        // A loading popup left from an earlier wait would stay up over the refusal.
        if (IsLoadingShown())
            KSingletonePopupController::Instance()->ClosePopupByType(PopupType::PopupLoading);
        InfoPopupUtil::ShowConnectionProblem();
        return;
    }
    KDBWebService* backend = KDBWebService::Instance();
    // As in the offline case, afterAction is not called here, so callers must not rely on it for
    // cleanup.
    if (!backend) return;  // no game running
    // The signed change is handed over with the callback; this method leaves the gold field alone,
    // so code right after a call may still read the old balance.
    backend->SyncPlayerGold(change, product, std::move(afterAction), false);
    // Up until the caller's afterAction takes it away.
    ShowLoading();
}

void KPlayer::SaveOnDeviceAfterGoldChange(int32_t amount) {
    KSaveLoad::SaveData("buygold_" + std::to_string(amount), std::nullopt);
}

void KPlayer::SaveOnDeviceAfterRewind(int32_t amount) {
    KSaveLoad::SaveData("Rewindbuy_" + std::to_string(amount), std::nullopt);
}

void KPlayer::RecordGoldSpend(int32_t amount, const std::string& product) {
    // A spend without a product name is left out altogether: no total, no event and no message.
    if (product.empty()) return;
    // Read before the total grows, or no spend could ever count as the first. Spending 90 from a
    // total of 0 gives true and a total of 90; the next spend gives false.
    const bool first = goldSpend == 0;
    KAnalyticsController* analytics = Analytics();
    if (first) {
        if (analytics) analytics->EvFirstGoldSpend(amount, product);
        firstGoldSpend = true;
    }
    if (analytics) analytics->EvGoldSpend(amount, product, first);
    goldSpend += amount;
    LogCurrencyChange(Currency::gold, -amount, product);
    // Sent last, so a receiver that reads goldSpend already finds this amount included.
    Notifier::Instance().Notify(CustomEventSystem::GoldSpentMessage(amount));
}

void KPlayer::RecordGoldPurchased(int32_t amount, const std::string& /*package*/,
                                  const std::string& openedFrom, const std::string& transactionID) {
    goldPurchased += amount;
    if (auto* pipeline = SnowPlowAnalyticsManager::Instance())
        pipeline->LogEvent(FHAnalytics::EvUserState(transactionID, "Purchase"));
    LogCurrencyChange(Currency::gold, amount, "goldPurchased" + openedFrom);
}

const std::vector<KPlayer::UserHiddenGold>& KPlayer::UserHiddenGoldConfig() {
    // Built on first use and then reused; a journey config that changes later has no effect until
    // the cached list is reset.
    if (!userHiddenGoldConfig) {
        const UserJourneyConfig* config = UserJourneyConfig::Instance();
        // The pointer may be aimed at this local object, which is enough because the values are
        // copied into the list before the block ends.
        const UserJourneyConfig defaults;
        if (!config) config = &defaults;  // more than one asset: logged by the loader
        userHiddenGoldConfig = std::vector<UserHiddenGold>{
            {config->chestsNeededToShowNoLessGold, ShowNoLessGold},
            {config->chestsNeededToShow10LessGold, Show10LessGold},
            {config->chestsNeededToShow15LessGold, Show15LessGold},
            {config->chestsNeededToShow20LessGold, Show20LessGold},
            {config->chestsNeededToShow50LessGold, Show50LessGold},
        };
    }
    return *userHiddenGoldConfig;
}

// ---- Potions ----

void KPlayer::SetPlayerPotions(int32_t amount) {
    potions = amount;
    // The message carries the new total, not the difference. Nothing is saved by this setter.
    Notifier::Instance().Notify(CustomEventSystem::PotionsUpdateMessage(amount));
}

void KPlayer::AddPlayerPotions(int32_t amount, const std::string& openedFrom) {
    potions += amount;
    // Holds just the latest addition, not a sum, and is set before the garden scene is told.
    KGameSettings::addedPotions = amount;
    KSceneGarden::Inst_PlayerPotion();
    SavePotions();
    if (auto* analytics = Analytics()) analytics->EvPotionsGet(amount, openedFrom);
    LogCurrencyChange(Currency::potions, amount, openedFrom);
    Notifier::Instance().Notify(CustomEventSystem::PotionsUpdateMessage(potions));
}

// Adds a fixed 1000 without naming a source, so unlike the other overload it makes no potion-gain
// event, no currency entry and no call to the garden scene.
void KPlayer::AddPlayerPotions() {
    potions += 1000;
    KGameSettings::addedPotions = 1000;
    SavePotions();
    Notifier::Instance().Notify(CustomEventSystem::PotionsUpdateMessage(potions));
}

bool KPlayer::RemovePlayerPotions(int32_t amount, const std::string& openedFrom) {
    // Too few potions refuse the whole purchase: nothing is deducted, saved or announced, and
    // callers learn it only from the result.
    if (potions < amount) return false;
    potions -= amount;
    SavePotions();
    Notifier::Instance().Notify(CustomEventSystem::PotionsUpdateMessage(potions));
    LogCurrencyChange(Currency::potions, -amount, openedFrom);
    return true;
}

void KPlayer::SavePotions() {
    // The description contains the total, so callers must change potions before they come here.
    KSaveLoad::SaveData("PotionUpdate" + std::to_string(potions),
                        std::vector<DBSaveParameter>{DBSaveParameter::Potion});
    if (auto* analytics = Analytics()) analytics->UserPropertiesPotions();
}

// ---- Boosters ----

int32_t KPlayer::GetPlayerBoostersNumber(int32_t index) {
    const int32_t* slot = BoosterSlot(index);
    // An index outside 1 to 6 reads as no boosters rather than failing.
    return slot ? *slot : 0;
}

std::string KPlayer::GetPlayerBoostersString(int32_t index) {
    return std::to_string(GetPlayerBoostersNumber(index));
}

void KPlayer::UpdatePlayerBoosters(int32_t index, int32_t amount, int32_t currentLevel,
                                   const std::string& place, bool adBooster) {
    // The sign chooses the branch for both saving and reporting: below zero is a use, while zero
    // counts as an addition.
    const bool use = amount < 0;
    // A booster from an advertisement never enters the stock, so neither its grant nor its use
    // touches the count or requests a save.
    if (!adBooster) {
        if (int32_t* slot = BoosterSlot(index)) *slot += amount;
        // Using booster 2 on level 14 gives "BoosterUse2_14"; adding it from a place called "shop"
        // gives "BoosterAdd2_shop".
        const std::string description =
            use ? "BoosterUse" + std::to_string(index) + "_" + std::to_string(currentLevel)
                : "BoosterAdd" + std::to_string(index) + "_" + place;
        KSaveLoad::SaveData(description, BoosterPart(index));
    }
    // Reported also for a booster granted by an advertisement.
    KAnalyticsController* analytics = Analytics();
    if (use) {
        // Only boosters 1 to 3 raise the player action; the pre-level ones, 4 to 6, are reported
        // to analytics alone.
        if (IsBoosterAction(index).first) PerformAction(PlayerAction::Booster);
        if (analytics) analytics->EvBoosterUse(index, currentLevel);
    } else if (analytics) {
        analytics->BoosterGet(index, amount, place);
    }
    LogCurrencyChange(EvCurrencyChange::GetBoosterTypeFromIndex(index), amount,
                      (use ? "spent" : "get") + place);
    if (analytics) analytics->UserPropertiesBooster(index);
}

void KPlayer::UpdatePlayerBoosters(PreLevelBoosterType type, int32_t amount, int32_t currentLevel,
                                   const std::string& place, bool adBooster) {
    // Pre-level types are numbered from 1, so adding 3 moves them to indices 4 to 6 of the shared
    // numbering.
    UpdatePlayerBoosters(static_cast<int32_t>(type) + 3, amount, currentLevel, place, adBooster);
}

void KPlayer::PerformAction(PlayerAction action) {
    if (action == PlayerAction::None) return;
    OnPlayerAction.Invoke(action);
}

std::pair<bool, KPlayer::PlayerAction> KPlayer::IsBoosterAction(int32_t index) {
    if (index >= 1 && index <= 3) return {true, PlayerAction::Booster};
    return {false, PlayerAction::None};
}

// The result has three meanings: true when the booster is chosen afterwards, false when it was
// just deselected, and empty when it cannot be chosen because the stock is used up, the stock
// array is too short or the type is unknown.
std::optional<bool> KPlayer::TogglePreLevelBooster(PreLevelBoosterType booster, int32_t level, bool arena,
                                                   bool canDeactivate, bool blockToggleOff) {
    const int32_t i = static_cast<int32_t>(booster) - 1;
    if (preLevelboosters.size() < 3 || i < 0 || i > 2) return std::nullopt;
    auto active = KPlayerPrefs::GetPreLevelBoostersActivated();
    // Entries granted by an advertisement are skipped, so they can be neither toggled off here nor
    // counted against the stock.
    auto paid = [booster](const PreLevelBoosterActiveData& e) {
        return e.Type == booster && !e.IsBoosterFromAd;
    };
    auto chosen = std::find_if(active.begin(), active.end(), [&](const PreLevelBoosterActiveData& e) {
        return paid(e) && e.Level == level && e.Arena == arena;
    });
    if (chosen != active.end()) {
        // The entry is kept and reported as chosen, without writing the list back.
        if (blockToggleOff) return true;
        active.erase(chosen);
        KPlayerPrefs::SetPreLevelBoostersActivated(active);
        return false;
    }
    // The stock must cover every level it is already chosen for, unless its use is unlimited.
    const auto inUse = static_cast<int32_t>(std::count_if(active.begin(), active.end(), paid));
    const bool unlimited = FilledEndTimes()[static_cast<size_t>(i)] > LocalNow();
    // With a stock of 2 already chosen for levels 10 and 11, 2 - 2 is below 1 and level 12 is
    // refused. An unlimited period that is still running lifts the limit.
    if (preLevelboosters[static_cast<size_t>(i)] - inUse < 1 && !unlimited) return std::nullopt;
    PreLevelBoosterActiveData entry;
    entry.IsBoosterFromAd = false;
    entry.CanDeactivate = canDeactivate;
    entry.Level = level;
    entry.Type = booster;
    entry.Arena = arena;
    active.push_back(entry);
    // The edited list takes effect only when it is written back, as in the deselecting branch
    // above.
    KPlayerPrefs::SetPreLevelBoostersActivated(active);
    return true;
}

void KPlayer::SetInfinitePreLevelBooster(PreLevelBoosterType type, int32_t seconds,
                                         const std::string& fromEvent) {
    const int32_t i = static_cast<int32_t>(type) - 1;
    if (i < 0 || i > 2) return;
    DateTime& end = FilledEndTimes()[static_cast<size_t>(i)];
    const DateTime now = LocalNow();
    // The reference writes straight into the player's array. A running period is extended: 10
    // minutes left plus a grant of 30 gives 40; an expired one starts from now.
    end = (end > now ? end : now).AddSeconds(seconds);
    KSaveLoad::SaveData("InfinitePreLevelBoosterSet", std::nullopt);
    if (auto* pipeline = SnowPlowAnalyticsManager::Instance())
        pipeline->LogEvent(FHAnalytics::EvUnlimitedPLBActivated(fromEvent, PreLevelBoosterTypeName(type),
                                                                seconds, UnixTime(end)));
}

void KPlayer::ClearInfinitePreLevelBoosters() {
    for (DateTime& end : FilledEndTimes()) end = DateTime::MinValue;
    KSaveLoad::SaveData("InfinitePreLevelBoosterSet", std::nullopt);
}

// ---- Level scores ----

std::map<int32_t, LevelStats>& KPlayer::GetLevelScores() {
    // Creates the map on first access so that a reference can be returned. As a result even a read
    // turns "no scores loaded" into "an empty set of scores".
    if (!levelScores) levelScores.emplace();
    return *levelScores;
}

void KPlayer::SetLevelScores(std::map<int32_t, LevelStats> scores) {
    levelScores = std::move(scores);
}

int32_t KPlayer::GetLevelScoresCount() {
    // Progress is the number of entries, not the highest level number, so a gap in the map lowers
    // it.
    const auto count = static_cast<int32_t>(GetLevelScores().size());
    if (PlatformInfo::IsEditor()) return count;
    const int32_t all = KMetaData::GetNumberOfAllLevels();
    // Without the number of all levels (the chapter data did not load) there is nothing to cap at.
    if (all <= 0) return count;
    // With 105 entries and 100 shipped levels the count is 100. The editor returned the uncapped
    // 105 above.
    return std::min(count, all);
}

int32_t KPlayer::GetNextPlayableLevelMainMap() {
    const int32_t count = GetLevelScoresCount();
    // After 30 scored levels this is 31; once the last level is done it stays at the count,
    // because there is no level after it.
    return IsNextLevelMaster() ? count : count + 1;
}

bool KPlayer::IsNextLevelMaster() {
    const int32_t all = KMetaData::GetNumberOfAllLevels();
    // An unknown number of levels must not read as "everything finished", hence the test for more
    // than zero.
    return all > 0 && GetLevelScoresCount() >= all;
}

// ---- Daily prize and play-level rewards ----

void KPlayer::ClaimDpReward(const KDailyPrizeData::DPRewardItem& rewardItem, const std::string& log) {
    using Type = KDailyPrizeData::DPItemType;
    // The level the claim is made from: the one the map offers next.
    const int32_t level = GetNextPlayableLevelMainMap();
    switch (rewardItem.type) {
        case Type::superstorm:
            UpdatePlayerBoosters(1, rewardItem.amount, level, log);
            break;
        case Type::thunderbolt:
            UpdatePlayerBoosters(2, rewardItem.amount, level, log);
            break;
        case Type::shockwave:
            UpdatePlayerBoosters(3, rewardItem.amount, level, log);
            break;
        case Type::potion:
            AddPlayerPotions(rewardItem.amount, log);
            break;
        case Type::infinity_lives:
            // The reward counts minutes while the method takes seconds: an amount of 30 becomes
            // 1800.
            SetInfinityLivesPlay(rewardItem.amount * 60, "DeepLinkReward");
            break;
        case Type::MineField:
            UpdatePlayerBoosters(PreLevelBoosterType::MineField, rewardItem.amount, level, log);
            break;
        case Type::rainbow_rush:
            UpdatePlayerBoosters(PreLevelBoosterType::RainbowRush, rewardItem.amount, level, log);
            break;
        case Type::ChakraCharge:
            UpdatePlayerBoosters(PreLevelBoosterType::ChakraCharge, rewardItem.amount, level, log);
            break;
        case Type::gem:
            // Gems are kept by the economy wrapper; this class has no balance of its own to change
            // for them.
            EconomyWrapper::Instance().AddCoinSilent(EconomyWrapper::Gem, rewardItem.amount, log);
            break;
        default:
            break;  // gold and any other kind are not granted here
    }
}

void KPlayer::IncrementPlayLevelRewardsProgress() {
    ++playLevelRewardsProgress;
    KSaveLoad::SaveData("PlayLevelRewardsProgressIncremented", std::nullopt);
}

void KPlayer::ResetPlayLevelRewardsProgress() {
    playLevelRewardsProgress = 0;
    KSaveLoad::SaveData("PlayLevelRewardsProgressIncremented", std::nullopt);
}

// ---- Identity ----

const std::string& KPlayer::GetPlayerFBID() {
    return myFBUser.fbID;
}

void KPlayer::SetPlayerFBID(const std::string& id) {
    // On WebGL the id is left as it was, whatever the caller passes.
    if (PlatformInfo::IsWebGLPlatform()) return;
    myFBUser.fbID = id;
}

// ---- Segments ----

int32_t KPlayer::GetPlayerSegmentation() {
    // The higher of the two values decides: an old 0 and a new 2 give 2.
    return std::max(segmentationOld, segmentationNew);
}

// ---- Saved record helpers ----

std::optional<std::map<int32_t, LevelStats>> KPlayer::MergePlayerLevels(
    const std::optional<std::map<int32_t, LevelStats>>& primary,
    const std::optional<std::map<int32_t, LevelStats>>& secondary) {
    // With one copy missing the other is returned as it stands, without filling gaps; with both
    // missing the result is empty.
    if (!primary) return secondary;
    if (!secondary) return primary;
    std::map<int32_t, LevelStats> merged;
    // The comparison is strict, so on equal points the secondary copy's whole record is taken,
    // stars included.
    auto better = [](const LevelStats& p, const LevelStats& s) { return p.pointsCollected > s.pointsCollected ? p : s; };
    // The highest level either copy holds: a copy with a gap in its numbers keeps its last levels.
    // Gaps are filled only below a level a game can have, so a damaged copy naming level two
    // billion makes no two billion entries; a level past that bound is kept as it is.
    int32_t last = 0;
    for (const auto* copy : {&*primary, &*secondary}) {
        // upper_bound finds the first level past the bound, so the entry before it is the highest
        // one within. The check against begin() covers a copy that has none.
        auto below = copy->upper_bound(kMostFilledLevels);
        if (below != copy->begin()) last = std::max(last, std::prev(below)->first);
    }
    // If one copy holds levels 1 and 2 and the other 1 and 4, the loop runs to 4: level 1 is the
    // better record, 2 and 4 are copied, and 3 is filled in.
    for (int32_t level = 1; level <= last; ++level) {
        auto p = primary->find(level);
        auto s = secondary->find(level);
        const bool inPrimary = p != primary->end();
        const bool inSecondary = s != secondary->end();
        if (inPrimary && inSecondary) {
            merged[level] = better(p->second, s->second);
        } else if (inPrimary) {
            merged[level] = p->second;
        } else if (inSecondary) {
            merged[level] = s->second;
        } else {
            // Below the furthest progress of either copy: the level was completed.
            merged[level] = LevelStats(kFilledLevelPoints, 3);
        }
    }
    // Levels past the bound are walked entry by entry instead of by number, so their cost depends
    // on how many exist, not on how large the numbers are.
    for (auto p = primary->upper_bound(kMostFilledLevels); p != primary->end(); ++p) merged[p->first] = p->second;
    for (auto s = secondary->upper_bound(kMostFilledLevels); s != secondary->end(); ++s) {
        // emplace does not overwrite: a level already copied from the primary is left in place,
        // and the better record is then chosen explicitly.
        auto [at, added] = merged.emplace(s->first, s->second);
        if (!added) at->second = better(at->second, s->second);
    }
    return merged;
}

std::string KPlayer::GetLevelScoresToString() {
    return engine::JsonRecord::ToText(GetLevelScores());
}

std::string KPlayer::GetGardenToString() {
    return engine::JsonRecord::ToText(garden);
}

// ---- Arena levels and the way into the game ----

int32_t KPlayer::GetLevelArenaScoresCount() {
    // -1 means there is no arena progress to speak of: none is being played, or its data is absent
    // or has no levels.
    if (!KArenaData::arenaPlaying) return -1;
    auto arena = KArenaData::GetArenaDataFromDevice();
    if (!arena || arena->arenaLevels.empty()) return -1;
    const auto& levels = arena->arenaLevels;
    // Finds the zero-based index of the first level without a score: 300, 200, 0, 0 gives 2. The
    // last level is not tested, because its index is the answer once the earlier ones have scores.
    for (size_t i = 0; i + 1 < levels.size(); ++i) {
        if (levels[i].score <= 0) return static_cast<int32_t>(i);
    }
    return static_cast<int32_t>(levels.size() - 1);
}

bool KPlayer::IsLevelReplayed(int32_t level) {
    // The arena index counts from zero and lastCompletedLevel from one, hence the + 1. The level
    // argument plays no part in the arena.
    if (KArenaData::arenaPlaying) return KArenaData::arenaLevelIndex + 1 == KMetaData::lastCompletedLevel;
    // Only the level directly after the last completed one is new: with 20 completed, 21 is not a
    // replay while 20 is.
    return level != KMetaData::lastCompletedLevel + 1;
}

bool KPlayer::ShouldSkipToMap() {
    // The test variable outranks the stored answer, so it must be checked first.
    if (ABTestingController::GetBoolValue(ABTestingVariable::UxUiAll)) return false;
    if (KPlayerPrefs::GetShouldSkipToMap()) return true;
    if (GetLevelScoresCount() > 0) return false;
    // Storing the answer makes it stick: a player who began with no scores still skips after
    // finishing the first levels.
    KPlayerPrefs::SetShouldSkipToMap(true);
    return true;
}

// ---- Identity ----

std::string KPlayer::deviceID() {
    const std::string& social = GetPlayerFBID();
    // An empty id and "0" both mean no social sign-in, and the device's own id is used. Otherwise
    // the id held in _deviceID counts, or empty text when there is none.
    if (social.empty() || social == "0") return DeviceInfo::GetDeviceID();
    return _deviceID.value_or("");
}

std::string KPlayer::GetPlayerID() {
    const std::string& social = GetPlayerFBID();
    if (social != "0") return "f" + social;
    // The prefix keeps the two kinds of id apart, so a device id cannot collide with a social id
    // of the same digits.
    return "d" + deviceID();
}

std::string KPlayer::GetPlayerEmail() {
    auto found = KAFacebook::facebookData.find("email");
    if (found != KAFacebook::facebookData.end() && found->second.is_string()) {
        std::string fromLogin = found->second.get<std::string>();
        // The getter also remembers: an address from the social login replaces the stored one and
        // is still returned when the login data no longer holds it.
        if (!fromLogin.empty()) email = fromLogin;
    }
    return email.value_or("");
}

std::string KPlayer::GetPlayerName() {
    return playerName.value_or("");
}

bool KPlayer::IsPlayerNameValid() {
    std::string name = GetPlayerName();
    // The character is taken as unsigned because std::isspace is undefined for negative values,
    // which bytes above 127 can be.
    auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    name.erase(name.begin(), std::find_if_not(name.begin(), name.end(), blank));
    // base() turns the reverse position into the one just past the last non-blank character, so
    // exactly the trailing blanks go. A name of blanks alone is already empty here and fails the
    // length check.
    name.erase(std::find_if_not(name.rbegin(), name.rend(), blank).base(), name.end());
    // Characters, not bytes: every byte that does not continue a UTF-8 sequence starts one.
    const auto characters = static_cast<int32_t>(
        std::count_if(name.begin(), name.end(), [](unsigned char c) { return (c & 0xC0) != 0x80; }));
    if (characters < minNameLength || characters > maxNameLength) return false;
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    // The placeholder name is refused in any letter case and with any blanks around it, since the
    // text was trimmed and lowered first.
    return lower != "player";
}

// ---- Versions and sessions ----

void KPlayer::SetApplicationVersion() {
    applicationVersion = VersionInfo::Current();
    const std::string running = applicationVersion->ToString();
    // The flag is true only for the call that first sees a build, because that call also stores
    // the version. A second call in the same run would find both equal and clear it.
    if (KPlayerPrefs::GetBuildVersion() == running) {
        KPlayerPrefs::SetIsNewVersion(false);
    } else {
        KPlayerPrefs::SetIsNewVersion(true);
        KPlayerPrefs::SetBuildVersion(running);
    }
}

void KPlayer::SetInstalledVersion() {
    installVersion = VersionInfo::Current().ToIntOld();
}

void KPlayer::StartNewSession() {
    ++sessionCount;
    SetLastSessionLevelsPassed();
    if (auto* analytics = Analytics()) analytics->UserPropertiesSession();
    // Until the user data has loaded, the new session exists only in memory and in the
    // preferences.
    if (Homescreen::userDataLoaded) KSaveLoad::SaveData("SetRetensionDayUA", std::nullopt);
}

void KPlayer::SetLastSessionLevelsPassed() {
    // The previous value has to be read before it is overwritten below. With 40 stored and 46
    // levels now, the session ran from 40 to 46 and the difference is 6.
    lastSessionFirstLevel = KPlayerPrefs::GetLastSessionLastLevel();
    lastSessionLastLevel = GetLevelScoresCount();
    KPlayerPrefs::SetLastSessionLastLevel(lastSessionLastLevel);
    lastSessionTotalLevelsPassed = lastSessionLastLevel - lastSessionFirstLevel;
}

std::optional<KPlayer::DaysPlayedData> KPlayer::GetDaysPlayedData() {
    return KPlayerPrefs::Deserialize<DaysPlayedData>(KPlayerPrefs::GetDaysPlayedData());
}

int32_t KPlayer::GetDaysPlayed() {
    const DateTime now = LocalNow();
    std::optional<DaysPlayedData> data = GetDaysPlayedData();
    if (!data) {
        // The first call only records the starting day, so the day of installation counts as 0.
        KPlayerPrefs::SetDaysPlayedData(KPlayerPrefs::Serialize(DaysPlayedData{now, 0}));
        return 0;
    }
    // Calendar dates are compared, not elapsed hours: 23:50 and 00:10 are two days. A pause of a
    // week still adds one, and a clock set back adds nothing.
    if (now.Date() > data->lastData.Date()) {
        data->lastData = now;
        ++data->daysPlayed;
        KPlayerPrefs::SetDaysPlayedData(KPlayerPrefs::Serialize(*data));
    }
    return data->daysPlayed;
}

// ---- Friends, lives and asks ----

namespace {

void AddMissing(std::vector<std::string>& list, const std::vector<std::string>& ids) {
    for (const std::string& id : ids) {
        // The search runs over the growing list, so duplicates within ids are dropped too; the
        // order of arrival is kept.
        if (std::find(list.begin(), list.end(), id) == list.end()) list.push_back(id);
    }
}

void RemoveAll(std::vector<std::string>& list, const std::vector<std::string>& ids) {
    for (const std::string& id : ids) list.erase(std::remove(list.begin(), list.end(), id), list.end());
}

// A JSON list of ids, given as the list or as its text; nothing for anything else.
std::vector<std::string> IdList(const engine::Json& value) {
    // The backend's list may come as JSON or as JSON wrapped in text. Either failure is logged and
    // yields no ids, so the caller adds nothing and its existing entries stay.
    engine::Json list = value;
    if (value.is_string()) {
        auto parsed = engine::JsonRecord::ParseText(value.get<std::string>());
        if (!parsed) {
            KDebug::LogError("Friends' list of ids is not JSON: " + parsed.error());
            return {};
        }
        list = *parsed;
    }
    auto ids = engine::JsonRecord::FromJson<std::vector<std::string>>(list);
    if (!ids) {
        KDebug::LogError("Friends' list of ids does not read: " + ids.error());
        return {};
    }
    return *ids;
}

using BanMap = std::map<std::string, std::string>;

void BanAdd(BanMap& bans, const std::vector<std::string>& ids) {
    const std::string until =
        TimeConverter::ToStoredText(LocalNow().AddSeconds(KGameSettings::fbSecondsFriendBanned));
    // emplace leaves an existing entry alone, so banning a friend again does not prolong the
    // running ban.
    for (const std::string& id : ids) bans.emplace(id, until);
}

void BanRemove(BanMap& bans, const std::vector<std::string>& ids) {
    for (const std::string& id : ids) bans.erase(id);
}

bool IsBanned(BanMap& bans, const std::string& id) {
    auto found = bans.find(id);
    if (found == bans.end()) return false;
    const DateTime now = LocalNow();
    std::optional<DateTime> until = TimeConverter::TryParseDateTime(found->second);
    if (!until) {
        // Kept banned, but for one ban's length from now, not for ever.
        KDebug::LogError("Ban of friend " + id + " ends at unreadable '" + found->second +
                         "': renewed from now");
        found->second = TimeConverter::ToStoredText(now.AddSeconds(KGameSettings::fbSecondsFriendBanned));
        return true;
    }
    // The ban includes its last moment. After it the entry is erased during the check, so do not
    // call this while iterating over the same map.
    if (now <= *until) return true;
    bans.erase(found);
    return false;
}

}  // namespace

std::vector<std::string> KPlayer::GetFBFriendsUsingAppList() {
    std::vector<std::string> ids;
    ids.reserve(listFBFriendsUsingApp.size());
    for (const auto& [id, user] : listFBFriendsUsingApp) ids.push_back(id);
    return ids;
}

void KPlayer::FBLogoutReset() {
    // Only the two friend lists are emptied; received lives, asks and bans survive a logout.
    listFBFriendsUsingApp = {};
    listInvitableFBUFriends = {};
}

void KPlayer::FBLivesFromFriendsAdd(const std::vector<std::string>& ids) {
    AddMissing(listFBLivesFromFriends, ids);
}
void KPlayer::FBLivesFromFriendsRemove(const std::vector<std::string>& ids) {
    RemoveAll(listFBLivesFromFriends, ids);
}
void KPlayer::FBAsksFromFriendsAdd(const std::vector<std::string>& ids) {
    AddMissing(listFBAsksFromFriends, ids);
}
void KPlayer::FBAsksFromFriendsRemove(const std::vector<std::string>& ids) {
    RemoveAll(listFBAsksFromFriends, ids);
}
void KPlayer::AsksFromFriendsRemove(const std::vector<std::string>& ids) {
    RemoveAll(listFBAsksFromFriends, ids);
}

bool KPlayer::IsFriendAskingForLife(const std::string& id) {
    return std::find(listFBAsksFromFriends.begin(), listFBAsksFromFriends.end(), id) !=
           listFBAsksFromFriends.end();
}

void KPlayer::SetLivesLists(const engine::Json& data) {
    if (data.is_object()) {
        if (auto lives = data.find(KGameSettings::sendLives); lives != data.end())
            FBLivesFromFriendsAdd(IdList(*lives));
        if (auto asks = data.find(KGameSettings::askForLives); asks != data.end()) {
            std::vector<std::string> ids = IdList(*asks);
            FBAsksFromFriendsAdd(ids);
            // Set whenever the answer holds ids, even if they were in the list before.
            if (!ids.empty()) KPopupFacebookFriends::ShouldShowAnswerRequests = true;
        }
    }
    // Requested even when data is not an object and the lists did not change.
    KSaveLoad::SaveData("FBLivesFromFriend", std::nullopt);
}

void KPlayer::SetFriendsLevelScores(std::map<std::string, std::map<int32_t, int32_t>> friendsLevels) {
    for (auto& [id, levels] : friendsLevels) {
        auto found = listFBFriendsUsingApp.find(id);
        // Scores for ids that are not in the friend list are ignored; no friend is created from
        // them.
        if (found == listFBFriendsUsingApp.end()) continue;
        KFBUser& user = found->second;
        // Key 0 carries the highest level instead of a score, and is removed so that it does not
        // become a score for level 0. {0: 57, 1: 1200} gives maxLevel 57 and a score of 1200 on
        // level 1.
        if (auto highest = levels.find(0); highest != levels.end()) {
            user.maxLevel = highest->second;
            levels.erase(highest);
        }
        // emplace keeps a score that is already known for a level; new data fills only the missing
        // ones.
        for (const auto& [level, score] : levels) user.levelsScores.emplace(level, score);
    }
}

bool KPlayer::DoesAnyFriendContainLevelScore(int32_t level) {
    return std::any_of(listFBFriendsUsingApp.begin(), listFBFriendsUsingApp.end(),
                       [level](const auto& entry) { return entry.second.levelsScores.count(level) > 0; });
}

bool KPlayer::IsThereFirendsForSendingOrAsking() {
    for (const auto& [id, user] : listFBFriendsUsingApp) {
        // One friend who may be sent lives is enough; only if none is left does the second loop
        // look for one to ask. Both checks can drop expired bans, which changes the ban maps but
        // not the friend map being walked.
        if (!IsFriendBannedSendLives(id)) return true;
    }
    for (const auto& [id, user] : listFBFriendsUsingApp) {
        if (!IsFriendBannedAskForLives(id)) return true;
    }
    return false;
}

void KPlayer::BannedSendLivesAdd(const std::vector<std::string>& ids) {
    BanAdd(bannedFriendsSendLives, ids);
}
void KPlayer::BannedInviteAdd(const std::vector<std::string>& ids) {
    BanAdd(bannedInvitableFriends, ids);
}
void KPlayer::BannedAskForLivesAdd(const std::vector<std::string>& ids) {
    BanAdd(bannedFriendsAskForLives, ids);
}
void KPlayer::BannedSendLivesRemove(const std::vector<std::string>& ids) {
    BanRemove(bannedFriendsSendLives, ids);
}
void KPlayer::BannedInviteRemove(const std::vector<std::string>& ids) {
    BanRemove(bannedInvitableFriends, ids);
}
void KPlayer::BannedAskForLivesRemove(const std::vector<std::string>& ids) {
    BanRemove(bannedFriendsAskForLives, ids);
}
bool KPlayer::IsFriendBannedSendLives(const std::string& id) {
    return IsBanned(bannedFriendsSendLives, id);
}
bool KPlayer::IsFriendBannedInvite(const std::string& id) {
    return IsBanned(bannedInvitableFriends, id);
}
bool KPlayer::IsFriendBannedAskForLives(const std::string& id) {
    return IsBanned(bannedFriendsAskForLives, id);
}

// ---- Generated friends ----

namespace {

// The level tables of the map parts, each parsed once; none for a part without usable data.
class LevelTables {
public:
    explicit LevelTables(const std::map<int32_t, std::string>& chapters) : chapters_(chapters) {}

    // The two- and three-star thresholds of a level, or none when its data is missing.
    std::optional<std::pair<int32_t, int32_t>> Thresholds(int32_t level) {
        const int32_t part = level == 1 ? 1 : KSceneMap::GetMapPart(level - 1);
        const auto& bounds = KGameSettings::mapLevelParts();
        if (part < 1 || static_cast<size_t>(part) > bounds.size()) return std::nullopt;
        const std::vector<LevelData>* table = Table(part);
        // The boundary is the number of levels before the part: if it is 150, level 151 is at
        // position 0 of its table.
        const int32_t position = level - 1 - bounds[static_cast<size_t>(part - 1)];
        if (!table || position < 0 || static_cast<size_t>(position) >= table->size()) return std::nullopt;
        const std::vector<int32_t>& stars = (*table)[static_cast<size_t>(position)].scoreStars;
        if (stars.size() < 3) return std::nullopt;
        // The upper value lies 15 percent above the last star threshold, cut to a whole number:
        // 1001 gives 1151.
        return std::make_pair(stars[1], static_cast<int32_t>(std::trunc(stars[2] * 1.15)));
    }

private:
    const std::vector<LevelData>* Table(int32_t part) {
        auto cached = tables_.find(part);
        if (cached == tables_.end()) {
            std::optional<std::vector<LevelData>> table;
            if (auto text = chapters_.find(part); text != chapters_.end()) {
                if (auto parsed = engine::JsonRecord::Parse<std::vector<LevelData>>(text->second))
                    table = *parsed;
            }
            // A part with missing or unreadable text is stored as an empty entry, so it is not
            // parsed again for each level.
            cached = tables_.emplace(part, std::move(table)).first;
        }
        // The pointer stays valid while further parts are added, because std::map does not move
        // its entries.
        return cached->second ? &*cached->second : nullptr;
    }

    // Only a reference is kept, so the chapters must outlive this object.
    const std::map<int32_t, std::string>& chapters_;
    std::map<int32_t, std::optional<std::vector<LevelData>>> tables_;
};

constexpr int32_t kFakeFriendsLowestLevel = 62;
// The debug reset's balance: a new player's.
constexpr int32_t kResetGold = 50;

KPlayer::FakeFriendsInput DefaultFakeFriendsInput(std::optional<std::map<int32_t, std::string>> chapters,
                                                  std::optional<std::vector<engine::SpritePtr>> avatarImages) {
    KPlayer::FakeFriendsInput input;
    // Given values win; what the caller leaves out is read from the game's current data.
    input.chapters = chapters ? std::move(*chapters) : KMetaData::GetAllChapterData();
    if (avatarImages) {
        input.avatarImages = std::move(*avatarImages);
    } else if (const KQuests* quests = KQuests::Instance()) {
        input.avatarImages = quests->avatarImages;
    }
    input.numberOfAllLevels = KMetaData::GetNumberOfAllLevels();
    // Built here, on the main thread, so a worker only reads the boundaries.
    KGameSettings::mapLevelParts();
    return input;
}

}  // namespace

std::vector<KFBUser> KPlayer::BuildFakeFriends(const FakeFriendsInput& input, engine::Random& random) {
    LevelTables tables(input.chapters);
    std::vector<KFBUser> friends;
    for (int32_t i = 1; i <= static_cast<int32_t>(fakeNames.size()); ++i) {
        // From level 62 to the last level but one; with fewer levels shipped, as far as they go.
        const int32_t upper = std::max(input.numberOfAllLevels - 1, 0);
        // With 500 levels the upper end is 499 and a random goal is drawn; with 40 levels it is 39
        // and each friend aims for that.
        const int32_t highest =
            upper > kFakeFriendsLowestLevel ? random.Range(kFakeFriendsLowestLevel, upper) : upper;
        std::map<int32_t, int32_t> scores;
        for (int32_t level = 1; level <= highest; ++level) {
            auto thresholds = tables.Thresholds(level);
            // A level without data ends the friend's progress there.
            if (!thresholds) break;
            scores[level] = random.Next(thresholds->first, thresholds->second);
        }
        KFBUser user(std::to_string(i), fakeNames[static_cast<size_t>(i - 1)], "", true, nullptr, scores,
                     static_cast<int32_t>(scores.size()));
        if (!input.avatarImages.empty()) {
            user.profilePictureSprite = input.avatarImages[static_cast<size_t>(
                random.Next(static_cast<int32_t>(input.avatarImages.size())))];
        }
        friends.push_back(std::move(user));
    }
    return friends;
}

void KPlayer::MakeFakeFriends(std::optional<std::map<int32_t, std::string>> chapters,
                              std::optional<std::vector<engine::SpritePtr>> avatarImages) {
    // An existing list is kept, so friends do not change within a run.
    if (!fakeFriends.empty()) return;
    engine::Random random(engine::Random::Global().NextUInt64());
    fakeFriends =
        BuildFakeFriends(DefaultFakeFriendsInput(std::move(chapters), std::move(avatarImages)), random);
}

engine::Task<void> KPlayer::MakeFakeFriendsAsync() {
    if (!fakeFriends.empty()) return engine::Task<void>::FromResult({});
    // Shared ownership keeps the input alive for the worker after this method has returned.
    auto input = std::make_shared<FakeFriendsInput>(DefaultFakeFriendsInput(std::nullopt, std::nullopt));
    // Drawn before the task starts, so the worker has its own generator and does not touch the
    // global one.
    const uint64_t seed = engine::Random::Global().NextUInt64();
    auto built = engine::Task<std::vector<KFBUser>>::Run([input, seed] {
        engine::Random random(seed);
        return BuildFakeFriends(*input, random);
    });
    engine::TaskCompletionSource<void> published;
    built.ContinueWith([published](const engine::Task<std::vector<KFBUser>>& done) {
        if (done.IsFaulted()) {
            KDebug::LogError("Generated friends could not be built: " + done.ErrorMessage());
        } else if (fakeFriends.empty()) {
            fakeFriends = done.Result();
        }
        // Completes after a failure too: a waiting caller continues with an empty list and the
        // error is found only in the log.
        published.SetResult();
    });
    return published.task();
}

// ---- Gold vault ----

void KPlayer::GoldVaultSetState(GoldVaultState state) {
    // Remembers the progress at which filling began. The message below is sent even if the state
    // is the same as before.
    if (state == GoldVaultState::Progressing) goldVaultLevelActivated = GetLevelScoresCount();
    goldVaultState = state;
    Notifier::Instance().Notify(CustomEventSystem::GoldVaultStateUpdatedMessage{});
}

float KPlayer::GoldVaultProgressPercentage() {
    // A limit of zero or less counts as full and avoids dividing by it.
    if (KGameSettings::goldVaultFullLimit <= 0) return 1.0f;
    return static_cast<float>(goldVaultProgress) / static_cast<float>(KGameSettings::goldVaultFullLimit);
}

bool KPlayer::IsGoldVaultFull() {
    return goldVaultProgress >= KGameSettings::goldVaultFullLimit;
}

int32_t KPlayer::StarsToCoins(bool hard, int32_t oldstars, int32_t newstars) {
    if (oldstars >= newstars) return 0;
    const std::vector<int32_t>& table =
        hard ? KGameSettings::goldVaultAmountsHard() : KGameSettings::goldVaultAmountsNormal();
    auto at = [&table](int32_t stars) {
        return stars >= 0 && static_cast<size_t>(stars) < table.size() ? table[static_cast<size_t>(stars)]
                                                                       : 0;
    };
    // Pays only for the improvement: with a table of 0, 10, 20, 40, going from 1 star to 3 gives
    // 30. A star count outside the table is worth 0.
    return at(newstars) - at(oldstars);
}

void KPlayer::FillGoldVault(bool hard, int32_t oldstars, int32_t newstars) {
    if (goldVaultState == GoldVaultState::Ready || goldVaultState == GoldVaultState::Progressing) {
        // Progress stops at the limit: 990 plus 30 with a limit of 1000 gives 1000. In the other
        // two states stars earn nothing.
        goldVaultProgress = std::min(KGameSettings::goldVaultFullLimit,
                                     goldVaultProgress + StarsToCoins(hard, oldstars, newstars));
    }
    // Runs after the stars are added, so a vault that has just become full completes in this same
    // call.
    UpdateGoldVaultState();
}

void KPlayer::UpdateGoldVaultState() {
    using S = KGameSettings;
    if (!S::goldVaultEnabled) GoldVaultSetState(GoldVaultState::Unavailable);
    // Taken after the disabled case has set and announced its state, so the comparison at the end
    // does not announce it again.
    const GoldVaultState before = goldVaultState;
    const DateTime now = LocalNow();
    const double sinceTimer = (now - GoldVaultTimer).TotalSeconds();
    // Opening needs all of this at once: the feature on, a segment of at most 1, no vault open,
    // enough levels and the pause since the last vault over.
    if (S::goldVaultEnabled && GetPlayerSegmentation() <= 1 &&
        goldVaultState == GoldVaultState::Unavailable &&
        GetLevelScoresCount() >= S::levelsPassedBeforeGoldVault &&
        sinceTimer > S::goldVaultUnavailableTimer) {
        goldVaultProgress = 0;
        goldVaultState = GoldVaultState::Ready;
        if (auto* analytics = Analytics()) analytics->EvGoldVaultActivated();
    }
    if ((goldVaultState == GoldVaultState::Ready || goldVaultState == GoldVaultState::Progressing) &&
        IsGoldVaultFull()) {
        goldVaultState = GoldVaultState::Complete;
        GoldVaultTimer = now;
        if (auto* analytics = Analytics()) analytics->EvGoldVaultFilled();
    }
    // The elapsed time is calculated anew because the block above may have just moved the timer;
    // sinceTimer would still measure from the old one and could close a vault in the moment it
    // filled.
    if (goldVaultState == GoldVaultState::Complete &&
        (now - GoldVaultTimer).TotalSeconds() > S::goldVaultAvailableTimer) {
        // The same timer now measures the pause before the next vault may open.
        GoldVaultTimer = now;
        goldVaultProgress = 0;
        goldVaultState = GoldVaultState::Unavailable;
    }
    // The blocks above wrote the state directly, so listeners get one message for the net change.
    if (goldVaultState != before) GoldVaultSetState(goldVaultState);
}

// ---- Special arena ----

void KPlayer::AddSpecialArenaItem(int32_t oldstars, int32_t newstars) {
    const auto& values = KGameSettings::specialArenaStarValues;
    auto at = [&](int32_t stars) {
        return stars >= 0 && static_cast<size_t>(stars) < values.size() ? values[static_cast<size_t>(stars)]
                                                                        : 0;
    };
    // Only the difference in value between the old and new result is added, so replaying a level
    // does not count its earlier stars twice.
    SpecialArenaItemCounter += at(newstars) - at(oldstars);
}

int32_t KPlayer::SpecialArenaState() {
    const auto& chests = KGameSettings::specialArenaChestValues;
    int32_t chestStage = 0;
    for (size_t i = 0; i < chests.size(); ++i) {
        // No early exit: the last threshold reached wins, which relies on the table being in
        // ascending order.
        if (SpecialArenaItemCounter >= chests[i]) chestStage = static_cast<int32_t>(i + 1);
    }
    int32_t passed = 0;
    if (auto arena = KArenaData::GetArenaDataFromDevice()) {
        for (const auto& level : arena->arenaLevels) {
            // Only the unbroken run of scored levels from the start counts; scores beyond a gap do
            // not.
            if (level.score < 1) break;
            ++passed;
        }
    }
    const auto& gates = KGameSettings::specialArenaGatePositions;
    int32_t gateStage = 0;
    for (size_t i = 0; i < gates.size(); ++i) {
        if (passed >= gates[i]) gateStage = static_cast<int32_t>(i + 1);
    }
    // Both conditions must be met. With chests at 10, 30, 60 and 35 items the chest stage is 2;
    // with gates at 5, 10, 15 and 7 levels passed the gate stage is 1, so the result is 1.
    return std::min(chestStage, gateStage);
}

float KPlayer::SpecialArenaProgress() {
    const int32_t stage = SpecialArenaState();
    // Past the last stage there is no next chest, and the index below would run off the table.
    if (stage >= kSpecialArenaStages) return 1.0f;
    const auto& chests = KGameSettings::specialArenaChestValues;
    const int32_t base = stage == 0 ? 0 : chests[static_cast<size_t>(stage - 1)];
    const int32_t span = chests[static_cast<size_t>(stage)] - base;
    if (span <= 0) return 1.0f;
    // Progress is measured between two chests: from 10 to 30, 15 items give 5 / 20 = 0.25.
    return static_cast<float>(SpecialArenaItemCounter - base) / static_cast<float>(span);
}

bool KPlayer::IsSpecialArenaTimerActive() {
    // A start set to the maximum date makes the difference negative, which is how the timer is
    // switched off.
    return (LocalNow() - SpecialArenaTimerStart).TotalMinutes() > 0;
}

engine::TimeSpan KPlayer::SpecialArenaTimeLeft() {
    const int32_t stage = SpecialArenaState();
    if (stage >= kSpecialArenaStages) return engine::TimeSpan();
    const int32_t minutes = KGameSettings::specialArenaGateDurationsInMinutes[static_cast<size_t>(stage)];
    // Start minus now is negative once the timer runs: started 20 minutes ago with a duration of
    // 60, 40 minutes remain.
    return (SpecialArenaTimerStart - LocalNow()) + engine::TimeSpan::FromMinutes(minutes);
}

void KPlayer::UpdateSpecialArenaState() {
    const int32_t stage = SpecialArenaState();
    if (stage >= kSpecialArenaStages) return;
    const int32_t minutes = KGameSettings::specialArenaGateDurationsInMinutes[static_cast<size_t>(stage)];
    // With the timer switched off the elapsed time is negative, so the chest is not unlocked again
    // on the next update.
    if ((LocalNow() - SpecialArenaTimerStart).TotalMinutes() > minutes) UnlockSpecialArenaChest();
}

void KPlayer::UnlockSpecialArenaChest() {
    // Read before the counter is raised below, since the stage is derived from that counter.
    const int32_t stage = SpecialArenaState();
    SpecialArenaTimerStart = DateTime::MaxValue;
    if (stage < kSpecialArenaStages) {
        // Lifts the counter to the threshold of the chest being unlocked, so the item condition
        // for it is met.
        SpecialArenaItemCounter = KGameSettings::specialArenaChestValues[static_cast<size_t>(stage)];
    }
    if (KSceneArena* arena = KSceneArena::instance.get()) {
        arena->SetSpecialArenaPin(true);
        arena->SpecialArenaLioraJump();
    }
    KSaveLoad::SaveData("SpecialArenaUnlocked", std::nullopt);
}

void KPlayer::SetSpecialArenaTimeToMax() {
    SpecialArenaTimerStart = DateTime::MaxValue;
    KSaveLoad::SaveData("SpecialArenaUnlocked", std::nullopt);
}

// ---- Skins ----

std::optional<KSkin> KPlayer::GetSkin(KSkinEvent skinEvent) {
    if (TestSkin) return TestSkin;
    if (auto cached = _loadedSkins.find(skinEvent); cached != _loadedSkins.end()) return cached->second;
    // For JewelCarnival the asset depends on the current ranking event, so its cached skin has to
    // be cleared when RankingEvent is replaced.
    std::string name = skinEvent == KSkinEvent::JewelCarnival ? std::string(KReTypeName(RankingEvent->Type))
                                                              : std::string(KSkinEventName(skinEvent));
    std::optional<KSkin> skin;
    if (!name.empty())
        skin = SkinnedResourceLoader::Load<KSkin>(std::string(ScriptablesFolder) + "/" + name, true);
    // A skin that was not found is cached as empty too, and is not looked for again until the
    // cache is cleared.
    _loadedSkins[skinEvent] = skin;
    return skin;
}

void KPlayer::ClearCachedSkin(KSkinEvent skinEvent) {
    _loadedSkins.erase(skinEvent);
}

void KPlayer::ClearCachedSkin() {
    _loadedSkins.clear();
}

// ---- Debug reset ----

void KPlayer::ResetKPlayer() {
    SetPlayerLives(maxLives);
    // Goes through the backend like any purchase, so the balance is not reset offline. With 30
    // gold the amount is -20, which turned round adds 20.
    if (gold != kResetGold) RemovePlayerGold(gold - kResetGold, "Debug", nullptr);
    goldVaultProgress = 0;
    goldVaultState = GoldVaultState::Progressing;
    lastSaveTime = TimeConverter::ToStoredText(DateTime::MinValue);
    last5LivesTime = StoredNow();
    levelScores = std::map<int32_t, LevelStats>{};
    boosters = {0, 0, 0};
    preLevelboosters = {0, 0, 0};
    quests.reset();
    goldSpend = 0;
    goldPurchased = 0;
    garden = KGarden::GetDefaultGarden();
    segmentationOld = 0;
    segmentationNew = 0;
}

// Writes the fields directly instead of using the setters, so the reset itself saves nothing and
// raises no events. State added to the class must be reset here too, or it carries over from one
// test to the next.
void KPlayer::ResetForTests() {
    RankingEvent = std::make_shared<DummyRankingEvent>();
    OnPlayerAction.Clear();
    _deviceID.reset();
    newGame = false;
    lives = 0;
    gold = 0;
    potions = 0;
    boosters = {0, 0, 0};
    preLevelboosters = {0, 0, 0};
    unlimitedPreLevelBoostersEndTimes = {DateTime::MinValue, DateTime::MinValue, DateTime::MinValue};
    playLevelRewardsProgress = 0;
    starsCollected = 0;
    prevStarsCollected = 0;
    // Uses TimeProvider, so a clock set by the test also decides this time.
    lastSaveTime = TimeConverter::ToStoredText(TimeProvider::Current().UtcNow());
    levelScores = std::map<int32_t, LevelStats>{};
    showDialogueStart = false;
    firstGoldSpend = false;
    goldSpend = 0;
    goldPurchased = 0;
    last5LivesTime = MinDateText();
    fakeFriends.clear();
    myFBUser = KFBUser();
    garden = KGarden::GetDefaultGarden();
    infinityLivesEndTime = StoredNow();
    installVersion = 0;
    installDate = DateTime::MinValue;
    PuzzleEventStart = DateTime::MinValue;
    PuzzleEventEnd = DateTime::MinValue;
    PuzzleCounter = 0;
    PuzzlePresentsCollected = 0;
    listFBFriendsUsingApp.clear();
    listInvitableFBUFriends.clear();
    listFBLivesFromFriends.clear();
    TribesLives.reset();
    listFBAsksFromFriends.clear();
    bannedFriendsSendLives.clear();
    bannedInvitableFriends.clear();
    bannedFriendsAskForLives.clear();
    loadedSegmentsForFriendsLevels.clear();
    dateCreated = DateTime::MinValue;
    retensionDay = -1;
    sessionCount = 0;
    lastSessionFirstLevel = 0;
    lastSessionLastLevel = 0;
    lastSessionTotalLevelsPassed = 0;
    segmentationOld = 0;
    segmentationNew = 0;
    PlayerBeforeNewHomescreen = false;
    email.reset();
    playerName.reset();
    maxLives = 5;
    LifeAmountChanged.Clear();
    minNameLength = 1;
    maxNameLength = 16;
    SpecialArenaTimerStart = DateTime::MinValue;
    SpecialArenaItemCounter = 0;
    SpecialArenaAdWatched = false;
    LastRetEvSent = 0;
    userHiddenGoldConfig.reset();
    quests.reset();
    goldVaultProgress = 0;
    goldVaultState = GoldVaultState::Unavailable;
    GoldVaultTimer = DateTime::MinValue;
    goldVaultLevelActivated = 0;
    applicationVersion.reset();
    TestSkin.reset();
    _loadedSkins.clear();
}
