/*
 * Loads level records and adapts them for play. LoadLevel tries the cached JSON text, then the
 * downloaded records, then the shipped file, and hands out a separate record on each call.
 * FixSpeedUpParams and AddPreLevelBoosters then change that record in place, and because the cache
 * holds text, their changes do not reach later loads. AddPreLevelBoosters also sets flags on
 * KMain, charges the player and rewrites the stored list of activated boosters.
 */
#include "gameplay/KLevel.h"

#include <algorithm>
#include <array>
#include <optional>

#include "backend/levels/LevelDownloader.h"
#include "engine/JsonRecord.h"
#include "engine/Resources.h"
#include "foundation/ABTestingController.h"
#include "foundation/KGameSettings.h"
#include "foundation/Notifier.h"
#include "foundation/TimeProvider.h"
#include "foundation/messages/ChakraChargeActivatedMessage.h"
#include "foundation/messages/MineFieldActivatedMessage.h"
#include "foundation/messages/RainbowRushActivatedMessage.h"
#include "gameplay/KHUD.h"
#include "gameplay/KMain.h"
#include "gameplay/LevelFiles.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "ranking/KArenaData.h"
#include "shell/KDebug.h"
#include "shell/popups/KSingletonePopupController.h"

std::map<int32_t, std::string> KLevel::cachedLevels;

namespace {

// Levels with their own file under the UxUiAll variant.
constexpr std::array<int32_t, 5> kVariantLevels{1, 2, 3, 5, 7};
constexpr const char* kVariantSuffix = "_ux1";
constexpr float kDefaultSpeedUpPercentage = 15.f;
// The rainbow rush shows the pre-level booster's button this much larger.
constexpr float kRainbowRushIndicatorScale = 1.8f;

std::string LevelResource(int32_t levelIndex) {
    return "Game/LevelsJSON/level" + std::to_string(levelIndex);
}

bool UsesVariant(int32_t levelIndex) {
    // The level number is tested first, so the A/B value is not asked for above level 10.
    return levelIndex <= 10 && ABTestingController::GetBoolValue(ABTestingVariable::UxUiAll) &&
           std::find(kVariantLevels.begin(), kVariantLevels.end(), levelIndex) != kVariantLevels.end();
}

// Spends one pre-level booster unless its unlimited period is running.
void PayPreLevelBooster(const PreLevelBoosterActiveData& entry, int32_t levelIndex) {
    // The cast comes before the subtraction, so a type of 0 wraps to the largest size_t and fails
    // the range check below.
    const auto slot = static_cast<size_t>(entry.Type) - 1;
    if (slot >= KPlayer::unlimitedPreLevelBoostersEndTimes.size()) return;
    // An end time equal to or later than now means the unlimited period still covers this use, and
    // nothing is deducted.
    if (KPlayer::unlimitedPreLevelBoostersEndTimes[slot] < TimeProvider::Current().Now())
        KPlayer::UpdatePlayerBoosters(entry.Type, -1, levelIndex, "level", entry.IsBoosterFromAd);
}

}  // namespace

engine::Result<KLevel> KLevel::LoadLevel(int32_t levelIndex) {
    if (auto cached = cachedLevels.find(levelIndex); cached != cachedLevels.end()) {
        auto record = engine::JsonRecord::Parse<KLevel>(cached->second);
        if (record) return record;
        cachedLevels.erase(cached);  // only good texts are cached; read the file again
    }
    const bool variant = UsesVariant(levelIndex);
    // Downloaded records are not added to the text cache, but a level already cached is answered
    // above without looking here.
    if (LevelDownloader* downloader = LevelDownloader::Instance()) {
        auto downloaded = downloader->modifiedLevelsMap.find(levelIndex);
        // A copy: callers ease and adjust the record they get.
        if (downloaded != downloader->modifiedLevelsMap.end()) return KLevel(downloaded->second);
    }
    std::string name = LevelResource(levelIndex);
    // The suffix is added only if that file exists, so level 3 reads level3_ux1 when it is there
    // and level3 otherwise.
    if (variant && engine::Resources::Exists(name + kVariantSuffix)) name += kVariantSuffix;
    std::string text;
    auto record = LevelFiles::Read<KLevel>("Level file", name, &text);
    if (!record) return record;
    // Stored only after a successful read, and under the plain level number, so the variant chosen
    // now stays in use until the entry is removed.
    cachedLevels[levelIndex] = std::move(text);
    return record;
}

// After this the next LoadLevel looks at the downloaded records and the files again.
void KLevel::RemoveFromCache(int32_t levelIndex) {
    cachedLevels.erase(levelIndex);
}

// A key missing from the JSON also reads as 0, so a level cannot ask for a real 0 here. The two
// values are checked separately.
void KLevel::FixSpeedUpParams(KLevel& level) {
    if (level.percentageForStartingSpeedUp == 0)
        level.percentageForStartingSpeedUp = kDefaultSpeedUpPercentage;
    if (level.percentageForEndingSpeedUp == 0) level.percentageForEndingSpeedUp = kDefaultSpeedUpPercentage;
}

