#pragma once

#include <array>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "shell/popups/PopupBase.h"

// The banner at the start of a special level: one column per star with the reward it brings.
// The rewards of the stars already held are hidden; the banner closes itself after a while.
class PopupSpecialLevel : public PopupBase {
public:
    using Column = std::array<engine::Handle<engine::GameObject>, 3>;

    static void RegisterTemplate();
    // How long the banner stays before it closes.
    static constexpr float kShowSeconds = 3;
    static constexpr float kMidScale = 0.7f;

    // Parameter [0]: the stars of the level already held (0 to 2).
    void OnShow(const Parameters& params) override;
    PopupType popupType() const override { return PopupType::PopupSpecialLevel; }

    engine::Handle<engine::GameObject> mid;
    // One entry per star, in star order.
    Column arrows, rews, sparkles, rays;

private:
    engine::Routine CloseLater();
};
