#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/popups/PopupBase.h"

// The celebration of the stars a special level's play has just earned: the progress bar fills to
// the highest of them, each star up to it lights, and the close control presents the new rewards
// before the share popup takes over.
class PopupSpecialLevelComplete : public PopupBase {
public:
    static void RegisterTemplate();
    // The two congratulation lines, as the completion and the share popup show them.
    static std::string CongratulationText();
    static std::string StarState(int32_t star) { return "popupSpecialLevelStar_" + std::to_string(star); }

    static constexpr float kStarAnimationDelay = 0.5f;
    static constexpr float kSecondsPerStar = 0.55f;
    // How long the close control's presentation runs before the share popup, by highest star.
    static constexpr float kHandOverAllStars = 1.3f;
    static constexpr float kHandOverOtherwise = 2.2f;

    // Parameter [0]: the newly earned star numbers, ascending, as a std::vector<int32_t>
    // (numbers from 1 to 3). Anything else shows the panels as they are and nothing more.
    void OnShow(const Parameters& params) override;
    // The close control: presents the rewards, then hands over to the share popup. Without
    // newly earned stars it closes at once.
    void Close() override;
    PopupType popupType() const override { return PopupType::PopupSpecialLevelComplete; }

    // The highest newly earned star; 0 without any.
    int32_t MaxStar() const;

    engine::Handle<engine::Text> congratulationsText;
    // One per star, in star order; each panel's second child is its reward icon.
    std::array<engine::Handle<engine::GameObject>, 3> rewards;
    engine::Handle<engine::GameObject> extraDescription;
    engine::Handle<engine::Image> progressBar;
    engine::Handle<engine::Animator> rewardsAnimator;
    engine::Handle<engine::HorizontalLayoutGroup> horizontalLayoutGroup;
    std::vector<int32_t> passed;

private:
    engine::Routine StarAnimation(int32_t max);
    engine::Routine HandOver(float delay);
    void PunchIcon(int panel);
    void MovePanel(int panel, engine::Vector3 to);
    void FadePanel(int panel);
};
