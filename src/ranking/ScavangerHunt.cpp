/*
 * Runs the scavenger hunt ranking event: its start, scores and fails, rewards, clicks and saved
 * fields. The skin decides between two sets of popups, and the active quest held by QuestManager
 * decides whether a click leads to the main screen, a level or the leaderboard. RecordProgress and
 * RecordFail keep the failure streak that ShouldShowOffer later spends. Progress is kept per
 * level, with level 1 at index 0.
 */
#include "ranking/ScavangerHunt.h"

#include <algorithm>

#include "analytics/EvEventCurrencyChange.h"
#include "analytics/EvEventStarted.h"
#include "analytics/KAnalyticsController.h"
#include "analytics/SnowPlowAnalyticsManager.h"
#include "foundation/KGameSettings.h"
#include "gameplay/KMetaData.h"
#include "map/quests/IQuestPinConditionMet.h"
#include "map/quests/QuestManager.h"
#include "player/KPlayer.h"
#include "ranking/KReLeague.h"
#include "ranking/KRePin.h"

namespace {

using Item = KDailyPrizeData::DPRewardItem;
using Kind = KDailyPrizeData::DPItemType;

}  // namespace

bool ScavangerHunt::Halloween() { return KGameSettings::Skin == KSpecialSkinEdition::SkinType::HALLOWEEN; }

// Like the other popup choices here, every skin but Halloween gets the MG popup.
KReCore::PopupType ScavangerHunt::MainScreenPopup() {
    return Halloween() ? PopupType::PopupSHMainScreen : PopupType::PopupMGMainScreen;
}

KReCore::PopupType ScavangerHunt::TutorialPopup() {
    return Halloween() ? PopupType::PopupSHTutorial : PopupType::PopupMGTutorial;
}

KReCore::PopupType ScavangerHunt::InfoPopup() const {
    return Halloween() ? PopupType::PopupSHStart : PopupType::PopupMGStart;
}

KReCore::PopupType ScavangerHunt::LeaderBoardPopup() const {
    return Halloween() ? PopupType::PopupSHLeaderboard : PopupType::PopupMGLeaderboard;
}

// Rows go by place: first, second, third, fourth to tenth, then everyone below. LoadReward picks
// rows by index, so their order and number must stay in step with it.
const std::vector<std::vector<Item>>& ScavangerHunt::ReRewardsNoLeagues() {
    static const std::vector<std::vector<Item>> table{
        {{Kind::infinity_lives, 180}, {Kind::shockwave, 2}, {Kind::thunderbolt, 2}, {Kind::potion, 1000}},
        {{Kind::infinity_lives, 120}, {Kind::shockwave, 2}, {Kind::thunderbolt, 1}, {Kind::potion, 500}},
        {{Kind::infinity_lives, 90}, {Kind::shockwave, 1}, {Kind::thunderbolt, 1}, {Kind::potion, 500}},
        {{Kind::infinity_lives, 60}, {Kind::thunderbolt, 1}, {Kind::potion, 300}},
        {{Kind::infinity_lives, 15}}};
    return table;
}

// False without an active quest as well as with an unfinished one.
bool ScavangerHunt::canShowLeaderboard() const {
    const BaseQuestData* quest = QuestManager::Instance().ScavengerHuntActiveQuest();
    return quest && quest->IsCompleted();
}

// Every entry must be 1 and the list must be exactly Tasks long: with three tasks {1, 1, 1} is
// done, while {1, 0, 1} and {1, 1} are not.
bool ScavangerHunt::CantProgressAnyMore() const {
    return CurrentProgress.size() == static_cast<size_t>(Tasks) &&
           std::all_of(CurrentProgress.begin(), CurrentProgress.end(), [](int32_t v) { return v == 1; });
}

// Counts only levels played for the active quest; without a quest no level counts as completed.
bool ScavangerHunt::IsLevelCompleted(int32_t level) const {
    const BaseQuestData* quest = QuestManager::Instance().ScavengerHuntActiveQuest();
    if (!quest) return false;
    const auto& played = quest->levelsPlayedForActiveQuest;
    return std::find(played.begin(), played.end(), level) != played.end();
}

