/*
 * Scores a ranking event by the ornaments its levels carry. A level is first mapped to a slot
 * relative to StartLevel; that slot picks the tier for the ornament count and is also the place in
 * CurrentProgress where a pass is marked. RecordProgress ties these together after a level and can
 * end a user-journey event early.
 */
#include "ranking/JewelCarnival.h"

#include "analytics/EvEventStarted.h"
#include "analytics/SnowPlowAnalyticsManager.h"
#include "engine/Random.h"
#include "foundation/KGameSettings.h"
#include "foundation/TimeProvider.h"
#include "gameplay/KMetaData.h"
#include "ranking/KReLeague.h"
#include "ranking/KRePin.h"

std::function<int32_t()>& JewelCarnival::OrnamentDraw() {
    static std::function<int32_t()> draw = [] { return engine::Random::Global().Next(0, 10); };
    return draw;
}

// Every call draws again, so two calls for one level can differ. With StartLevel 50, level 52 has
// slot 2; in tiers "ABC" that is 'C', and a draw of 4 gives 34.
int32_t JewelCarnival::GetOrnamentCountForLevel(int32_t level) {
    const std::string& tiers = KGameSettings::ReLevels();
    if (!IsActive() || !AreOrnementsActiveForLevel(level) || tiers.empty()) return 0;
    int32_t position = GetLevelMaskIndex(level) % static_cast<int32_t>(tiers.size());
    // The remainder of a negative slot is zero or negative, which could not index the string.
    if (position < 0) position = 0;
    const int32_t r = OrnamentDraw()();
    switch (tiers[static_cast<size_t>(position)]) {
        case 'A': return 10 + r;
        case 'B': return 20 + r;
        case 'C': return 30 + r;
        default: return 0;
    }
}

void JewelCarnival::StartEvent() {
    KReCore::StartEvent();
    if (auto* pipeline = FHAnalytics::SnowPlowAnalyticsManager::Instance())
        pipeline->LogEvent(FHAnalytics::EvEventStarted("Ranking", "JewelCarnival", EventID, 0, IsUserJourney,
                                                       KReLeagueName(League), pipeline->GetGroupId("", -1)));
}

void JewelCarnival::SetupPin(KRePin& pin, bool beaten, int32_t /*level*/) {
    if (auto normal = pin.Normal.get()) normal->SetActive(!beaten);
    if (auto look = pin.Beaten.get()) look->SetActive(beaten);
    if (auto crowns = pin.Crowns.get()) crowns->gameObject().SetActive(false);
}

// With StartLevel 50, level 53 gets slot 3 and a replay of level 45 gets -5 + 120 = 115.
int32_t JewelCarnival::GetLevelMaskIndex(int32_t level) const {
    const int32_t slot = level - StartLevel;
    return level < StartLevel ? slot + replaySlotOffset : slot;
}

void JewelCarnival::HandleScore(int32_t levelIndex, int32_t score, int32_t /*level*/, bool /*wasLevelPassed*/) {
    // A master level counts its ornaments but never passes a slot.
    if (!KMetaData::IsMasterLevel && levelIndex >= 0) {
        // Slots can arrive out of order, so the gap is filled with zeros, meaning not passed.
        if (static_cast<int32_t>(CurrentProgress.size()) <= levelIndex)
            CurrentProgress.resize(static_cast<size_t>(levelIndex) + 1, 0);
        CurrentProgress[static_cast<size_t>(levelIndex)] = 1;
    }
    Score += score;
}

bool JewelCarnival::RecordProgress(int32_t level, int32_t score) {
    if (level == -1) return false;
    const int32_t slot = GetLevelMaskIndex(level);
    if (slot == -1) return false;
    // Read before HandleScore, which may mark this slot as passed.
    const bool wasLevelPassed = IsLevelCompleted(level);
    HandleScore(slot, score, level, wasLevelPassed);
    if (IsUserJourney && IsLevelTheLastOne(level)) DateEnd = TimeProvider::Current().UtcNow();
    return true;
}
