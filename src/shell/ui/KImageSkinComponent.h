#pragma once

#include <string>

#include "engine/Component.h"
#include "shell/ui/KSkinEvent.h"

// Gives the first picture holder on its object (a UI image, else a sprite renderer, else a
// particle emitter) the skin's image of `ImageKey` when enabled. Without that image the holder is
// hidden: an image or renderer is disabled, an emitter's object deactivated.
class KImageSkinComponent : public engine::Component {
public:
    KSkinEvent Event = KSkinEvent::JewelCarnival;
    std::string ImageKey;

    void OnEnable() override;
};
