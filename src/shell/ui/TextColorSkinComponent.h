#pragma once

#include <string>

#include "engine/Component.h"
#include "shell/ui/KSkinEvent.h"

// Gives the text on its object the skin's colour of `ColorKey` when enabled; without such a
// colour the text keeps its own.
class TextColorSkinComponent : public engine::Component {
public:
    KSkinEvent Event = KSkinEvent::JewelCarnival;
    std::string ColorKey;

    void OnEnable() override;
};
