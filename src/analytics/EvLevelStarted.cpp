/*
 * Builds the record of a started level from the player's current state and stores the start time
 * in the preferences.
 */
#include "analytics/EvLevelStarted.h"

#include "analytics/KAnalyticsController.h"
#include "foundation/TimeProvider.h"
#include "foundation/Utils.h"
#include "gameplay/KMetaData.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"

namespace FHAnalytics {

EvLevelStarted::EvLevelStarted(int32_t level_, std::string group_id_)
    : SnowPlowFieldsEvent("level_started", "1-0-0", 100),
      level(level_),
      group_id(std::move(group_id_)),
      is_unlimited_lives_active(KPlayer::InfinityLivesPlayON()),
      replay(KPlayer::IsLevelReplayed(level_)),
      easy_mode(KMetaData::isLevelEasier != 0),
      game_mode(KAnalyticsController::GetPlayingMode()) {
    // Runs on construction, sent or not: a second record moves the start, and EvLevelPlayed then
    // measures time_played from the later time.
    KPlayerPrefs::SetSnowplowLevelStartTime(Utils::GetUnixTimeFromUtcTime(TimeProvider::Current().UtcNow()));
}

}  // namespace FHAnalytics
