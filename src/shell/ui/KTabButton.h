#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

// A simple tab: its content and its icon follow ActivateTab and DeactivateTab, which its
// buttons call.
class KTabButton : public engine::Component {
public:
    engine::SpritePtr disabledIcon;
    engine::SpritePtr enabledIcon;
    engine::Handle<engine::Image> tabIcon;
    engine::Handle<engine::GameObject> tabContent;

    void Awake() override;
    void ActivateTab();
    void DeactivateTab();
};
