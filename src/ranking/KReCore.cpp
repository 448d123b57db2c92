/*
 * Holds the ranking event's rules: its states, its score and level bookkeeping, its stored JSON
 * record and its creation from a configuration text. The current event lives in
 * KPlayer::RankingEvent; Load restores it from the prefs, and LoadEvent creates or refreshes it
 * and then calls UpdateState. UpdateState is the centre: it starts the event, records a played
 * level, moves between states and collects popups in popupsToShow. ShowPopups later hands those to
 * the popup controller, so a change of state and its display are two separate calls.
 */
#include "ranking/KReCore.h"

#include <algorithm>
#include <exception>

#include "analytics/EvEventQualified.h"
#include "analytics/KAnalyticsController.h"
#include "analytics/SnowPlowAnalyticsManager.h"
#include "engine/Log.h"
#include "foundation/KGameSettings.h"
#include "foundation/TimeProvider.h"
#include "gameplay/KMetaData.h"
#include "map/hud/KQuestSidebarTimerData.h"
#include "map/quests/RETypeDeterminator.h"
#include "map/scene/KPlayerAvatar.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "player/KSaveLoad.h"
#include "ranking/DummyRankingEvent.h"
#include "ranking/JewelCarnival.h"
#include "ranking/RuneRace.h"
#include "ranking/ScavangerHunt.h"

namespace {

engine::DateTime UtcNow() {
    return TimeProvider::Current().UtcNow();
}

// Both ends are excluded: at exactly DateStart the event is not open yet.
bool InsideWindow(const KReCore& event, engine::DateTime now) {
    return event.DateStart < now && now < event.DateEnd;
}

// The event object of a kind read from a stored record; the loaders make no hunt.
std::shared_ptr<KReCore> MakeStoredEvent(KReType type) {
    switch (type) {
        case KReType::JewelCarnival:
            return std::make_shared<JewelCarnival>();
        case KReType::MedalRace:
            return std::make_shared<RuneRace>();
        case KReType::ScavangerHunt:
            break;
    }
    // A hunt or an unknown number gives null, and Load then keeps its empty event.
    return nullptr;
}

// Compares the plain number, because a stored record can hold one that matches no enumerator. It
// relies on enumerators that start at 0 and have no gaps, with `last` as the highest: for State,
// -1 and anything above RewardReady fail.
template <class E>
bool InRange(E value, E last) {
    const auto raw = static_cast<int32_t>(value);
    return raw >= 0 && raw <= static_cast<int32_t>(last);
}

}  // namespace

// The stored record's members by name, for both directions.
struct KReCoreRecord {
    struct StoredReward {
        int32_t type = 0;
        int32_t amount = 0;
        float time = 0;
        template <class F>
        void JsonFields(F& f) {
            f.field("type", type);
            f.field("amount", amount);
            f.field("time", time);
        }
    };
    struct StoredBooster {
        int64_t ActivationTime = 0;
        ReJcDoubleBoosterCore::State state = ReJcDoubleBoosterCore::State::Disabled;
        engine::TimeSpan RemainingTime;
        template <class F>
        void JsonFields(F& f) {
            f.field("ActivationTime", ActivationTime);
            f.field("state", state);
            f.writeOnly("RemainingTime", RemainingTime);
        }
    };
    // Carries the members whose stored form differs from the event's own. Write fills it before
    // Fields runs, and Read copies it back into the event afterwards.
    struct Extras {
        std::vector<StoredReward> rewards;
        StoredBooster booster;
        std::string passedLevels;
        bool progressRead = false;
    };

