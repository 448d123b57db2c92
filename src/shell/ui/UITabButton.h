#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "shell/ui/TabClickedEvent.h"

// A self-contained tab button: alone it toggles its objects; in a group the clicked button
// becomes the active one. Buttons of a group are told apart by their object names.
class UITabButton : public engine::Component {
public:
    std::vector<engine::Handle<engine::GameObject>> objectsToToggle;
    std::vector<engine::Handle<UITabButton>> allTabGroupButtons;  // itself included
    engine::Handle<engine::GameObject> activeTabIcon;             // optional
    engine::Handle<engine::GameObject> inactiveTabIcon;           // optional
    engine::SpritePtr tabCardActiveSprite;
    engine::SpritePtr tabCardInactiveSprite;
    bool isActive = false;
    engine::Handle<engine::Button> buttonObject;  // optional
    engine::Handle<engine::Image> tabCardImage;   // optional
    TabClickedEvent tabClickedEvent;

    void Start() override;
    void TabClicked();
    void AddOnClickListener(std::function<void(std::string)> action);
    void SetActiveState(bool active);

private:
    void ToggleGroup();
    void SetIcons();
};