std::vector<int32_t> KLevel::GeneratePreDefinedmines(engine::Random& random) {
    // Both ranges include their ends; Random's integer ranges exclude the top.
    auto inclusive = [&](int32_t min, int32_t max) { return min >= max ? min : random.Range(min, max + 1); };
    const int32_t count = inclusive(KGameSettings::MinesStartCountMin(), KGameSettings::MinesStartCountMax());
    std::vector<int32_t> mines;
    int32_t at = 0;
    for (int32_t i = 0; i < count; ++i) {
        // Each draw is a gap from the previous mine, not a position: gaps of 5, 7 and 4 give mines
        // at 5, 12 and 16.
        at += inclusive(KGameSettings::MinesStartSpaceMin(), KGameSettings::MinesStartSpaceMax());
        mines.push_back(at);
    }
    return mines;
}

void KLevel::AddPreLevelBoosters(KLevel& level) {
    std::vector<PreLevelBoosterActiveData> stored = KPlayerPrefs::GetPreLevelBoostersActivated();
    const bool arena = KArenaData::arenaPlaying;
    // Stored arena entries count levels from 1 while the arena index is one lower, so index 0
    // matches an entry for level 1.
    const int32_t compared = arena ? KArenaData::arenaLevelIndex + 1 : level.levelIndex;
    auto forThisLevel = [&](const PreLevelBoosterActiveData& e) {
        return e.Level == compared && e.Arena == arena;
    };

    KHUD* hud = KHUD::Instance();
    engine::GameObject* indicator = hud ? hud->PreLevelBooster.get() : nullptr;
    // Hidden before the early return, so a level without boosters does not show the indicator;
    // only the rainbow rush turns it back on.
    if (indicator) indicator->SetActive(false);
    if (std::none_of(stored.begin(), stored.end(), forThisLevel)) return;

    // The first entry of a type is applied and leaves the list; a second one stays for later.
    auto take = [&](PreLevelBoosterType type) -> std::optional<PreLevelBoosterActiveData> {
        auto it = std::find_if(stored.begin(), stored.end(), [&](const PreLevelBoosterActiveData& e) {
            return forThisLevel(e) && e.Type == type;
        });
        if (it == stored.end()) return std::nullopt;
        // Copied before the erase, which invalidates the iterator, because the caller still needs
        // the entry to pay for it.
        PreLevelBoosterActiveData entry = *it;
        stored.erase(it);
        return entry;
    };
    KMain* controller = KMain::Instance();
    if (auto entry = take(PreLevelBoosterType::ChakraCharge)) {
        // The result is the mean of the level's value and the power-up's, not their sum: 10 and 20
        // give 15.
        level.chakraSpeedIncrease =
            (level.chakraSpeedIncrease + KGameSettings::ChakraIncreasePowerUp()) * 0.5f;
        if (controller) controller->hasChakraChargePowerUp = true;
        PayPreLevelBooster(*entry, level.levelIndex);
        CustomEventSystem::Notifier::Instance().Notify(CustomEventSystem::ChakraChargeActivatedMessage{});
    }
    if (auto entry = take(PreLevelBoosterType::RainbowRush)) {
        if (indicator) {
            indicator->SetActive(true);
            indicator->transform().SetLocalScale(indicator->transform().localScale() *
                                                 kRainbowRushIndicatorScale);
        }
        if (controller) controller->hasRainbowRushPowerUpPowerUp = true;
        PayPreLevelBooster(*entry, level.levelIndex);
        CustomEventSystem::Notifier::Instance().Notify(RainbowRushActivatedMessage{});
    }
    if (auto entry = take(PreLevelBoosterType::MineField)) {
        // Unlike the chakra value, this one is added on top of the level's own.
        level.mineAverageShow += KGameSettings::MinesPerLevelPowerUp();
        if (controller) controller->hasMinesFieldPowerUp = true;
        PayPreLevelBooster(*entry, level.levelIndex);
        if (controller) controller->preDefinedMinesBall = GeneratePreDefinedmines();
        CustomEventSystem::Notifier::Instance().Notify(MineFieldActivatedMessage{});
    }
    // Saved after all three types have been taken, so the applied entries are gone while second
    // copies and entries for other levels stay stored.
    KPlayerPrefs::SetPreLevelBoostersActivated(stored);
    // The popup depends on the flags kept in KMain, so without a controller it is not queued,
    // although the boosters were applied to the record and paid for.
    const bool any = controller && (controller->hasChakraChargePowerUp || controller->hasRainbowRushPowerUpPowerUp ||
                                    controller->hasMinesFieldPowerUp);
    if (any)
        if (auto* popups = KSingletonePopupController::Instance())
            popups->ShowPopupLater(KSingletonePopupController::PopupType::PopupPreLevelBoostersAnim);
}
