#include "player/KPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "backend/api/KDBWebService.h"
#include "engine/TimeSpan.h"
#include "events/legacy/LevelCrusherEventController.h"
#include "foundation/InternetConnectivity.h"
#include "foundation/KGameSettings.h"
#include "foundation/Notifier.h"
#include "foundation/PlatformInfo.h"
#include "foundation/TimeConverter.h"
#include "foundation/TimeProvider.h"
#include "foundation/messages/GoldSpentMessage.h"
#include "foundation/messages/PotionsUpdateMessage.h"
#include "gameplay/KMetaData.h"
#include "garden/KGarden.h"
#include "garden/KSceneGarden.h"
#include "liveops/LiveOpsService.h"
#include "map/chapters/UserJourneyConfig.h"
#include "map/scene/KSceneMap.h"
#include "player/KPlayerPrefs.h"
#include "player/KSaveLoad.h"
#include "ranking/DummyRankingEvent.h"
#include "shell/KDebug.h"

using CustomEventSystem::Notifier;
using engine::DateTime;

namespace {

DateTime LocalNow() {
    return TimeProvider::Current().Now();
}

std::string StoredNow() {
    return TimeConverter::ToStoredText(LocalNow());
}

std::string MinDateText() {
    return TimeConverter::ToStoredText(DateTime::MinValue);
}

// A missing array reads as three zeros, and stays so.
std::vector<int32_t>& Filled(std::vector<int32_t>& counts) {
    if (counts.size() < 3) counts.resize(3, 0);
    return counts;
}

std::vector<DateTime>& FilledEndTimes() {
    auto& ends = KPlayer::unlimitedPreLevelBoostersEndTimes;
    if (ends.size() < 3) ends.resize(3, DateTime::MinValue);
    return ends;
}

// The count behind booster `index` (1 to 6), or none.
int32_t* BoosterSlot(int32_t index) {
    if (index >= 1 && index <= 3) return &Filled(KPlayer::boosters)[static_cast<size_t>(index - 1)];
    if (index >= 4 && index <= KPlayer::kBoosterCount)
        return &Filled(KPlayer::preLevelboosters)[static_cast<size_t>(index - 4)];
    return nullptr;
}

KSaveLoad::Parts BoosterPart(int32_t index) {
    static constexpr DBSaveParameter kParts[] = {DBSaveParameter::Booster1, DBSaveParameter::Booster2,
                                                 DBSaveParameter::Booster3, DBSaveParameter::Booster4,
                                                 DBSaveParameter::Booster5, DBSaveParameter::Booster6};
    if (index < 1 || index > KPlayer::kBoosterCount) return std::nullopt;
    return std::vector<DBSaveParameter>{kParts[index - 1]};
}

const KSaveLoad::Parts kLivesPart = std::vector<DBSaveParameter>{DBSaveParameter::Lives};

std::string TwoDigits(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

}  // namespace

std::shared_ptr<KReCore> KPlayer::RankingEvent = std::make_shared<DummyRankingEvent>();
std::string KPlayer::lastSaveTime = TimeConverter::ToStoredText(DateTime::UtcNow());
std::string KPlayer::last5LivesTime = TimeConverter::ToStoredText(DateTime::MinValue);
Garden KPlayer::garden = KGarden::GetDefaultGarden();
std::string KPlayer::infinityLivesEndTime = TimeConverter::ToStoredText(DateTime::Now());

// ---- Lives ----

int32_t KPlayer::GetPlayerLives() {
    if (const KSceneMap* map = KSceneMap::instance.get(); map && map->infinityLivesActive) return maxLives;
    return lives;
}

void KPlayer::RaiseLivesChanged(int32_t oldLives) {
    LifeAmountChanged.Invoke(oldLives, lives);
}

void KPlayer::SetPlayerLives(int32_t newLives, const std::string& description) {
    const int32_t old = lives;
    lives = newLives;
    KSaveLoad::SaveData(description, kLivesPart);
    RaiseLivesChanged(old);
}

void KPlayer::SetPlayerLives(int32_t newLives) {
    const int32_t old = lives;
    lives = newLives;
    RaiseLivesChanged(old);
}

void KPlayer::RemovePlayerLife(const std::string& description) {
    const int32_t old = lives;
    if (!InfinityLivesPlayON() && lives > 0) {
        --lives;
        RaiseLivesChanged(old);
        // The count has just left the maximum: the refill clock starts now.
        if (lives == maxLives - 1) last5LivesTime = StoredNow();
    }
    KSaveLoad::SaveData(description, kLivesPart);
}

void KPlayer::AddPlayerLives(int32_t amount, const std::string& place, const std::string& /*reason*/) {
    const int32_t old = lives;
    lives = std::min(lives + amount, maxLives);
    KSaveLoad::SaveData("Refill_" + place, kLivesPart);
    RaiseLivesChanged(old);
}

bool KPlayer::InfinityLivesPlayON() {
    if (TimeConverter::GetSafeDateTime(std::string_view(infinityLivesEndTime)) > LocalNow()) return true;
    infinityLivesEndTime = MinDateText();
    return false;
}

void KPlayer::SetInfinityLivesPlay(int32_t seconds, const std::string& /*fromEvent*/) {
    const DateTime base = InfinityLivesPlayON()
                              ? TimeConverter::GetSafeDateTime(std::string_view(infinityLivesEndTime))
                              : LocalNow();
    infinityLivesEndTime = TimeConverter::ToStoredText(base.AddSeconds(seconds));
    SetPlayerLives(maxLives, "InfinityLivesSet");
    // Failures are counted afresh from the start of unlimited lives.
    if (const LiveOpsService* liveOps = LiveOpsService::Instance()) {
        if (auto* crusher = liveOps->GetGameEvent<LevelCrusherEventController>())
            crusher->TakeFailedLevelsSnapshot();
    }
}

int32_t KPlayer::InfinityLivesTimeLeftSeconds() {
    const double left =
        (TimeConverter::GetSafeDateTime(std::string_view(infinityLivesEndTime)) - LocalNow()).TotalSeconds();
    return static_cast<int32_t>(std::clamp(std::trunc(left), -2147483648.0, 2147483647.0));
}

std::string KPlayer::InfinityLivesTimeLeftString() {
    const int32_t left = InfinityLivesTimeLeftSeconds();
    if (left < 0) return "Timeleft je negativan, nesto nije ok";
    const int32_t minutes = left / 60 % 60;
    const int32_t seconds = left % 60;
    // From a full hour on the hours are shown, so an hour left never reads as 00:00.
    if (left >= 3600)
        return std::to_string(left / 3600) + ":" + TwoDigits(minutes) + ":" + TwoDigits(seconds);
    return TwoDigits(minutes) + ":" + TwoDigits(seconds);
}

// ---- Gold ----

int32_t KPlayer::GetPlayerGold(bool calculateUserHiddenGold) {
    if (calculateUserHiddenGold && GetLevelScoresCount() <= 9) return std::max(gold - GoldHiddenAmount, 0);
    return gold;
}

void KPlayer::SetPlayerGold(int32_t amount) {
    gold = amount;
}

void KPlayer::AddPlayerGold(int32_t amount, const std::string& product, GoldAction afterAction) {
    ChangeGold(amount, product, std::move(afterAction));
}

void KPlayer::RemovePlayerGold(int32_t amount, const std::string& product, GoldAction afterAction) {
    ChangeGold(-amount, product, std::move(afterAction));
}

void KPlayer::ChangeGold(int32_t change, const std::string& product, GoldAction afterAction) {
    // Gold is the backend's: offline nothing changes and nobody is called back.
    if (!InternetConnectivity::Check()) {
        KDebug::Log("Gold change refused offline: " + std::to_string(change) + " " + product);
        return;
    }
    KDBWebService* backend = KDBWebService::Instance();
    if (!backend) return;  // no game running
    backend->SyncPlayerGold(change, product, std::move(afterAction), false);
}

void KPlayer::SaveOnDeviceAfterGoldChange(int32_t amount) {
    KSaveLoad::SaveData("buygold_" + std::to_string(amount), std::nullopt);
}

void KPlayer::SaveOnDeviceAfterRewind(int32_t amount) {
    KSaveLoad::SaveData("Rewindbuy_" + std::to_string(amount), std::nullopt);
}

void KPlayer::RecordGoldSpend(int32_t amount, const std::string& product) {
    if (product.empty()) return;
    if (goldSpend == 0) firstGoldSpend = true;
    goldSpend += amount;
    Notifier::Instance().Notify(CustomEventSystem::GoldSpentMessage(amount));
}

void KPlayer::RecordGoldPurchased(int32_t amount, const std::string& /*package*/,
                                  const std::string& /*openedFrom*/, const std::string& /*transactionID*/) {
    goldPurchased += amount;
}

const std::vector<KPlayer::UserHiddenGold>& KPlayer::UserHiddenGoldConfig() {
    if (!userHiddenGoldConfig) {
        const UserJourneyConfig* config = UserJourneyConfig::Instance();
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
    Notifier::Instance().Notify(CustomEventSystem::PotionsUpdateMessage(amount));
}

void KPlayer::AddPlayerPotions(int32_t amount, const std::string& /*openedFrom*/) {
    potions += amount;
    KGameSettings::addedPotions = amount;
    KSceneGarden::Inst_PlayerPotion();
    SavePotions();
    Notifier::Instance().Notify(CustomEventSystem::PotionsUpdateMessage(potions));
}

void KPlayer::AddPlayerPotions() {
    potions += 1000;
    KGameSettings::addedPotions = 1000;
    SavePotions();
    Notifier::Instance().Notify(CustomEventSystem::PotionsUpdateMessage(potions));
}

bool KPlayer::RemovePlayerPotions(int32_t amount, const std::string& /*openedFrom*/) {
    if (potions < amount) return false;
    potions -= amount;
    SavePotions();
    Notifier::Instance().Notify(CustomEventSystem::PotionsUpdateMessage(potions));
    return true;
}

void KPlayer::SavePotions() {
    KSaveLoad::SaveData("PotionUpdate" + std::to_string(potions),
                        std::vector<DBSaveParameter>{DBSaveParameter::Potion});
}

// ---- Boosters ----

int32_t KPlayer::GetPlayerBoostersNumber(int32_t index) {
    const int32_t* slot = BoosterSlot(index);
    return slot ? *slot : 0;
}

std::string KPlayer::GetPlayerBoostersString(int32_t index) {
    return std::to_string(GetPlayerBoostersNumber(index));
}

void KPlayer::UpdatePlayerBoosters(int32_t index, int32_t amount, int32_t currentLevel,
                                   const std::string& place, bool adBooster) {
    const bool use = amount < 0;
    if (!adBooster) {
        if (int32_t* slot = BoosterSlot(index)) *slot += amount;
        const std::string description =
            use ? "BoosterUse" + std::to_string(index) + "_" + std::to_string(currentLevel)
                : "BoosterAdd" + std::to_string(index) + "_" + place;
        KSaveLoad::SaveData(description, BoosterPart(index));
    }
    if (use && IsBoosterAction(index).first) PerformAction(PlayerAction::Booster);
}

void KPlayer::UpdatePlayerBoosters(PreLevelBoosterType type, int32_t amount, int32_t currentLevel,
                                   const std::string& place, bool adBooster) {
    UpdatePlayerBoosters(static_cast<int32_t>(type) + 3, amount, currentLevel, place, adBooster);
}

void KPlayer::PerformAction(PlayerAction action) {
    if (action == PlayerAction::None || !OnPlayerAction) return;
    OnPlayerAction(action);
}

std::pair<bool, KPlayer::PlayerAction> KPlayer::IsBoosterAction(int32_t index) {
    if (index >= 1 && index <= 3) return {true, PlayerAction::Booster};
    return {false, PlayerAction::None};
}

std::optional<bool> KPlayer::TogglePreLevelBooster(PreLevelBoosterType booster, int32_t level, bool arena,
                                                   bool canDeactivate, bool blockToggleOff) {
    const int32_t i = static_cast<int32_t>(booster) - 1;
    if (preLevelboosters.size() < 3 || i < 0 || i > 2) return std::nullopt;
    auto active = KPlayerPrefs::GetPreLevelBoostersActivated();
    auto paid = [booster](const PreLevelBoosterActiveData& e) {
        return e.Type == booster && !e.IsBoosterFromAd;
    };
    auto chosen = std::find_if(active.begin(), active.end(), [&](const PreLevelBoosterActiveData& e) {
        return paid(e) && e.Level == level && e.Arena == arena;
    });
    if (chosen != active.end()) {
        if (blockToggleOff) return true;
        active.erase(chosen);
        KPlayerPrefs::SetPreLevelBoostersActivated(active);
        return false;
    }
    // The stock must cover every level it is already chosen for, unless its use is unlimited.
    const auto inUse = static_cast<int32_t>(std::count_if(active.begin(), active.end(), paid));
    const bool unlimited = FilledEndTimes()[static_cast<size_t>(i)] > LocalNow();
    if (preLevelboosters[static_cast<size_t>(i)] - inUse < 1 && !unlimited) return std::nullopt;
    PreLevelBoosterActiveData entry;
    entry.IsBoosterFromAd = false;
    entry.CanDeactivate = canDeactivate;
    entry.Level = level;
    entry.Type = booster;
    entry.Arena = arena;
    active.push_back(entry);
    KPlayerPrefs::SetPreLevelBoostersActivated(active);
    return true;
}

void KPlayer::SetInfinitePreLevelBooster(PreLevelBoosterType type, int32_t seconds,
                                         const std::string& /*fromEvent*/) {
    const int32_t i = static_cast<int32_t>(type) - 1;
    if (i < 0 || i > 2) return;
    DateTime& end = FilledEndTimes()[static_cast<size_t>(i)];
    const DateTime now = LocalNow();
    end = (end > now ? end : now).AddSeconds(seconds);
    KSaveLoad::SaveData("InfinitePreLevelBoosterSet", std::nullopt);
}

void KPlayer::ClearInfinitePreLevelBoosters() {
    for (DateTime& end : FilledEndTimes()) end = DateTime::MinValue;
    KSaveLoad::SaveData("InfinitePreLevelBoosterSet", std::nullopt);
}

// ---- Level scores ----

std::map<int32_t, LevelStats>& KPlayer::GetLevelScores() {
    if (!levelScores) levelScores.emplace();
    return *levelScores;
}

void KPlayer::SetLevelScores(std::map<int32_t, LevelStats> scores) {
    levelScores = std::move(scores);
}

int32_t KPlayer::GetLevelScoresCount() {
    const auto count = static_cast<int32_t>(GetLevelScores().size());
    if (PlatformInfo::IsEditor()) return count;
    const int32_t all = KMetaData::GetNumberOfAllLevels();
    // Without the number of all levels (the chapter data did not load) there is nothing to cap at.
    if (all <= 0) return count;
    return std::min(count, all);
}

int32_t KPlayer::GetNextPlayableLevelMainMap() {
    const int32_t count = GetLevelScoresCount();
    return IsNextLevelMaster() ? count : count + 1;
}

bool KPlayer::IsNextLevelMaster() {
    const int32_t all = KMetaData::GetNumberOfAllLevels();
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
    if (PlatformInfo::IsWebGLPlatform()) return;
    myFBUser.fbID = id;
}

// ---- Segments ----

int32_t KPlayer::GetPlayerSegmentation() {
    return std::max(segmentationOld, segmentationNew);
}

void KPlayer::ResetForTests() {
    RankingEvent = std::make_shared<DummyRankingEvent>();
    OnPlayerAction = nullptr;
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
}