// Searches down from the level after the last scored one, capped at the last level there is. With
// 20 scores and 100 levels it starts at 21; if 21 and 20 are completed it returns 19. Level 1 is
// not searched, and when nothing is open the starting level is returned.
int32_t ScavangerHunt::GetNextPlayablelevel() const {
    const int32_t n = std::min(KPlayer::GetLevelScoresCount() + 1, KMetaData::GetNumberOfAllLevels());
    for (int32_t level = n; level >= 2; --level)
        if (!IsLevelCompleted(level)) return level;
    return n;
}

void ScavangerHunt::StartEvent() {
    QuestManager::Instance().ClearSH();
    State = KReState::Rankings;
    // Replaces the whole queue, so popups left from before the start are dropped.
    popupsToShow = {{InfoPopup(), {}}};
    CurrentProgress.clear();
    Score = 0;
    StartLevel = std::max(1, KPlayer::GetLevelScoresCount() + 1);
    MaxLevel = KMetaData::GetNumberOfAllLevels() + 1;
    Rewards.clear();
    // Set before the analytics event below, which carries this id.
    EventID = ServerId;
    if (auto* analytics = KAnalyticsController::Instance()) analytics->EvJewelCarnivalStarted();
    if (auto* pipeline = FHAnalytics::SnowPlowAnalyticsManager::Instance())
        pipeline->LogEvent(FHAnalytics::EvEventStarted("Ranking", "ScavengerHunt", EventID, 0, IsUserJourney,
                                                       KReLeagueName(League), pipeline->GetGroupId("", -1)));
}

// Marks the level and adds the score. A negative index adds the score alone, and a level marked
// before still adds its score again.
void ScavangerHunt::HandleScore(int32_t levelIndex, int32_t score, int32_t /*level*/, bool /*wasLevelPassed*/) {
    if (levelIndex >= 0) {
        // Grows the list only as far as needed: with 2 entries, index 4 makes it 5 long, with
        // zeros at 2 and 3.
        if (CurrentProgress.size() <= static_cast<size_t>(levelIndex))
            CurrentProgress.resize(static_cast<size_t>(levelIndex) + 1, 0);
        CurrentProgress[static_cast<size_t>(levelIndex)] = 1;
    }
    Score += score;
}

bool ScavangerHunt::RecordProgress(int32_t level, int32_t score) {
    // A level of -1 records nothing and leaves the failure streak as it is.
    if (level == -1) return false;
    // Read before HandleScore adds to it, because the event reports the balance before the change
    // along with the amount.
    const int32_t before = Score;
    HandleScore(level - 1, score, level, true);
    if (auto* pipeline = FHAnalytics::SnowPlowAnalyticsManager::Instance())
        pipeline->LogEvent(EvEventCurrencyChange("ScavengerHunt", before, score, GetRankingEventCurrencyName()));
    LevelsFailedInARow = 0;
    return true;
}

bool ScavangerHunt::RecordFail(int32_t /*level*/) {
    // Saved at once, so the streak survives leaving the game; a recorded win sets it back to 0.
    ++LevelsFailedInARow;
    Save();
    return false;
}

// Two failures in a row during Rankings bring the offer and use up the streak, so the next offer
// takes two more. In other states the streak is kept. The popup is written in both cases, as None
// when there is no offer.
bool ScavangerHunt::ShouldShowOffer(PopupType& popup) {
    if (LevelsFailedInARow >= 2 && State == KReState::Rankings) {
        LevelsFailedInARow = 0;
        popup = Halloween() ? PopupType::PopupSHOffer : PopupType::PopupMGOffer;
        Save();
        return true;
    }
    popup = PopupType::None;
    return false;
}

void ScavangerHunt::LoadReward(bool prevReward) {
    Rewards.clear();
    // A negative position means no place, and the rewards stay empty.
    if (RewardLeaderboardPosition >= 0) {
        const int32_t position = RewardLeaderboardPosition;
        // Positions count from 0: 0, 1 and 2 have rows of their own, 3 to 9 share row 3, and 10
        // onwards take row 4.
        const int32_t row = position >= 10 ? 4 : position >= 3 ? 3 : position;
        Rewards = ReRewardsNoLeagues()[static_cast<size_t>(row)];
    }
    // For the current event the id never moves backwards; a previous event's reward is marked with
    // the id before the current one. It is set before the collected mark goes out.
    LastClaimedRewardId = prevReward ? ServerId - 1 : std::max(ServerId, LastClaimedRewardId);
    AsyncReMarkCollected();
}

