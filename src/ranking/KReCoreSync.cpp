// The ranking event's exchange with the backend: the state sync whose answer waits for
// PostSync, the leaderboard and the reward's collected mark.
#include <algorithm>
#include <memory>
#include <vector>

#include "backend/api/KDBWebService.h"
#include "foundation/KGameSettings.h"
#include "ranking/KReCore.h"

namespace {

bool InStateRange(int32_t state) {
    // Has to run before the number is cast to KReState. It takes RewardReady as the highest state.
    return state >= 0 && state <= static_cast<int32_t>(KReCore::KReState::RewardReady);
}

// A journey event has no backend: once its rankings are being calculated it answers itself,
// as the backend would, with the result and the player's place on its own leaderboard.
void PlayBackendLocally(KReCore& event) {
    event.IsReSyncInProgress = false;
    if (event.State != KReCore::KReState::CalculatingRankings) {
        event.HasReSyncFailed = true;
        return;
    }
    // Fills the same waiting fields as a backend answer, so PostSync weighs a journey event's
    // result by the same rules.
    event._eventId = event.ServerId;
    event._serverState = KReCore::KReState::RewardReady;
    event._serverScore = event.Score;
    event._serverPassedLevelsString = event.PassedLevelsString();
    event._serverStartLevel = event.StartLevel;
    event._serverMaxLevel = event.MaxLevel;
    event.RewardCollected = false;
    // Without a place the journey's reward table would never pay out.
    const std::vector<KReLeaderboardEntry> board = event.GetLeaderboard();
    auto me = std::find_if(board.begin(), board.end(), [](const KReLeaderboardEntry& row) { return row.IsMe; });
    // The place is the row's index on the board, counted from 0. With no own row it is -1, for
    // which LoadReward gives nothing.
    event.RewardLeaderboardPosition = me == board.end() ? -1 : static_cast<int32_t>(me - board.begin());
    event._serverInfoLoaded = true;
    event.HasReSyncFailed = false;
}

}  // namespace

// Counts the characters '1' to '9', so "3021" gives 3: a '0' holds a position in the string but
// does not count.
int32_t KReCore::GetLevelCount(const std::string& levels) {
    int32_t count = 0;
    for (char c : levels)
        if (c >= '1' && c <= '9') ++count;
    return count;
}

void KReCore::AsyncReSyncState() {
    IsReSyncInProgress = true;
    if (IsUserJourney) {
        PlayBackendLocally(*this);
        return;
    }
    // The answer may come after the event is gone, so the callbacks hold a weak pointer and do
    // nothing once it has expired. An event not owned by a shared_ptr is expired from the start
    // and fails below.
    std::weak_ptr<KReCore> self = weak_from_this();
    KDBWebService* client = ServerId == 0 ? nullptr : KDBWebService::Instance();
    // Nothing configured, or no one to answer: the sync ends at once, failed.
    if (!client || self.expired()) {
        IsReSyncInProgress = false;
        HasReSyncFailed = true;
        return;
    }
    auto success = [self](int32_t eventId, int32_t state, int32_t score, const std::string& passedLevels,
                          int32_t startLevel, int32_t maxLevel, int32_t league, bool rewardCollected,
                          int32_t position, int32_t rankUps, int64_t activationTime, int32_t boosterState) {
        auto event = self.lock();
        if (!event) return;
        // Cleared before the checks, so a rejected reply also ends the sync. Such a reply changes
        // nothing else but the failure flag.
        event->IsReSyncInProgress = false;
        // A state outside the enumeration is a reply this game cannot follow.
        if (!InStateRange(state) || boosterState < 0 ||
            boosterState > static_cast<int32_t>(ReJcDoubleBoosterCore::State::Ended)) {
            event->HasReSyncFailed = true;
            return;
        }
        event->_eventId = eventId;
        event->_serverState = static_cast<KReState>(state);
        event->_serverScore = score;
        event->_serverPassedLevelsString = passedLevels;
        event->_serverStartLevel = startLevel;
        event->_serverMaxLevel = maxLevel;
        // From here to the booster's state the values take effect at once, even if PostSync later
        // keeps the local progress. The underscored fields above wait for it.
        event->League = league;
        event->RankUp = rankUps;
        event->RewardCollected = rewardCollected;
        event->RewardLeaderboardPosition = position;
        event->reJcDoubleBoosterCore.ActivationTime = activationTime;
        event->reJcDoubleBoosterCore.state = static_cast<ReJcDoubleBoosterCore::State>(boosterState);
        event->_serverInfoLoaded = true;
        event->HasReSyncFailed = false;
    };
    auto fail = [self] {
        if (auto event = self.lock()) {
            event->IsReSyncInProgress = false;
            event->HasReSyncFailed = true;
        }
    };
    client->ReSyncState(success, fail);
}

