/*
 * Turns the runes taken on a level into event score, simulates rival scores and tallies power-up
 * use. For a won level, EndLevelCalculateCollectedStuff puts the collector's total in the static
 * currentLevelScore and HandleScore adds that to Score, so the two must run in that order. Bots
 * are created by GetBotScore on first request and may grow on later requests once their wait is
 * over. The two KindMembers methods save and restore the bots, earned points and reward flags,
 * whereas currentLevelScore and activatedPowerUps are static and stay out of the record.
 */
#include "ranking/RuneRace.h"

#include <cmath>

#include "analytics/KAnalyticsController.h"
#include "engine/Log.h"
#include "foundation/KGameSettings.h"
#include "foundation/KLocalization.h"
#include "foundation/TimeProvider.h"
#include "gameplay/KMetaData.h"
#include "gameplay/specials/collectables/InGameCollectableSpawnSystem.h"
#include "player/KPlayer.h"
#include "ranking/KArenaData.h"
#include "ranking/KRePin.h"
#include "ranking/RuneRaceCollector.h"
#include "shell/KDebug.h"

namespace {

// 64-bit on purpose: even 5 minutes make 3,000,000,000 ticks, more than an int32_t holds.
constexpr int64_t kTicksPerMinute = 600'000'000;

// The value table: score and skin image of each kind.
struct RuneValue {
    int32_t score;
    const char* image;
};

// The enum's number is the row index, so the rows must keep the order of RuneRaceCrownType.
// Numbers outside 0 to 7 give null, which callers have to check.
const RuneValue* ValueOf(RuneRace::CrownType type) {
    static const RuneValue values[] = {{10, "Crown1"}, {1, "Crown1Minor"}, {50, "Crown2"}, {2, "Crown2Minor"},
                                       {80, "Crown3"}, {5, "Crown3Minor"}, {100, "Crown4"}, {10, "Crown4Minor"}};
    const auto index = static_cast<int32_t>(type);
    return index >= 0 && index < 8 ? &values[index] : nullptr;
}

}  // namespace

RewardType RuneRace::GetRewardTypeFrom(KDailyPrizeData::DPItemType type) {
    using Dp = KDailyPrizeData::DPItemType;
    switch (type) {
        case Dp::superstorm:
        case Dp::thunderbolt:
        case Dp::shockwave:
        case Dp::potion:
        case Dp::infinity_lives:
            // The number is carried over unchanged, so these five kinds must have equal values in
            // both enums.
            return static_cast<RewardType>(static_cast<int32_t>(type));
        case Dp::gold:
            return RewardType::gold;
        default:
            return RewardType::none;
    }
}

std::string RuneRace::PowerUpActivationName(PowerUpActivation activation) {
    switch (activation) {
        case PowerUpActivation::None:
            return "None";
        case PowerUpActivation::MagnetByNormalBall:
            return "MagnetByNormalBall";
        case PowerUpActivation::MagnetByChakraBall:
            return "MagnetByChakraBall";
        case PowerUpActivation::MagnetByBooster:
            return "MagnetByBooster";
        case PowerUpActivation::DoubleByNormalBall:
            return "DoubleByNormalBall";
        case PowerUpActivation::DoubleByChakraBall:
            return "DoubleByChakraBall";
        case PowerUpActivation::DoubleByBooster:
            return "DoubleByBooster";
        case PowerUpActivation::SpawnByNormalBall:
            return "SpawnByNormalBall";
        case PowerUpActivation::SpawnByChakraBall:
            return "SpawnByChakraBall";
        case PowerUpActivation::SpawnByBooster:
            return "SpawnByBooster";
    }
    // Reached by numbers with no enumerator, for instance one cast from an integer.
    return std::to_string(static_cast<int32_t>(activation));
}

std::vector<std::pair<std::string, int32_t>> RuneRace::GetAmountOfCollectedRunes() const {
    const auto amounts = GetRuneRaceCollectorCollectedData().amounts;
    // The tally runs from gold at 0 down to wood at 3, so the indices are reversed to list the
    // smallest rune first.
    return {{"Rune1", amounts[3]}, {"Rune2", amounts[2]}, {"Rune5", amounts[1]}, {"Rune10", amounts[0]}};
}

RuneRaceCollectableData RuneRace::GetVizuvArOzudozCollectableData(CrownType crownType) {
    const RuneValue* value = ValueOf(crownType);
    // An unknown kind still yields a usable record, worth 0 and without an image. The -1 place is
    // a placeholder that RuneRaceCollectable::Init overwrites.
    if (!value) return RuneRaceCollectableData(false, -1, 0, nullptr, crownType);
    return RuneRaceCollectableData(false, -1, value->score, GetFromSkin(value->image), crownType);
}

