#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "events/skins/PlayerSkinItemType.h"

class PlayerSkinController;
class PlayerSkinItem;

// A part of the heroine's figure that changes with the outfit: it shows one slot's item, looked
// up under its key.
class PlayerSkinItemController : public engine::Component {
public:
    PlayerSkinItemType itemType = PlayerSkinItemType::None;
    std::string key;
    // Authored on the figure, as opposed to made from an item's template.
    bool IsDefault = true;
    engine::Handle<PlayerSkinController> skinController;

    virtual void Initialize(PlayerSkinController& owner, bool isDefault);
    virtual void ApplyItem(const PlayerSkinItem* item) = 0;
};

// Puts the item's picture for the key on its renderer; no picture switches the renderer off.
// A part drawn on a canvas (the figures in popups) uses its image the same way.
class PlayerSkinImageController : public PlayerSkinItemController {
public:
    engine::Handle<engine::SpriteRenderer> spriteRenderer;
    engine::Handle<engine::Image> image;
    void ApplyItem(const PlayerSkinItem* item) override;
};

// Puts the item's sprite for the key on its renderer (or canvas image); no sprite hides the
// whole part.
class PlayerSkinSpriteController : public PlayerSkinItemController {
public:
    engine::Handle<engine::SpriteRenderer> spriteRenderer;
    engine::Handle<engine::Image> image;
    void ApplyItem(const PlayerSkinItem* item) override;
};

// Replaces its part with a copy of the item's template for the key; without one the authored
// part comes back. Authored parts are hidden, never destroyed, so they can come back.
class PlayerSkinTemplateController : public PlayerSkinItemController {
public:
    engine::Handle<engine::GameObject> contentRoot;

    engine::GameObject* ContentRoot();
    void ApplyItem(const PlayerSkinItem* item) override;
    PlayerSkinTemplateController* CreateNewController(const std::string& templateName);
    PlayerSkinTemplateController* FindDefaultController();
    void RemoveController();
};
