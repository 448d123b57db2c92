/*
 * Builds the record of a finished level from the caller's result and the game's current state,
 * then turns it into JSON. The start time is the one stored when EvLevelStarted was made, so that
 * record must come first. Counters are fixed at construction, while the rune counts are read each
 * time Parameters runs.
 */
#include "analytics/EvLevelPlayed.h"

#include "ranking/RuneRace.h"

#include <charconv>

#include "analytics/KAnalyticsController.h"
#include "engine/TimeSpan.h"
#include "foundation/TimeProvider.h"
#include "foundation/Utils.h"
#include "gameplay/KMain.h"
#include "gameplay/KMetaData.h"
#include "gameplay/specials/collectables/ShooterCollectableSpawnSystem.h"
#include "gameplay/specials/shooters/ShooterManager.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "ranking/KReCore.h"

namespace FHAnalytics {

namespace {

// A RuneRace object is reported as such whatever its Type; other events go by Type. No event, an
// inactive one or another type gives an empty text.
std::string LiveOpsEventName() {
    const KReCore* event = KPlayer::RankingEvent.get();
    if (!event || !event->IsActive()) return "";
    if (dynamic_cast<const RuneRace*>(event)) return "RuneRace";
    switch (event->Type) {
        case KReType::MedalRace: return "RuneRace";
        case KReType::JewelCarnival: return "JewelCarnival";
        case KReType::ScavangerHunt: return "ScavengerHunt";
    }
    return "";
}

}  // namespace

EvLevelPlayed::EvLevelPlayed(int32_t level_, std::string group_id_, bool passed_, int32_t score_, int32_t stars_)
    : SnowPlowFieldsEvent("level_played", "1-0-3", 100),
      level(level_),
      group_id(std::move(group_id_)),
      is_unlimited_lives_active(KPlayer::InfinityLivesPlayON()),
      replay(KPlayer::IsLevelReplayed(level_)),
      easy_mode(KMetaData::isLevelEasier != 0),
      game_mode(KAnalyticsController::GetPlayingMode()),
      time_started(KPlayerPrefs::GetSnowplowLevelStartTime()),
      passed(passed_),
      score(score_),
      stars(stars_),
      live_ops_event_name(LiveOpsEventName()),
      shooter(ShooterManager::Instance().ShooterName) {
    // from_chars leaves this 0 in place when parsing fails.
    int64_t started = 0;
    // A text that does not read counts as never stored.
    std::from_chars(time_started.data(), time_started.data() + time_started.size(), started);
    const int64_t now = Utils::GetUnixTimeFromUtcTime(TimeProvider::Current().UtcNow());
    // Dividing as doubles keeps the fraction: if a second had 10 ticks, 25 ticks would give 2.5.
    time_played = static_cast<double>(now - started) / static_cast<double>(engine::TimeSpan::TicksPerSecond);
    // Without a level controller the counters keep their defaults of 0.
    if (const KMain* main = KMain::Instance()) {
        rewinds_used = main->rewindCounter;
        rewinds_used_paid = main->rewindCounterForPaidOnly;
        boosters_used = main->boosterUsedCounter;
        lucky_charms = main->LuckyCharmsHit;
        chakras_used = main->chakraUsedCounter;
        if (main->shooterCollectableSpawnSystem) gems_collected = main->shooterCollectableSpawnSystem->CollectedThisLevel();
    }
}

engine::Json EvLevelPlayed::Parameters() const {
    engine::Json data = SnowPlowFieldsEvent::Parameters();
    engine::Json charms = nullptr;
    // Needs a real RuneRace object: a MedalRace event of another class gets the name "RuneRace"
    // but no rune counts.
    const auto* race = dynamic_cast<const RuneRace*>(KPlayer::RankingEvent.get());
    if (race && race->IsActive()) {
        // An active race with no runes yields an empty object, not null.
        charms = engine::Json::object();
        for (const auto& [rune, count] : race->GetAmountOfCollectedRunes()) charms[rune] = count;
    }
    // Beside lucky_charms, where the collector expects it.
    engine::Json ordered = engine::Json::object();
    for (auto& [key, value] : data.items()) {
        ordered[key] = value;
        if (key == "lucky_charms") ordered["other_charms"] = charms;
    }
    ordered["GemsCollected"] = GemsCollected();
    return ordered;
}

}  // namespace FHAnalytics