engine::SpritePtr RuneRace::GetFromSkin(const std::string& key) {
    auto skin = KPlayer::GetSkin(KSkinEvent::JewelCarnival);
    engine::SpritePtr image = skin ? skin->GetImage(key) : nullptr;
    // Logged both when there is no skin and when the skin lacks the key; the caller gets null
    // either way.
    if (!image) engine::Log::Error("MISSING CURRENCY SKIN COC " + key);
    return image;
}

RuneRace::CrownType RuneRace::RankToCrown(int32_t rank) {
    switch (rank) {
        case 2: return CrownType::Bronze;
        case 3: return CrownType::Silver;
        case 4: return CrownType::Gold;
        // Rank 1 lands here together with any rank outside 2 to 4.
        default: return CrownType::Wood;
    }
}

RuneRace::CrownType RuneRace::GetNextLower(CrownType crownType) {
    switch (crownType) {
        case CrownType::Silver: return CrownType::Bronze;
        case CrownType::Gold: return CrownType::Silver;
        // Wood is the floor: Bronze, Wood and the minor kinds all end here, so repeated steps down
        // settle on Wood.
        default: return CrownType::Wood;
    }
}

std::string RuneRace::GetTryText(CrownType crownType) {
    switch (crownType) {
        case CrownType::Gold: return KLocalization::Get("rune_race_1st_try");
        case CrownType::Silver: return KLocalization::Get("rune_race_2nd_try");
        case CrownType::Bronze: return KLocalization::Get("rune_race_3rd_try");
        default: return KLocalization::Get("rune_race_4+_tries");
    }
}

// These are points for the level's HUD, separate from the event score in the value table: a
// GoldMinor shows 50 here but is worth 10 there. WoodMinor takes the default of 20.
int32_t RuneRace::GetCollectableHUDScore(CrownType crownType) {
    switch (crownType) {
        case CrownType::BronzeMinor: return 30;
        case CrownType::SilverMinor: return 40;
        case CrownType::GoldMinor: return 50;
        default: return 20;
    }
}

RuneRaceCollectorCollectedScoreData RuneRace::GetRuneRaceCollectorCollectedData() {
    return RuneRaceCollector::GetRuneRaceCollectorCollectedData();
}

void RuneRace::EndLevelCalculateCollectedStuff() {
    // Overwrites rather than adds, so HandleScore would pay the previous level's total if this
    // were skipped.
    currentLevelScore = GetRuneRaceCollectorCollectedData().totalScore;
}

void RuneRace::ReportRunesCollected(bool claimed) {
    auto* analytics = KAnalyticsController::Instance();
    const KReCore* event = KPlayer::RankingEvent.get();
    if (!analytics || !event) return;
    const auto tally = GetRuneRaceCollectorCollectedData();
    // Sends a copy of the counters. They are not reset here, so ClearPowerUpActivation has to be
    // called before another level is counted.
    KAnalyticsController::PowerUpActivations activations(activatedPowerUps.begin(), activatedPowerUps.end());
    analytics->RuneRaceRunesCollected(event->IsUserJourney, std::string(RuneRaceCrownTypeName(tally.grandRune.crownType)),
                                      tally.amounts[0], tally.amounts[1], tally.amounts[2], tally.amounts[3], claimed,
                                      KMetaData::CurrentLevel(), activations);
}

// Hands out a reference to one shared function object, so assigning to the result changes every
// later bot draw.
std::function<int32_t(int32_t, int32_t)>& RuneRace::BotDraw() {
    static std::function<int32_t(int32_t, int32_t)> draw = [](int32_t min, int32_t max) {
        return engine::Random::Global().Next(min, max);
    };
    return draw;
}

// The result lies in the future: it is the moment after which GetBotScore may raise the bot again.
// The upper bound of the draw is exclusive, hence at most 59 minutes, or 9 with the debug switch.
int64_t RuneRace::GetBotLastUpdateTime() {
    const int32_t minutes = KDebug::isKumbaDebugActive ? BotDraw()(5, 10) : BotDraw()(5, 60);
    return TimeProvider::Current().Now().Ticks() + minutes * kTicksPerMinute;
}

