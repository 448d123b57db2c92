#pragma once

#include "engine/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "liveops/ui/TimerUI.h"
#include "shell/popups/PopupBase.h"

// The qualification phase's popup: the ornaments collected towards the threshold, the time left
// and the reward for qualifying. Play takes the player to the event's next level.
class KPopupReStart : public PopupBase {
public:
    static constexpr const char* TemplateName = "PopupReStart";

    engine::Handle<engine::Text> scoreText;
    engine::Handle<engine::Image> fillBar;
    engine::Handle<TimerUI> countdown;
    engine::Handle<engine::Button> playButton;
    engine::Handle<engine::Text> playText;
    engine::Handle<engine::Image> rewardImage;
    engine::Handle<engine::Text> rewardText;

    PopupType popupType() const override { return PopupType::PopupReStart; }
    void OnShow(const Parameters& params) override;
    void Play();

    // The event's next playable level becomes the current one and its play popup is queued.
    static void PlayNextLevel();
    // min(score, threshold) "/" threshold, and the share of the threshold reached.
    static std::string ScoreText(int32_t score, int32_t threshold);
    static float ScoreShare(int32_t score, int32_t threshold);

    static void RegisterTemplate();
};
