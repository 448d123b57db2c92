/*
 * Keeps one piece of player feedback together with the progress at the time, and lists both for a
 * JSON visitor.
 */
#pragma once

#include <cstdint>
#include <string>

#include "analytics/SnowPlowAnalyticEvent.h"

namespace FHAnalytics {

// Feedback the player sent, with how far they are.
class EvFeedbackSent : public SnowPlowFieldsEvent<EvFeedbackSent> {
public:
    EvFeedbackSent(std::string feedback_type, std::string feedback_content, std::string group_id);

    std::string feedback_type;
    std::string feedback_content;
    std::string group_id;
    // Not passed in: the constructor takes it from KPlayer's count of level scores.
    int32_t level = 0;

    template <class F>
    void JsonFields(F& f) {
        f.field("feedback_type", feedback_type);
        f.field("feedback_content", feedback_content);
        f.field("group_id", group_id);
        f.field("level", level);
    }
};

}  // namespace FHAnalytics