// The first request for a key stores a copy of `entry` with a drawn score; later requests use the
// stored bot and ignore `entry` and `index`. Draws come in a fixed order, score then wait at
// creation and wait then gain at an update, which matters to a test that scripts BotDraw.
int32_t RuneRace::GetBotScore(const KReLeaderboardEntry& entry, int32_t index, int32_t key) {
    const int32_t minimum = GetMinimumPlayerScore();
    auto stored = bots.find(key);
    if (stored == bots.end()) {
        KReLeaderboardEntry bot = entry;
        // The first five bots start at 80 to 199 whatever the players have. The others start 1 to
        // 200 below the weakest player, but at least at 1: with a minimum of 120, a draw of 150
        // would give -30 and becomes 1.
        bot.Score = index < 5 ? BotDraw()(80, 200) : std::max(1, minimum - BotDraw()(1, 200));
        bot.LastBotUpdate = GetBotLastUpdateTime();
        return bots.emplace(key, std::move(bot)).first->second.Score;
    }
    KReLeaderboardEntry& bot = stored->second;
    // However long the bot was overdue, one call grants at most one gain. The next wait is set
    // before the gain is judged, so a refused gain also costs the bot a full wait. With a score of
    // 100, a gain of 30 and a minimum of 125, 130 is too high and the bot stays at 100 unless
    // IsUserJourney is set.
    if (bot.LastBotUpdate < TimeProvider::Current().Now().Ticks()) {
        bot.LastBotUpdate = GetBotLastUpdateTime();
        const int32_t gain = BotDraw()(10, 150);
        // A configured event's bots never pass its weakest real player.
        if (State == KReState::Rankings && (bot.Score + gain < minimum || IsUserJourney)) bot.Score += gain;
    }
    return bot.Score;
}

void RuneRace::ActivatePowerUp(PowerUp powerUp, engine::Vector3 position, KPlayer::PlayerAction playerAction) {
    // Counted before the listener check, so the analytics tally is right even when nobody listens.
    IncremenPowerUpCounter(powerUp, playerAction);
    if (OnPowerUpUsed.Count() == 0) return;
    OnPowerUpUsed.Invoke(PowerUpData{powerUp, GetPowerupDuration(powerUp), position, playerAction});
}

void RuneRace::IncremenPowerUpCounter(PowerUp powerUp, KPlayer::PlayerAction playerAction) {
    const auto kind = static_cast<int32_t>(powerUp);
    const auto cause = static_cast<int32_t>(playerAction);
    // Keeps the computed key within 1 to 9, the named activations other than None; other causes
    // and kinds go uncounted.
    if (kind < 0 || kind > 2 || cause < 1 || cause > 3) return;
    // Three causes per kind: Double (1) with cause 2 gives 2 + 3 * 1 = 5, DoubleByChakraBall.
    // Renumbering either enum breaks this sum. A key seen for the first time starts from 0.
    ++activatedPowerUps[static_cast<PowerUpActivation>(cause + 3 * kind)];
}

float RuneRace::GetPowerupDuration(PowerUp powerUp) {
    switch (powerUp) {
        case PowerUp::Magnet: return 1;
        case PowerUp::Double: return 10;
        case PowerUp::TimeAndSpawn: return 5;
    }
    return 0;
}

// The wait grows with the number already placed. Up to a total of 10 the loop adds nothing and the
// wait is 7 to 15 seconds; for 20 it adds 20/10 + 20/16 = 3.25, giving 10.25 to 18.25.
float RuneRace::GetPowerUpSpawnTime(PowerUp /*powerUp*/, int32_t total) {
    float sum = 0;
    for (int32_t k = 10; k < total; k += 6) sum += static_cast<float>(total) / static_cast<float>(k);
    return sum + InGameCollectableSpawnSystem::randomGenerator().Range(7.0f, 15.0f);
}

float RuneRace::GetPowerUpBallDuration(PowerUp /*powerUp*/) {
    return InGameCollectableSpawnSystem::randomGenerator().Range(7.0f, 13.0f);
}

std::string RuneRace::GetPowerUpKey(PowerUp powerUp) {
    switch (powerUp) {
        case PowerUp::Magnet: return "power_magnet";
        case PowerUp::Double: return "power_double";
        case PowerUp::TimeAndSpawn: return "power_spawn";
    }
    engine::Log::Error("MISSING SKIN POWERUP SPRITE FOR COC " + std::to_string(static_cast<int32_t>(powerUp)));
    return "";
}

engine::SpritePtr RuneRace::GetPowerUpSprite(PowerUp powerUp) {
    const std::string key = GetPowerUpKey(powerUp);
    // The unknown kind was already logged by GetPowerUpKey, so the skin is not asked for an empty
    // key.
    if (key.empty()) return nullptr;
    auto skin = KPlayer::GetSkin(KSkinEvent::JewelCarnival);
    return skin ? skin->GetImage(key) : nullptr;
}

