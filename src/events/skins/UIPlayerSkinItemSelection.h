#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "events/skins/PlayerSkinItemType.h"

struct SkinSlotImagePair {
    PlayerSkinItemType Key = PlayerSkinItemType::None;
    engine::Handle<engine::Image> itemImage;
    engine::Handle<engine::Image> manequinImage;
};

// A skin's card in the selection list: its name, what of it is owned slot by slot, and a mark
// when its set is complete.
class UIPlayerSkinItemSelection : public engine::Component {
public:
    engine::Handle<engine::Button> selectionButton;
    engine::Handle<engine::Text> skinNameText;
    engine::Handle<engine::GameObject> completedPanel;
    std::vector<SkinSlotImagePair> slotImages;
    engine::Color normalColor = engine::Color::White();
    engine::Color completedColor = engine::Color::White();
    engine::Handle<engine::Animator> animator;
    std::string skinID;

    void Initialize(const std::string& id, std::function<void()> selectionCallback);
};

// The purchase popup's bonus card: the set's bonus item and whether it is owned.
class UIPlayerSkinBonusItem : public engine::Component {
public:
    engine::Handle<engine::Animator> itemAnimator;
    engine::Handle<engine::Image> itemImage;

    void Initialize(engine::SpritePtr icon, bool isOwned);
};
