#pragma once

#include <string>

#include "engine/Component.h"
#include "shell/ui/KSkinEvent.h"

// Gives the UI image on its object the skin's colour of `ColorKey` when enabled; without such
// a colour the image keeps its own.
class KImageColorSkinComponent : public engine::Component {
public:
    KSkinEvent Event = KSkinEvent::JewelCarnival;
    std::string ColorKey;

    void OnEnable() override;
};