    // One list serves both the writer and the reader, so a member added here is saved and restored
    // under the same name. The writeOnly members are computed from others and are not restored.
    // Renaming a field cuts off the value that existing records hold under the old name.
    template <class F>
    static void Fields(KReCore& e, F& f, Extras& x) {
        f.field("EventID", e.EventID);
        f.field("State", e.State);
        f.field("CurrentProgress", e.CurrentProgress);
        f.field("Score", e.Score);
        f.field("StartLevel", e.StartLevel);
        f.field("MaxLevel", e.MaxLevel);
        f.field("League", e.League);
        f.field("RankUp", e.RankUp);
        f.field("RewardCollected", e.RewardCollected);
        f.field("RewardLeaderboardPosition", e.RewardLeaderboardPosition);
        f.field("FailCounter", e.FailCounter);
        f.field("Rewards", x.rewards);
        f.field("LastClaimedRewardId", e.LastClaimedRewardId);
        f.field("IsUserJourney", e.IsUserJourney);
        f.field("reJcDoubleBoosterCore", x.booster);
        f.writeOnly("IsActive", e.IsActive());
        f.writeOnly("IsRewardReady", e.IsRewardReady());
        f.writeOnly("RemainingTime", e.RemainingTime());
        f.field("ServerId", e.ServerId);
        f.field("Type", e.Type);
        f.field("DateStart", e.DateStart);
        f.field("DateEnd", e.DateEnd);
        f.field("QualificationOrnaments", e.QualificationOrnaments);
        f.field("QualificationReward", e.QualificationReward);
        f.field("QualificationRewardCount", e.QualificationRewardCount);
        f.writeOnly("InfoPopup", e.InfoPopup());
        f.writeOnly("LeaderBoardPopup", e.LeaderBoardPopup());
        f.field("LastPlayerPosition", e.LastPlayerPosition);
        f.field("NextRank", e.NextRank);
        f.field("LowerRank", e.LowerRank);
        f.writeOnly("HasLeagues", e.HasLeagues());
        f.field("_serverLeaderboard", e._serverLeaderboard);
        f.field("PassedLevelsString", x.passedLevels);
    }

    static engine::Json Write(const KReCore& event) {
        Extras x;
        for (const auto& item : event.Rewards)
            x.rewards.push_back({static_cast<int32_t>(item.type), item.amount, item.time});
        x.booster = {event.reJcDoubleBoosterCore.ActivationTime, event.reJcDoubleBoosterCore.state,
                     event.reJcDoubleBoosterCore.RemainingTime()};
        x.passedLevels = event.PassedLevelsString();
        engine::Json record = engine::Json::object();
        engine::JsonFieldWriter writer(record);
        // Fields is shared with the reader and so takes an event it may change. The cast fits that
        // signature; writing must leave the event as it was.
        Fields(const_cast<KReCore&>(event), writer, x);
        event.WriteKindMembers(record);
        return record;
    }

    // Fills the event in place and can fail after some members are already set, so an event whose
    // read failed must be dropped. Load therefore reads into a fresh object and publishes it only
    // on success.
    static engine::Result<void> Read(const engine::Json& record, KReCore& event) {
        if (!record.is_object()) return engine::Failure{"the record is not an object"};
        Extras x;
        // Seeded with the event's own values, because the booster is copied back from here after
        // the read.
        x.booster = {event.reJcDoubleBoosterCore.ActivationTime, event.reJcDoubleBoosterCore.state, {}};
        engine::JsonReadContext context;
        engine::JsonFieldReader reader(record, context);
        Fields(event, reader, x);
        if (context.failed()) return engine::Failure{context.error()};
        if (!InRange(event.State, KReCore::KReState::RewardReady))
            return engine::Failure{"State " + std::to_string(static_cast<int32_t>(event.State)) + " is no state"};
        if (!InRange(x.booster.state, ReJcDoubleBoosterCore::State::Ended))
            return engine::Failure{"the double booster's state is out of range"};
        event.Rewards.clear();
        for (const auto& item : x.rewards)
            event.Rewards.push_back({static_cast<KDailyPrizeData::DPItemType>(item.type), item.amount, item.time});
        event.reJcDoubleBoosterCore.ActivationTime = x.booster.ActivationTime;
        event.reJcDoubleBoosterCore.state = x.booster.state;
        // The list is the record; its text form stands in only where the list is missing (a
        // progress value above 9 would not survive the text).
        if (record.find("CurrentProgress") == record.end() && !x.passedLevels.empty())
            event.SetPassedLevelsString(x.passedLevels);
        return event.ReadKindMembers(record);
    }
};