void ScavangerHunt::SetupPin(KRePin& pin, bool beaten, int32_t /*level*/) {
    if (auto normal = pin.Normal.get()) normal->SetActive(!beaten);
    if (auto look = pin.Beaten.get()) look->SetActive(beaten);
}

// During Rankings the main screen opens only while no quest is active and tasks remain; otherwise
// the click goes to the leaderboard's loading popup.
void ScavangerHunt::IconClicked() {
    auto* popups = KSingletonePopupController::Instance();
    if (!popups) return;
    switch (State) {
        case KReState::Qualification:
            popups->ShowPopupNow(PopupType::PopupReStart);
            return;
        case KReState::Rankings:
            if (!QuestManager::Instance().ScavengerHuntActiveQuest() && !CantProgressAnyMore())
                popups->ShowPopupNow(MainScreenPopup());
            else
                popups->ShowPopupNow(PopupType::PopupReLeaderboardLoading);
            return;
        case KReState::RewardReady:
            popups->ShowPopupNow(PopupType::PopupReLeaderboardLoading);
            return;
        case KReState::CalculatingRankings:
            popups->ShowPopupNow(PopupType::PopupReNotice);
            return;
        case KReState::Unavailable:
            return;
    }
}

// Differs from the icon during Qualification and Rankings: an active quest leads straight to the
// play popup of its next open level, and without one the main screen opens even when all tasks are
// done.
void ScavangerHunt::SideBarClicked() {
    auto* popups = KSingletonePopupController::Instance();
    if (!popups) return;
    switch (State) {
        case KReState::CalculatingRankings:
            popups->ShowPopupNow(PopupType::PopupReNotice);
            return;
        case KReState::RewardReady:
            popups->ShowPopupNow(PopupType::PopupReLeaderboardLoading);
            return;
        case KReState::Qualification:
        case KReState::Rankings: {
            if (!QuestManager::Instance().ScavengerHuntActiveQuest()) {
                popups->ShowPopupNow(MainScreenPopup());
                return;
            }
            const int32_t level = GetNextPlayablelevel();
            if (level == -1) return;
            // Made the current level before the play popup opens, which also receives it as its
            // argument.
            KMetaData::CurrentLevel(level);
            popups->ShowPopupNow(PopupType::PopupLevelPlay, {std::any(level)});
            return;
        }
        case KReState::Unavailable:
            return;
    }
}

// RecordProgress sends this name with each change of score; Mardi Gras and spring count masks,
// every other skin pumpkins.
std::string ScavangerHunt::GetRankingEventCurrencyName() const {
    using Skin = KSpecialSkinEdition::SkinType;
    return KGameSettings::Skin == Skin::MARDIGRAS || KGameSettings::Skin == Skin::SPRING ? "Mask" : "Pumpkin";
}

void ScavangerHunt::WriteKindMembers(engine::Json& record) const { record["LevelsFailedInARow"] = LevelsFailedInARow; }

// A record without the field, or with something other than an integer there, keeps the present
// value and still loads.
engine::Result<void> ScavangerHunt::ReadKindMembers(const engine::Json& record) {
    const auto it = record.find("LevelsFailedInARow");
    if (it != record.end() && it->is_number_integer()) LevelsFailedInARow = it->get<int32_t>();
    return {};
}

// The conditions are static and shared, so the pointer stays valid and the caller must not delete
// it. A quest type without a condition gives null, which callers have to check.
const IQuestPinConditionMet* ScavangerHunt::PinCondition(QuestType type) {
    static const BallQuest balls;
    static const VizozudQuest vizozud;
    static const FlowerQuest flowers;
    static const PowerUpQuest powerups;
    switch (type) {
        case QuestType::Balls:
            return &balls;
        case QuestType::Vizozud:
            return &vizozud;
        case QuestType::Flowers:
            return &flowers;
        case QuestType::Powerups:
            return &powerups;
        default:
            return nullptr;
    }
}
