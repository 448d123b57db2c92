#pragma once

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/Text.h"
#include "shop/RewardItem.h"

// An offer's reward cell: the reward cell with a second, timer-style amount for the kinds that
// count minutes.
class OfferRewardItem : public RewardItem {
public:
    static constexpr const char* TemplateName = "Utils/OfferRewardItem";

    engine::Handle<engine::GameObject> amountBar;
    engine::Handle<engine::GameObject> timerBar;
    engine::Handle<engine::Text> timerText;

    // The amount moves from the count to the timer bar.
    void SetTimerText();
    bool ShowsTimer() const;

    // An icon over a count, with a clock-marked bar in place of the count for timed kinds.
    static void RegisterTemplate();
};