// The values are joined without separators: {3, 0, 2} becomes "302". An empty list becomes "0",
// which reads back as a single entry of 0.
std::string KReCore::PassedLevelsString() const {
    if (CurrentProgress.empty()) return "0";
    std::string text;
    for (int32_t value : CurrentProgress) text += std::to_string(value);
    return text;
}

// Each character fills the slot at its own index. Anything but a digit becomes 0 and is not
// skipped, so later slots keep their place: "3x2" gives {3, 0, 2}.
void KReCore::SetPassedLevelsString(const std::string& text) {
    CurrentProgress.clear();
    for (char c : text) CurrentProgress.push_back(c >= '0' && c <= '9' ? c - '0' : 0);
}

engine::Json KReCore::ToJson() const {
    return KReCoreRecord::Write(*this);
}

void KReCore::Save() const {
    KPlayerPrefs::SetString(KPlayerPrefs::RANKINGEVENT, engine::JsonRecord::Dump(ToJson()));
}

void KReCore::Load() {
    // Stays in place unless the whole record reads, so KPlayer::RankingEvent is never null after
    // Load. The kind is read first, because it decides which class the record is read into. An
    // empty pref or a kind that is not built from storage ends here without a warning.
    std::shared_ptr<KReCore> event = std::make_shared<DummyRankingEvent>();
    const std::string text = KPlayerPrefs::GetString(KPlayerPrefs::RANKINGEVENT);
    if (!text.empty()) {
        auto parsed = engine::JsonRecord::ParseText(text);
        if (!parsed) {
            engine::Log::Warning("The stored ranking event does not read, the empty event stands in: " +
                                 parsed.error());
        } else if (auto kind = engine::JsonRecord::FromJson<RETypeDeterminator>(*parsed); !kind) {
            engine::Log::Warning("The stored ranking event's kind does not read, the empty event stands in: " +
                                 kind.error());
        } else if (std::shared_ptr<KReCore> stored = MakeStoredEvent(kind->Type)) {
            if (auto read = KReCoreRecord::Read(*parsed, *stored); read)
                event = stored;
            else
                engine::Log::Warning("The stored ranking event does not read, the empty event stands in: " +
                                     read.error());
        }
    }
    KPlayer::RankingEvent = event;
}

// EventID, ServerId and the dates are left alone, so UpdateState can still tell after a reset that
// a new event is waiting and start it.
void KReCore::ResetProgress() {
    State = KReState::Unavailable;
    CurrentProgress.clear();
    MaxLevel = 0;
    Score = 0;
    StartLevel = 1;
    Rewards.clear();
}

// The event's own record is written first, so the sync begins only once the local state is stored.
void KReCore::SaveAndSync() {
    Save();
    KSaveLoad::SaveData("ReUpdateState", std::nullopt);
    AsyncReSyncState();
}

