#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "shell/ui/KSkinEvent.h"

// Places a copy of the skin's template of `templateKey` as the first child of its object, once,
// when the component is created.
class KTemplateSkinComponent : public engine::Component {
public:
    KSkinEvent eventType = KSkinEvent::JewelCarnival;
    engine::Handle<engine::GameObject> alreadyCreated;
    std::string templateKey;

    void Awake() override;
};
