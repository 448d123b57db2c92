#pragma once

#include "engine/Component.h"
#include "shell/ui/KSkinEvent.h"

// Gives the UI image on its object the skin's material when enabled (the default material when
// the skin names none).
class KMaterialSkinComponent : public engine::Component {
public:
    KSkinEvent Event = KSkinEvent::JewelCarnival;

    void OnEnable() override;
};