// A progress of -1 means that no level was played; otherwise it is the level's number, and a score
// of -1 marks it as failed. The level is recorded before the switch, so a score that reaches the
// threshold qualifies in the same call. The switch itself makes at most one change of state, so an
// event that has just started waits for the next call to qualify, even with a threshold of 0.
void KReCore::UpdateState(bool somethineChanged, int32_t progress, int32_t score) {
    bool changed = somethineChanged;
    // With the feature off the event is emptied in memory, and both dates at MinValue keep it
    // outside any window. This path returns without saving.
    if (KGameSettings::ReDisabled) {
        ResetProgress();
        DateStart = engine::DateTime::MinValue;
        DateEnd = engine::DateTime::MinValue;
        return;
    }
    const engine::DateTime now = UtcNow();
    if (State == KReState::Unavailable && !InsideWindow(*this, now)) return;
    // EventID names the event the progress belongs to, ServerId the configured one. With 4 and 5
    // the progress is from an earlier event and is dropped; the state falls to Unavailable, from
    // which the switch below can start event 5.
    if (EventID < ServerId) {
        ResetProgress();
        changed = true;
    }
    if (progress != -1) {
        const bool isRuneRace = dynamic_cast<RuneRace*>(this) != nullptr;
        if (!isRuneRace || RuneRace::CanScoreOnLevel(progress)) {
            const bool recorded = score == -1 ? RecordFail(progress) : RecordProgress(progress, score);
            changed = changed || recorded;
        }
        // A rune race saves after every level it was given.
        if (isRuneRace) changed = true;
        canShowLeaderboard(true);
    }
    // PostSync stands on the left so that it runs even when something has already changed. With
    // the operands swapped, the short circuit would skip it.
    changed = PostSync() || changed;

    bool save = changed;
    switch (State) {
        case KReState::Unavailable:
            // StartEvent makes the two ids equal, so an ordinary event starts once per id. Journey
            // events are exempt, since the journey template below carries the fixed id 0.
            if (InsideWindow(*this, now) && (EventID < ServerId || IsUserJourney)) {
                StartEvent();
                reJcDoubleBoosterCore.Init();
                save = true;
            }
            break;
        case KReState::Qualification:
            if (now > DateEnd) {
                if (HasLeagues()) popupsToShow = {{PopupType::PopupReDone, {}}};
                save = true;
            } else if (Score >= QualificationOrnaments) {
                // The list is in the order in which the popups are queued: the qualification
                // reward first, then the leaderboard. A MedalRace has a single popup of its own.
                if (Type == KReType::MedalRace)
                    popupsToShow = {{PopupType::PopupRuneRaceInitial, {}}};
                else
                    popupsToShow = {{PopupType::PopupReQualify, {}}, {PopupType::PopupReLeaderboardLoading, {}}};
                // A threshold of 0, which the templates below give a MedalRace, is met by any
                // score from 0 up, so such an event arrives here without a level being won.
                State = KReState::Rankings;
                ShowLeaguesPopupLater = HasLeagues();
                if (auto* analytics = KAnalyticsController::Instance()) analytics->EvJewelCarnivalQualified();
                if (auto* pipeline = FHAnalytics::SnowPlowAnalyticsManager::Instance())
                    pipeline->LogEvent(EvEventQualified("MapNormal", std::string(KReTypeName(Type)),
                                                        pipeline->GetGroupId("", -1)));
                reJcDoubleBoosterCore.SetActivationTime();
                save = true;
            }
            break;
        case KReState::Rankings:
            if (now > DateEnd) {
                State = KReState::CalculatingRankings;
                popupsToShow = {{PopupType::PopupReNotice, {}}};
                reJcDoubleBoosterCore.EndCuzJcExitedRanking();
                save = true;
            } else if (canShowLeaderboard()) {
                const std::vector<KReLeaderboardEntry> board = GetLeaderboard();
                auto me = std::find_if(board.begin(), board.end(), [](const auto& row) { return row.IsMe; });
                // Compares the player's present index with the last recorded position, so the
                // board comes up only after a move; a hunt shows it regardless. A player without a
                // row never triggers it.
                const bool moved = me != board.end() &&
                                   (static_cast<int32_t>(me - board.begin()) != LastPlayerPosition ||
                                    Type == KReType::ScavangerHunt);
                // Only an empty list is filled, so popups already waiting are not replaced by the
                // leaderboard.
                if (moved && popupsToShow.empty()) popupsToShow = {{LeaderBoardPopup(), {}}};
            }
            break;
        case KReState::CalculatingRankings:
            break;
        case KReState::RewardReady:
            // More than three days after DateEnd the reward lapses and the event is over.
            if (now.AddDays(-3) > DateEnd) {
                State = KReState::Unavailable;
                Rewards.clear();
                save = true;
            } else if (!RewardCollected && (LastClaimedRewardId < ServerId || IsUserJourney)) {
                // Reached only while the reward is uncollected and the last claimed id is behind
                // ServerId, which keeps one id from paying out twice. Journey events skip the id
                // comparison for the same reason as at the start.
                LoadReward(false);
                popupsToShow = {{PopupType::PopupReLeaderboardLoading, {}}};
                save = true;
            }
            break;
    }
    if (save) SaveAndSync();
}

