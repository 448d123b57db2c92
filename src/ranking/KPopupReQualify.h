#pragma once

#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/popups/PopupBase.h"

// The player reached the qualification threshold: the full bar, the time left and the reward,
// which both the collect and the close button hand out.
class KPopupReQualify : public PopupBase {
public:
    static constexpr const char* TemplateName = "PopupReQualify";
    static constexpr float FillDelay = 0.25f;
    static constexpr float FillDuration = 1.f;

    engine::Handle<engine::Text> scoreText;
    engine::Handle<engine::Image> fillBar;
    engine::Handle<engine::Text> timeText;
    engine::Handle<engine::Button> collectButton;
    engine::Handle<engine::Image> rewardImage;
    engine::Handle<engine::Text> rewardText;

    PopupType popupType() const override { return PopupType::PopupReQualify; }
    void OnShow(const Parameters& params) override;
    // The reward popup grants the qualification reward; this popup goes at once.
    void OpenReward();

    // The bar's share `elapsed` seconds after the popup opened in the rankings.
    static float FillAt(float elapsed, float target);

    static void RegisterTemplate();

private:
    engine::Routine Fill(float target);
    engine::Routine TimeLeft();
    bool rewardOpened_ = false;
};
