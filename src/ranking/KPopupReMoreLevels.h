#pragma once

#include <cstdint>
#include <string>

#include "engine/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shell/popups/PopupBase.h"

// The event's window has no level left for the player.
class KPopupReMoreLevels : public PopupBase {
public:
    static constexpr const char* TemplateName = "PopupReMoreLevels";

    engine::Handle<engine::Text> text;
    engine::Handle<engine::Button> playButton;

    PopupType popupType() const override { return PopupType::PopupReMoreLevels; }
    void OnShow(const Parameters& params) override;
    void Play();

    // The skin's "MoreLevels" with the level range of the event put in.
    static std::string MoreLevelsText(const std::string& skinText, bool jewelCarnival, int32_t startLevel,
                                      int32_t levelCount);

    static void RegisterTemplate();
};
