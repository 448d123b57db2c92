#pragma once

#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "shell/ui/KSkinEvent.h"

// A button that takes its normal, pressed and disabled sprites from a skin when enabled, and
// tints a set of images grey while it is disabled.
class ButtonSwapSpriteSkinable : public engine::Button {
public:
    KSkinEvent Event = KSkinEvent::JewelCarnival;
    std::string NormalKey;
    std::string PressedKey;
    std::string DisableKey;
    std::vector<engine::Handle<engine::Image>> TintOnDisableImages;

    void OnEnable() override;

protected:
    void DoStateTransition(State state) override;
};
