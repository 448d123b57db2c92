#pragma once

#include <string>

#include "engine/Component.h"
#include "shell/ui/KSkinEvent.h"

// Gives the text on its object the skin's localised text of `TextKey` when enabled.
class KTextSkinComponent : public engine::Component {
public:
    KSkinEvent Event = KSkinEvent::JewelCarnival;
    std::string TextKey;

    void OnEnable() override;
};
