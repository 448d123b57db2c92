/*
 * Sends monthly pass events and keeps a small summary of the running season in player preferences.
 * Claims, tier completions and the premium purchase update the stored values as they happen.
 * SeasonChanged compares season numbers, reports the stored season when a newer one appears, and
 * then resets the values for the new season.
 */
#include "monthlypass/MonthlyPassAnalyticsTracker.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "analytics/EvCollectableChange.h"
#include "analytics/EvReward.h"
#include "analytics/SnowPlowAnalyticsManager.h"
#include "engine/JsonRecord.h"
#include "engine/Log.h"
#include "monthlypass/MonthlyPassAnalyticsEvents.h"
#include "player/KPlayerPrefs.h"

namespace MonthlyPass::Logic {

namespace {

using FHAnalytics::SnowPlowAnalyticsManager;

// Without a pipeline the record is dropped silently, while the callers still update their stored
// values.
template <class T>
void Send(T record) {
    if (SnowPlowAnalyticsManager* pipeline = SnowPlowAnalyticsManager::Instance()) pipeline->LogEvent(std::move(record));
}

// Empty text counts as blank, because all_of is true for an empty range. The unsigned char
// parameter matters: isspace is undefined for negative values, which plain char can give for
// non-ASCII bytes.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

MonthlyPassAnalyticsTracker::MonthlyPassAnalyticsTracker()
    : _previousSeasonNumber(KPlayerPrefs::MONTHLY_PASS_PREVIOUS_SEASON_NUMBER, 0),
      _previousSeasonName(KPlayerPrefs::MONTHLY_PASS_PREVIOUS_SEASON_NAME),
      _previousSeasonIsPremium(KPlayerPrefs::MONTHLY_PASS_PREVIOUS_SEASON_IS_PREMIUM),
      _previousSeasonMilestoneReached(KPlayerPrefs::MONTHLY_PASS_PREVIOUS_SEASON_MILESTONE_REACHED, 0),
      _previousSeasonCreaturesClaimed(KPlayerPrefs::MONTHLY_PASS_PREVIOUS_SEASON_CREATURES_CLAIMED) {}

std::string MonthlyPassAnalyticsTracker::GroupId() {
    SnowPlowAnalyticsManager* pipeline = SnowPlowAnalyticsManager::Instance();
    return pipeline ? pipeline->GetGroupId("", -1) : std::string();
}

// Index 3 gives "HomescreenCreature3". The claim and the season-end record both build the id here,
// so the two match.
std::string MonthlyPassAnalyticsTracker::CreatureId(int32_t index) {
    return "HomescreenCreature" + std::to_string(index);
}

void MonthlyPassAnalyticsTracker::SendReward(const std::string& rewardId, const std::string& reason) {
    Send(FHAnalytics::EvReward(rewardId, reason, GroupId()));
}

// Unreadable text is logged and treated as an empty list; the next claim then stores a fresh list
// over it.
std::vector<int32_t> MonthlyPassAnalyticsTracker::PreviousSeasonCreaturesClaimed() const {
    const std::string text = _previousSeasonCreaturesClaimed.Get();
    if (text.empty()) return {};
    auto creatures = engine::JsonRecord::Parse<std::vector<int32_t>>(text);
    if (!creatures) {
        engine::Log::Error("Monthly pass analytics: the stored creatures do not read (" + creatures.error() + ")");
        return {};
    }
    return *creatures;
}

// Replaces the whole list. It can be const because it writes through the preference and changes no
// member.
void MonthlyPassAnalyticsTracker::SetPreviousSeasonCreaturesClaimed(const std::vector<int32_t>& creatures) const {
    _previousSeasonCreaturesClaimed.Set(engine::JsonRecord::ToText(creatures));
}

void MonthlyPassAnalyticsTracker::QuestTierComplete(const std::string& questType, QuestGroup questGroup,
                                                    QuestTier completedTier, int32_t xpGained,
                                                    int32_t newUnlockedMilestoneNumber) {
    Send(MonthlyPassQuestTierCompleteEvent(questType, QuestGroupName(questGroup), QuestTierName(completedTier),
                                           xpGained, newUnlockedMilestoneNumber));
    // The last value passed wins; no maximum is kept. This is the number the season summary will
    // report.
    _previousSeasonMilestoneReached.Set(newUnlockedMilestoneNumber);
}

void MonthlyPassAnalyticsTracker::MilestoneClaimed(const std::string& rewardId, const std::string& reason) {
    SendReward(rewardId, reason);
}

void MonthlyPassAnalyticsTracker::PlayerTransitioned(const std::string& rewardId, const std::string& reason) {
    SendReward(rewardId, reason);
}

// The stored list is the memory of what was already reported. With 2 and 5 stored, claiming 5
// sends nothing, while claiming 7 sends two records and stores 2, 5, 7.
void MonthlyPassAnalyticsTracker::CreatureClaimed(int32_t creatureIndex) {
    std::vector<int32_t> creatures = PreviousSeasonCreaturesClaimed();
    if (std::find(creatures.begin(), creatures.end(), creatureIndex) != creatures.end()) return;
    const std::string id = CreatureId(creatureIndex);
    // SeasonChanged sends the counterpart, with 0, -1 and false, for each stored creature.
    Send(EvCollectableChange(1, 1, id, GroupId(), "getHomescreenCreature", true));
    SendReward(id, "HomescreenCreature");
    creatures.push_back(creatureIndex);
    SetPreviousSeasonCreaturesClaimed(creatures);
}

// Sends nothing itself: the flag goes out with the season summary and is set back to false for the
// next season.
void MonthlyPassAnalyticsTracker::PremiumActivated() {
    _previousSeasonIsPremium.Set(true);
}

void MonthlyPassAnalyticsTracker::SeasonChanged(int32_t newSeasonNumber, SkinSeason newSeason) {
    // With 4 stored, a call with 4 or 3 does nothing and a call with 5 closes the stored season.
    if (_previousSeasonNumber.Get() >= newSeasonNumber) return;
    // Stored before anything is sent, so a repeated call with the same number stops at the check
    // above.
    _previousSeasonNumber.Set(newSeasonNumber);

    // Read before the list is emptied below. The set drops duplicates, so each creature is counted
    // and spent once.
    const std::set<int32_t> creatures = [this] {
        std::vector<int32_t> list = PreviousSeasonCreaturesClaimed();
        return std::set<int32_t>(list.begin(), list.end());
    }();
    const std::string name = _previousSeasonName.Get();
    // A blank name means there is no season to summarise. Stored creatures are still spent and the
    // new season is still opened.
    if (!IsBlank(name)) {
        Send(MonthlyPassSeasonEndedEvent(name, _previousSeasonIsPremium.Get(), _previousSeasonMilestoneReached.Get(),
                                         static_cast<int32_t>(creatures.size())));
    }
    // The creatures of the ended season leave the stash.
    for (int32_t index : creatures)
        Send(EvCollectableChange(0, -1, CreatureId(index), GroupId(), "spentHomescreenCreature", false));

    // These writes must follow the sends above, which read the ended season's name, premium flag
    // and milestone from the same preferences.
    _previousSeasonName.Set(SkinSeasonName(newSeason));
    _previousSeasonIsPremium.Set(false);
    _previousSeasonMilestoneReached.Set(0);
    SetPreviousSeasonCreaturesClaimed({});
}

// Forgets the stored season without sending its summary or spending its creatures.
void MonthlyPassAnalyticsTracker::ClearPreviousSeason() {
    _previousSeasonNumber.Delete();
    _previousSeasonName.Delete();
    _previousSeasonIsPremium.Delete();
    _previousSeasonMilestoneReached.Delete();
    _previousSeasonCreaturesClaimed.Delete();
}

}  // namespace MonthlyPass::Logic