void KReCore::StartEvent() {
    State = KReState::Qualification;
    popupsToShow = {{PopupType::PopupReStart, {}}};
    CurrentProgress.clear();
    Score = 0;
    // The event begins at the level after those that already have scores: 12 scores give level 13,
    // none give level 1.
    StartLevel = std::max(1, KPlayer::GetLevelScoresCount() + 1);
    // MaxLevel is an exclusive bound in the loops below. With 200 levels it becomes 201, so level
    // 200 still counts.
    MaxLevel = KMetaData::GetNumberOfAllLevels() + 1;
    Rewards.clear();
    // From here the progress belongs to this ServerId, which stops UpdateState from resetting it
    // again.
    EventID = ServerId;
    if (auto* analytics = KAnalyticsController::Instance()) analytics->EvJewelCarnivalStarted();
}

bool KReCore::IsLevelCompleted(int32_t level) const {
    // CurrentProgress starts empty, so a slot beyond its end is normal and means the level has not
    // been completed yet.
    const int32_t slot = GetLevelMaskIndex(level);
    if (slot < 0 || slot >= static_cast<int32_t>(CurrentProgress.size())) return false;
    return CurrentProgress[static_cast<size_t>(slot)] > 0;
}

// Looks from StartLevel upwards first and only then at the earlier levels from 1. With StartLevel
// 13, MaxLevel 16 and level 13 done it returns 14; once 13 to 15 are done it returns the first
// open level from 1 to 12, and -1 when there is none.
int32_t KReCore::GetNextPlayablelevel() const {
    if (State != KReState::Qualification && State != KReState::Rankings) return -1;
    for (int32_t level = StartLevel; level < MaxLevel; ++level)
        if (!IsLevelCompleted(level)) return level;
    for (int32_t level = 1; level < StartLevel; ++level)
        if (!IsLevelCompleted(level)) return level;
    return -1;
}

bool KReCore::RecordProgress(int32_t level, int32_t score) {
    if (level == -1) return false;
    const int32_t slot = GetLevelMaskIndex(level);
    if (slot == -1) return false;
    // Read before HandleScore, which is given the slot and may change the answer.
    const bool wasLevelPassed = IsLevelCompleted(level);
    HandleScore(slot, score, level, wasLevelPassed);
    // A journey ends with its last level: moving DateEnd to now lets the next UpdateState see the
    // window as over.
    if (IsUserJourney && IsLevelTheLastOne(level)) DateEnd = UtcNow();
    // Checked only on a level's first completion, and only while the range holds fewer than
    // nonUserJourneyLevelAmount levels. Once all from StartLevel to MaxLevel - 1 are done, the
    // popup replaces whatever was waiting.
    if (!wasLevelPassed && level < MaxLevel && level > StartLevel &&
        MaxLevel - StartLevel <= nonUserJourneyLevelAmount - 1) {
        bool all = true;
        for (int32_t l = StartLevel; l < MaxLevel && all; ++l) all = IsLevelCompleted(l);
        if (all) popupsToShow = {{PopupType::PopupReMoreLevels, {}}};
    }
    return true;
}

