/*
 * Creates the named UI objects that the popup templates place under their panels; Picture is a Box
 * with an image added.
 */
#include "levelflow/popups/SpecialLevelArt.h"

#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using engine::GameObject;

GameObject* SpecialLevelArt::Box(GameObject& parent, const std::string& name, engine::Vector2 size,
                                 engine::Vector2 position) {
    GameObject* object = GameObject::Create(name, &parent);
    auto* rt = object->AddComponent<engine::RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return object;
}

GameObject* SpecialLevelArt::Picture(GameObject& parent, const std::string& name, const std::string& sprite,
                                     engine::Vector2 size, engine::Vector2 position) {
    GameObject* object = Box(parent, name, size, position);
    auto* image = object->AddComponent<engine::Image>();
    image->SetRaycastTarget(false);
    image->SetPreserveAspect(true);
    // The name "Star" loads kFolder followed by "Star". An empty name sets no sprite, which the
    // templates use for reward icons, whose picture comes from RewardTypeIconResources.
    if (!sprite.empty()) image->SetSprite(engine::Sprite::Load(std::string(kFolder) + sprite));
    return object;
}
