#include "ranking/RuneRace.h"

#include "foundation/KGameSettings.h"
#include "player/KPlayer.h"
#include "ranking/KArenaData.h"
#include "ranking/KRePin.h"

RewardType RuneRace::GetRewardTypeFrom(KDailyPrizeData::DPItemType type) {
    using Dp = KDailyPrizeData::DPItemType;
    switch (type) {
        case Dp::superstorm:
        case Dp::thunderbolt:
        case Dp::shockwave:
        case Dp::potion:
        case Dp::infinity_lives:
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
    return std::to_string(static_cast<int32_t>(activation));
}

std::vector<std::pair<std::string, int32_t>> RuneRace::GetAmountOfCollectedRunes() const {
    const bool full = amounts.size() >= 4;
    auto at = [&](size_t index) { return full ? amounts[index] : 0; };
    return {{"Rune1", at(3)}, {"Rune2", at(2)}, {"Rune5", at(1)}, {"Rune10", at(0)}};
}

bool RuneRace::CanScoreOnLevel(int32_t /*level*/) {
    if (KArenaData::arenaPlaying) return false;
    const auto* race = dynamic_cast<const RuneRace*>(KPlayer::RankingEvent.get());
    return race && race->State == KReState::Rankings;
}

bool RuneRace::RecordFail(int32_t level) {
    if (level == -1) return false;
    ++FailCounter[level];
    return false;
}

int32_t RuneRace::GetLevelMaskIndex(int32_t level) const {
    const int32_t slot = level - StartLevel;
    return level < StartLevel ? slot + earlierLevelSlotOffset : slot;
}

void RuneRace::HandleScore(int32_t levelIndex, int32_t /*score*/, int32_t level, bool wasLevelPassed) {
    if (levelIndex >= 0 && static_cast<int32_t>(CurrentProgress.size()) <= levelIndex)
        CurrentProgress.resize(static_cast<size_t>(levelIndex) + 1, 0);
    // A level pays once.
    if (wasLevelPassed) return;
    if (levelIndex >= 0) CurrentProgress[static_cast<size_t>(levelIndex)] = GetCrown(level, 1);
    Score += currentLevelScore;
}

void RuneRace::SetupPin(KRePin& pin, bool beaten, int32_t level) {
    if (auto look = pin.Beaten.get()) look->SetActive(false);
    if (auto normal = pin.Normal.get()) normal->SetActive(!beaten);
    if (auto crowns = pin.Crowns.get()) {
        crowns->gameObject().SetActive(beaten);
        if (beaten) {
            auto skin = KPlayer::GetSkin(KSkinEvent::JewelCarnival);
            if (skin) crowns->SetSprite(skin->GetImage("Crown" + std::to_string(GetCrown(level, 1))));
        }
    }
}

std::string RuneRace::GetRankingEventCurrencyName() const {
    return KGameSettings::Skin == KSpecialSkinEdition::SkinType::SPRING ? "BlossomRune" : "Rune";
}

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
    auto read = engine::JsonRecord::FromJson<RuneRaceMembers>(record);
    if (!read) return engine::Failure{read.error()};
    bots = std::move(read->bots);
    earnedPoints = read->earnedPoints;
    claimedInitialReward = read->claimedInitialReward;
    tutorialPointsReceived = read->tutorialPointsReceived;
    return {};
}
