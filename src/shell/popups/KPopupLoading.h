#pragma once

#include <functional>

#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/ui/Text.h"
#include "shell/popups/PopupBase.h"

// The loading popup: "Loading" with running dots while something is awaited. It stays until a
// caller closes it, or takes itself out after some seconds ("FromRewardedAd", seconds) or once
// a condition holds, at most 5 seconds ("UntilCondition", condition).
class KPopupLoading : public PopupBase {
public:
    static constexpr const char* LoadingStringKey = "scene_load_loading";
    static constexpr const char* FromRewardedAdSource = "FromRewardedAd";
    static constexpr const char* UntilCondition = "UntilCondition";
    static constexpr float kConditionTimeout = 5;

    static void RegisterTemplate();

    engine::Handle<engine::Text> loadingText;
    float dotAnimationInterval = 0.5f;

    void OnShow(const Parameters& params) override;
    // Closes the top popup, whatever it is.
    void Hide() override;
    PopupType popupType() const override { return PopupType::PopupLoading; }
    void OnDestroy() override;

private:
    engine::Routine TimedRemoval(int32_t seconds);
    engine::Routine ConditionalRemoval(std::function<bool()> condition);
    void RemoveSelf();

    engine::RoutineHandle removalRoutine_;
    engine::RoutineHandle dotsRoutine_;
};
