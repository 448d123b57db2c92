/*
 * Keeps the level's runes in one static list with the main rune at index 0 and the collected minor
 * runes behind it, and sums that list on request. Start must run before the first rune is
 * reported, as it empties the list.
 */
#include "ranking/RuneRaceCollector.h"

#include "gameplay/KMetaData.h"
#include "player/KPlayer.h"
#include "ranking/RuneRace.h"

namespace {

// The main kinds have no case of their own and would fall in with wood.
int32_t Bucket(RuneRaceCrownType type) {
    switch (type) {
        case RuneRaceCrownType::GoldMinor: return 0;
        case RuneRaceCrownType::SilverMinor: return 1;
        case RuneRaceCrownType::BronzeMinor: return 2;
        default: return 3;
    }
}

}  // namespace

RuneRaceCollectableData RuneRaceCollector::MainRune() {
    const KReCore* event = KPlayer::RankingEvent.get();
    const int32_t rank = event ? event->GetCrown(KMetaData::CurrentLevel(), 4) : 4;
    return RuneRace::GetVizuvArOzudozCollectableData(RuneRace::RankToCrown(rank));
}

void RuneRaceCollector::OnEnable() {
    if (subscription_) return;
    subscription_ = RuneRace::OnCollectableDestroyed.AddListener([](const RuneRaceCollectableData& rune) {
        if (rune.collected) collectedInAtmLevel.push_back(rune);
    });
}

void RuneRaceCollector::Start() {
    collectedInAtmLevel.clear();
    collectedInAtmLevel.push_back(MainRune());
    // Raised after the push, so a listener that asks for the tally already finds the main rune.
    OnCollectorInitialized.Invoke(collectedInAtmLevel.front());
}

void RuneRaceCollector::OnDisable() {
    collectedInAtmLevel.clear();
    RuneRace::OnCollectableDestroyed.RemoveListener(subscription_);
    subscription_ = 0;
}

RuneRaceCollectorCollectedScoreData RuneRaceCollector::GetRuneRaceCollectorCollectedData() {
    RuneRaceCollectorCollectedScoreData tally;
    // Starts at 1 to leave out the main rune, which goes to bucket 4 below. With a main rune of
    // 50, a gold minor of 10 and two wood minors of 1, scores are {10, 0, 0, 2, 50}, amounts {1,
    // 0, 0, 2, 1} and the total is 62.
    for (size_t i = 1; i < collectedInAtmLevel.size(); ++i) {
        const auto bucket = static_cast<size_t>(Bucket(collectedInAtmLevel[i].crownType));
        tally.scores[bucket] += collectedInAtmLevel[i].score;
        tally.amounts[bucket] += 1;
    }
    tally.grandRune = collectedInAtmLevel.empty() ? MainRune() : collectedInAtmLevel.front();
    tally.scores[4] = tally.grandRune.score;
    tally.amounts[4] = 1;
    tally.grandRuneNext = RuneRace::GetVizuvArOzudozCollectableData(RuneRace::GetNextLower(tally.grandRune.crownType));
    tally.minorRunesTotalScore = tally.scores[0] + tally.scores[1] + tally.scores[2] + tally.scores[3];
    tally.totalScore = tally.grandRune.score + tally.minorRunesTotalScore;
    return tally;
}
