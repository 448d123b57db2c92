#pragma once

#include <string>

#include "engine/Component.h"
#include "shell/ui/KSkinEvent.h"

// Gives the text on its object the skin's sprite atlas of `assetKey` when enabled (none when the
// skin does not list it).
class KTextSpriteSkinComponent : public engine::Component {
public:
    KSkinEvent Event = KSkinEvent::JewelCarnival;
    std::string assetKey;

    void OnEnable() override;
};
