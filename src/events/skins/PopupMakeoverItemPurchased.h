#pragma once

#include <functional>

#include "events/skins/PopupMakeoverBase.h"

// Celebrates an item just bought, with the heroine in the skin. Parameters: skin id, then
// optionally the action its close runs and whether only owned items are worn (true).
class PopupMakeoverItemPurchased : public PopupMakeoverBase {
public:
    engine::Handle<engine::Text> skinInfoText;
    const std::string defaultDescriptionKey = "this_look_amazing";
    const std::string completedDescriptionKey = "wow_the_outfit_is_complete";
    std::function<void()> closeCallback;

    PopupType popupType() const override { return PopupType::PopupMakeoverItemPurchased; }
    void OnShow(const Parameters& params) override;
    void Refresh() override;
    void InitUI() override;
    void Close() override;
    void Hide() override;

    // The stand's anchored position and scale for a screen aspect.
    struct StandLayout {
        engine::Vector2 position;
        float scale;
    };
    static StandLayout StandLayoutFor(float aspect);
};