// Unlike the state sync, the answer needs no PostSync: rows and rank bounds are replaced as soon
// as it arrives. A failed request leaves the earlier rows in place.
void KReCore::AsyncReGetLeaderboard() {
    IsReGetLeaderboardInProgress = true;
    std::weak_ptr<KReCore> self = weak_from_this();
    // A journey event's leaderboard is its bots alone.
    KDBWebService* client = ServerId == 0 || IsUserJourney ? nullptr : KDBWebService::Instance();
    if (!client || self.expired()) {
        IsReGetLeaderboardInProgress = false;
        HasReGetLeaderboardFailed = true;
        return;
    }
    auto success = [self](int32_t nextRank, int32_t lowerRank, const std::vector<KReLeaderboardEntry>& rows) {
        if (auto event = self.lock()) {
            event->_serverLeaderboard = rows;
            event->NextRank = nextRank;
            event->LowerRank = lowerRank;
            event->IsReGetLeaderboardInProgress = false;
            event->HasReGetLeaderboardFailed = false;
        }
    };
    auto fail = [self] {
        if (auto event = self.lock()) {
            event->IsReGetLeaderboardInProgress = false;
            event->HasReGetLeaderboardFailed = true;
        }
    };
    client->ReGetLeaderboard(success, fail);
}

void KReCore::AsyncReMarkCollected() {
    // Set before the request and not undone by it: no callbacks are passed, so the event does not
    // learn whether the backend stored the mark.
    RewardCollected = true;
    if (ServerId == 0 || IsUserJourney) return;
    if (KDBWebService* client = KDBWebService::Instance()) client->ReSetCollectedReward(nullptr, nullptr);
}

bool KReCore::PostSync() {
    // An answer for another event stays waiting.
    if (!_serverInfoLoaded || _eventId != ServerId) return false;
    // The answer is used up here whether or not it is taken, so a later call cannot weigh it
    // again.
    _serverInfoLoaded = false;
    const int32_t localLevels = GetLevelCount(PassedLevelsString());
    const int32_t serverLevels = GetLevelCount(_serverPassedLevelsString);
    // The server wins with a newer event, a later state, or more progress in the same state.
    // Passed levels count before score: 6 levels with 100 points beat a local 5 levels with 900,
    // and at 5 levels each the higher score wins. A server state of Unavailable wins even over a
    // later local one.
    const bool take = EventID < _eventId ||
                      (EventID == _eventId && State < _serverState) ||
                      (EventID == _eventId && State == _serverState &&
                       (localLevels < serverLevels || (localLevels == serverLevels && Score < _serverScore))) ||
                      (EventID == _eventId && State > _serverState && _serverState == KReState::Unavailable);
    if (!take) return false;
    // Must come before State is overwritten, as it compares the old state with the new one.
    if (KGameSettings::ReDisablePopupsOnStateChange && State != _serverState) popupsToShow.clear();
    State = _serverState;
    Score = _serverScore;
    StartLevel = _serverStartLevel;
    MaxLevel = _serverMaxLevel;
    SetPassedLevelsString(_serverPassedLevelsString);
    return true;
}