// Starts at 4 and loses one per recorded fail, but never drops below 1: no fails give 4, two give
// 2, five give 1. A level without a slot gets the caller's default.
int32_t KReCore::GetCrown(int32_t level, int32_t defaultValue) const {
    if (level == -1 || GetLevelMaskIndex(level) == -1) return defaultValue;
    auto it = FailCounter.find(level);
    const int32_t fails = it == FailCounter.end() ? 0 : it->second;
    return std::max(1, 4 - fails);
}

bool KReCore::AreOrnementsActiveForLevel(int32_t level) const {
    return (State == KReState::Qualification || State == KReState::Rankings) && !IsLevelCompleted(level);
}

bool KReCore::ShowPopups() {
    if (popupsToShow.empty()) return false;
    KPlayerAvatar::skipOpenPopup = true;
    // The list is taken out and emptied before the popups are handed over, so popups added
    // meanwhile are kept for the next call. The clear is needed because a container that was moved
    // from is not guaranteed to be empty.
    PendingPopups pending = std::move(popupsToShow);
    popupsToShow.clear();
    if (auto* popups = KSingletonePopupController::Instance())
        for (auto& [type, parameters] : pending) popups->ShowPopupLater(type, std::move(parameters));
    return true;
}

// Leads straight towards play, while IconClicked opens the event's own popups and leaves the
// current level alone. In both playing states the next open level becomes the current one; a rune
// race then goes through the leaderboard with that level as parameter. Without an open level the
// press does nothing.
void KReCore::SideBarClicked() {
    auto* popups = KSingletonePopupController::Instance();
    if (!popups) return;
    switch (State) {
        case KReState::CalculatingRankings:
            popups->ShowPopupLater(PopupType::PopupReNotice);
            return;
        case KReState::RewardReady:
            popups->ShowPopupLater(PopupType::PopupReLeaderboardLoading);
            return;
        case KReState::Qualification:
        case KReState::Rankings: {
            const int32_t level = GetNextPlayablelevel();
            if (level == -1) return;
            KMetaData::CurrentLevel(level);
            const bool runeRace = dynamic_cast<RuneRace*>(this) != nullptr;
            popups->ShowPopupNow(runeRace ? PopupType::PopupReLeaderboardLoading : PopupType::PopupLevelPlay,
                                 {std::any(level)});
            return;
        }
        case KReState::Unavailable:
            return;
    }
}