bool RuneRace::CanScoreOnLevel(int32_t /*level*/) {
    if (KArenaData::arenaPlaying) return false;
    // The cast yields null both for no event and for an event of another kind, so one test covers
    // both.
    const auto* race = dynamic_cast<const RuneRace*>(KPlayer::RankingEvent.get());
    return race && race->State == KReState::Rankings;
}

bool RuneRace::RecordFail(int32_t level) {
    // Level -1 is not counted. The result is false on both paths; the counter is the sole effect.
    if (level == -1) return false;
    ++FailCounter[level];
    return false;
}

// Levels from StartLevel on count up from 0, earlier ones count down from 200. With StartLevel 50,
// level 53 gets slot 3, 49 gets 199 and 47 gets 197. More than 200 levels before the start the
// slot turns negative.
int32_t RuneRace::GetLevelMaskIndex(int32_t level) const {
    const int32_t slot = level - StartLevel;
    return level < StartLevel ? slot + earlierLevelSlotOffset : slot;
}

// The `score` argument is ignored; what is paid is currentLevelScore. The progress list grows to
// fit the slot, with zeros in the gap, before the replay check, so even a replayed level has an
// entry afterwards.
void RuneRace::HandleScore(int32_t levelIndex, int32_t /*score*/, int32_t level, bool wasLevelPassed) {
    if (levelIndex >= 0 && static_cast<int32_t>(CurrentProgress.size()) <= levelIndex)
        CurrentProgress.resize(static_cast<size_t>(levelIndex) + 1, 0);
    // A level pays once.
    if (wasLevelPassed) return;
    if (levelIndex >= 0) CurrentProgress[static_cast<size_t>(levelIndex)] = GetCrown(level, 1);
    // Added even for a negative slot, which merely leaves no crown in CurrentProgress.
    Score += currentLevelScore;
}

// The Beaten look is switched off in both cases, because a beaten pin shows its crown instead. Any
// of the three handles may be empty and is then skipped.
void RuneRace::SetupPin(KRePin& pin, bool beaten, int32_t level) {
    if (auto look = pin.Beaten.get()) look->SetActive(false);
    if (auto normal = pin.Normal.get()) normal->SetActive(!beaten);
    if (auto crowns = pin.Crowns.get()) {
        crowns->gameObject().SetActive(beaten);
        if (beaten) {
            auto skin = KPlayer::GetSkin(KSkinEvent::JewelCarnival);
            // GetCrown's number completes the image key, so 3 asks for "Crown3". Without a skin
            // the pin keeps its present sprite.
            if (skin) crowns->SetSprite(skin->GetImage("Crown" + std::to_string(GetCrown(level, 1))));
        }
    }
}

std::string RuneRace::GetRankingEventCurrencyName() const {
    return KGameSettings::Skin == KSpecialSkinEdition::SkinType::SPRING ? "BlossomRune" : "Rune";
}

// The keys must match those in RuneRaceMembers::JsonFields, or a saved member is not found on
// reading.
void RuneRace::WriteKindMembers(engine::Json& record) const {
    record["bots"] = engine::JsonRecord::ToJson(bots);
    record["earnedPoints"] = earnedPoints;
    record["claimedInitialReward"] = claimedInitialReward;
    record["tutorialPointsReceived"] = tutorialPointsReceived;
}

namespace {

// The members a stored rune race adds to the core's.
struct RuneRaceMembers {
    std::map<int32_t, KReLeaderboardEntry> bots;
    int32_t earnedPoints = 0;
    bool claimedInitialReward = false;
    bool tutorialPointsReceived = false;
    template <class F>
    void JsonFields(F& f) {
        f.field("bots", bots);
        f.field("earnedPoints", earnedPoints);
        f.field("claimedInitialReward", claimedInitialReward);
        f.field("tutorialPointsReceived", tutorialPointsReceived);
    }
};

}  // namespace

engine::Result<void> RuneRace::ReadKindMembers(const engine::Json& record) {
    // Parsed into a temporary first, so a record that fails to read leaves the race's members as
    // they were.
    auto read = engine::JsonRecord::FromJson<RuneRaceMembers>(record);
    if (!read) return engine::Failure{read.error()};
    bots = std::move(read->bots);
    earnedPoints = read->earnedPoints;
    claimedInitialReward = read->claimedInitialReward;
    tutorialPointsReceived = read->tutorialPointsReceived;
    return {};
}
