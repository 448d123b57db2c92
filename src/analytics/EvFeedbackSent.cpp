/*
 * Builds a feedback record from the caller's texts and adds the player's progress itself, as the
 * count of level scores held at that moment.
 */
#include "analytics/EvFeedbackSent.h"

#include <utility>

#include "player/KPlayer.h"

namespace FHAnalytics {

EvFeedbackSent::EvFeedbackSent(std::string feedback_type_, std::string feedback_content_, std::string group_id_)
    : SnowPlowFieldsEvent("feedback_sent", "1-0-0", 0),
      feedback_type(std::move(feedback_type_)),
      feedback_content(std::move(feedback_content_)),
      group_id(std::move(group_id_)),
      level(KPlayer::GetLevelScoresCount()) {}

}  // namespace FHAnalytics