void KReCore::IconClicked() {
    auto* popups = KSingletonePopupController::Instance();
    if (!popups) return;
    switch (State) {
        case KReState::Qualification:
            popups->ShowPopupNow(PopupType::PopupReStart);
            return;
        case KReState::Rankings:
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

std::string KReCore::GetRankingEventCurrencyName() const {
    using Skin = KSpecialSkinEdition::SkinType;
    switch (KGameSettings::Skin) {
        case Skin::SUMMER: return "Shell";
        case Skin::WINTER: return "Mistletoe";
        case Skin::VALENTINES: return "Heart";
        case Skin::EASTER: return "Jewel";
        default: return "JewelCarnivalDefaultCurrency";
    }
}

// Counts to DateEnd while playing and to one hour past it while the rankings are calculated: 20
// minutes after DateEnd, 40 minutes remain. The value turns negative once the limit has passed,
// and KReButton relies on that sign. The other states return exactly zero, which does not read as
// expired.
engine::TimeSpan KReCore::RemainingTime() const {
    const engine::DateTime now = UtcNow();
    switch (State) {
        case KReState::Qualification:
        case KReState::Rankings:
            return DateEnd - now;
        case KReState::CalculatingRankings:
            return DateEnd + engine::TimeSpan::FromHours(1) - now;
        default:
            return engine::TimeSpan::Zero;
    }
}

void KReCore::SaveJCstate(ReJcDoubleBoosterCore::State state, bool save) {
    using State = ReJcDoubleBoosterCore::State;
    // The analytics depend on the change and not on the new state alone. Setting Activated twice
    // reports one start, and going from Disabled to Ended reports no end.
    const State before = reJcDoubleBoosterCore.state;
    reJcDoubleBoosterCore.state = state;
    if (save) {
        Save();
        AsyncReSyncState();
    }
    auto* analytics = KAnalyticsController::Instance();
    if (!analytics) return;
    if (state == State::Activated && before != State::Activated) analytics->JewelCarnivalDoubleBoosterStarted();
    if (before == State::Activated && state == State::Ended) analytics->JewelCarnivalDoubleBoosterEnded();
}

// An event in any state but Unavailable needs the sync. An Unavailable one needs it until seven
// days after DateEnd and, if checkStart is set, only once DateStart has passed.
bool KReCore::NeedsReSyncAtStart(engine::DateTime utcNow, bool checkStart) const {
    if (State != KReState::Unavailable) return true;
    const bool started = !checkStart || utcNow > DateStart;
    return started && utcNow.AddDays(-7) < DateEnd;
}

int32_t KReCore::GetMinLevel() const {
    return IsUserJourney ? KGameSettings::ReStartLevelUserJourney : KGameSettings::ReStartLevel;
}

void KReCore::TestScore() {
    Score += 100;
}

// All values are read before the current event is touched, so malformed text, a missing required
// key or a wrong type throws and leaves KPlayer::RankingEvent as it was. HasLeagues and
// IsUserJourney may be absent.
void KReCore::LoadEvent(const std::string& json) {
    try {
        const nlohmann::json config = nlohmann::json::parse(json);
        const int32_t type = config.at("Type").get<int32_t>();
        const int32_t id = config.at("Id").get<int32_t>();
        const int64_t ticksStart = config.at("TicksStart").get<int64_t>();
        const int64_t ticksEnd = config.at("TicksEnd").get<int64_t>();
        const int32_t ornaments = config.at("QualificationOrnaments").get<int32_t>();
        const int32_t reward = config.at("QualificationReward").get<int32_t>();
        const int32_t rewardCount = config.at("QualificationRewardCount").get<int32_t>();
        // The value is not kept, but one that is not a boolean still fails the load. On a const
        // object operator[] must not be given a missing key, so contains is asked first.
        if (config.contains("HasLeagues")) (void)config["HasLeagues"].get<bool>();
        const bool userJourney = config.contains("IsUserJourney") && config["IsUserJourney"].get<bool>();
        const int32_t finished = KPlayer::GetLevelScoresCount();

        std::shared_ptr<KReCore> current = KPlayer::RankingEvent;
        // A running journey event is never replaced by a configured one.
        if (current && current->IsUserJourney && current->State != KReState::Unavailable && !userJourney) return;
        // The same id and kind keep the object and its progress, and only the settings below are
        // refreshed. Otherwise a new object is needed, because the kind decides its class. A kind
        // that is neither of the two leaves the current event in place.
        if (!current || id != current->ServerId || type != static_cast<int32_t>(current->Type)) {
            if (type == static_cast<int32_t>(KReType::MedalRace))
                current = std::make_shared<RuneRace>();
            else if (type == static_cast<int32_t>(KReType::JewelCarnival))
                current = std::make_shared<JewelCarnival>();
            else
                return;
            current->ResetProgress();
            // Both bounds are provisional; StartEvent sets them again when the event begins.
            current->StartLevel = std::max(1, finished + 1);
            current->MaxLevel = KMetaData::GetNumberOfAllLevels();
            current->popupsToShow.clear();
            KPlayer::RankingEvent = current;
        }
        // Set before the check below, because GetMinLevel picks its limit by this flag.
        current->IsUserJourney = userJourney;
        // With too few finished levels the id and the window are not taken over and the event does
        // not start.
        if (finished < current->GetMinLevel()) return;
        current->ServerId = id;
        current->Type = static_cast<KReType>(type);
        current->DateStart = engine::DateTime(ticksStart, engine::DateTimeKind::Utc);
        current->DateEnd = engine::DateTime(ticksEnd, engine::DateTimeKind::Utc);
        current->QualificationOrnaments = ornaments;
        current->QualificationReward = reward;
        current->QualificationRewardCount = rewardCount;
        // The skin is chosen by the event's kind, which may have changed.
        KPlayer::ClearCachedSkin(KSkinEvent::JewelCarnival);
        KQuestSidebarTimerData::SetJewelCarnivalData(current->DateStart);
        // Comes last because it compares the ids and the window set above. It can start the event
        // in this same call.
        current->UpdateState(false, -1, -1);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Load event failed ") + e.what());
    }
}

namespace {

// The journey templates' placeholders: "{N}" is argument N, "{{" and "}}" are braces.
std::string FormatTemplate(std::string_view pattern, const std::vector<std::string>& args) {
    // With the argument 1, the pattern "{{"Type": {0}}}" becomes {"Type": 1}: the doubled brace
    // gives one, {0} gives the argument, and the closing pair gives one again.
    std::string out;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // Tested before the placeholder, so the first brace of a pair is never taken for the start
        // of "{N}".
        if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
            out += c;
            ++i;
        } else if (c == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' && pattern[i + 1] >= '0' &&
                   pattern[i + 1] <= '9' && static_cast<size_t>(pattern[i + 1] - '0') < args.size()) {
            out += args[static_cast<size_t>(pattern[i + 1] - '0')];
            i += 2;
        } else {
            // Everything else is copied as it stands, including a placeholder without an argument,
            // such as {7} when four are given.
            out += c;
        }
    }
    return out;
}

// Both templates take the kind, the window's ticks (now for two days) and the threshold.
void LoadTemplate(std::string_view pattern, KReType type, int32_t threshold) {
    // Read once, so that the start and the end lie exactly two days apart.
    const engine::DateTime now = UtcNow();
    KReCore::LoadEvent(FormatTemplate(pattern, {std::to_string(static_cast<int32_t>(type)), std::to_string(now.Ticks()),
                                                std::to_string(now.AddDays(2).Ticks()), std::to_string(threshold)}));
}

}  // namespace

