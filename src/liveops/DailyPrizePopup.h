#pragma once

#include <cstdint>
#include <vector>

#include "engine/Handle.h"
#include "engine/ui/Button.h"
#include "liveops/DailyPrizeDayView.h"
#include "liveops/KDailyPrizeData.h"
#include "shell/popups/PopupBase.h"

// The daily prize: the five days of the cycle with today's prize; the claim button and the
// dimmed background both claim it.
class DailyPrizePopup : public PopupBase {
public:
    static constexpr const char* TemplateName = "DailyPrizePopup";

    struct PopupData {
        int32_t today = 0;  // 1 to 5
        KDailyPrizeData::Table table;
    };

    std::vector<engine::Handle<DailyPrizeDayView>> dayViews;
    engine::Handle<engine::Button> claimButton;
    int32_t todayIndex = -1;
    PopupData data;

    PopupType popupType() const override { return PopupType::DailyPrizePopup; }
    void OnShow(const Parameters& params) override;
    void Claim();

    static void RegisterTemplate();

private:
    bool claimed_ = false;
};
