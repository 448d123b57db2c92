#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/Reward.h"

class RewardTypeIconResources;

// One reward in an offer or reward list: its icon with the amount, or for a timed reward the
// time in the timer bar ("45m", "1h").
class ItemView : public engine::Component {
public:
    static constexpr const char* TemplateName = "Utils/ItemView";

    // The reward icons; the shipped table when not set.
    const RewardTypeIconResources* references = nullptr;
    engine::Handle<engine::Image> image;
    engine::Handle<engine::GameObject> amountBar;
    engine::Handle<engine::Text> amountText;
    engine::Handle<engine::GameObject> timerBar;
    engine::Handle<engine::Text> timerText;

    void Init(const Reward& reward);
    void SetCount(const std::string& text);
    // A timed reward shows its amount in the timer bar instead of the amount bar.
    void SetTimerText();

    // The shipped view: an icon with the amount bar and the timer bar below it.
    static void RegisterTemplate();
};
