#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "shell/ui/KSkinEvent.h"

// Puts the skin's popup background behind the other children of its object when enabled; a
// second enabling replaces the background it made before.
class KBackgroundSkinComponent : public engine::Component {
public:
    KSkinEvent Event = KSkinEvent::JewelCarnival;
    engine::Handle<engine::GameObject> _background;

    void OnEnable() override;
};