void KReCore::SetRankingUserJourney(KReType type) {
    const auto& current = KPlayer::RankingEvent;
    // A running hunt is not replaced by a journey. The cast of a null pointer gives null, so
    // having no event passes this test.
    if (dynamic_cast<ScavangerHunt*>(current.get()) && current->State != KReState::Unavailable) return;
    const int32_t threshold = type == KReType::JewelCarnival ? 10 : type == KReType::MedalRace ? 0 : 1;
    LoadTemplate(
        "{{\"Id\": 0, \"HasLeagues\": true,\"Type\": {0},\"TicksStart\": {1},\"TicksEnd\": {2},"
        "\"QualificationOrnaments\": {3} ,\"QualificationReward\": 32,\"QualificationRewardCount\": 60,"
        "\"IsUserJourney\":true}}",
        type, threshold);
    // Done here as well, because LoadEvent can return before it reaches its own clearing.
    KPlayer::ClearCachedSkin(KSkinEvent::JewelCarnival);
}

// Goes the same way as the journey but without the check for a running hunt, and under Id 90. As
// it is marked as a journey too, LoadEvent lets it replace a running journey event.
void KReCore::SetTestEvent(KReType type) {
    LoadTemplate(
        "{{\"Id\": 90, \"HasLeagues\": true,\"Type\": {0},\"TicksStart\": {1},\"TicksEnd\": {2},"
        "\"QualificationOrnaments\": {3},\"QualificationReward\": 32,\"QualificationRewardCount\": 60,"
        "\"IsUserJourney\":true}}",
        type, type == KReType::JewelCarnival ? 10 : 0);
}
