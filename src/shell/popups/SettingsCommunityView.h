#pragma once

#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/Button.h"

// Links to the game's social pages and to the maker's two other games in the store.
class SettingsCommunityView : public engine::Component {
public:
    static constexpr const char* kFunnel = "social_media_connect";

    engine::Handle<engine::Button> socialInstagramButton, socialFacebookButton, socialGridoButton, socialKumbaButton;

    void Start() override;
    // The button opens the address, then logs the funnel step.
    static void SetGoToUrlButtonClick(std::string url, engine::Button* button, std::string step);
};
