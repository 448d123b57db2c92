/*
 * The parts of a figure, each reacting to the item applied to its slot by looking up its own key
 * in it. Image parts switch their renderer on or off, sprite parts switch their whole object, and
 * template parts replace themselves with an instantiated copy or give way to the authored default.
 * Initialize() has to run before a template part is applied, since creating a copy and finding the
 * default both go through the owner handle.
 */
#include "events/skins/PlayerSkinItemController.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "events/skins/PlayerSkinController.h"
#include "events/skins/PlayerSkinItem.h"

namespace {

// A handle that already resolves is used as it is. Otherwise the component is looked up on the
// object and remembered, and null means the object has none.
template <class T>
T* Own(engine::Handle<T>& held, engine::GameObject& object) {
    if (!held.get())
        if (auto* own = object.GetComponent<T>()) held = own->template handle<T>();
    return held.get();
}

// The part's picture on whichever of the two it draws with; false when it has neither.
bool Show(engine::SpriteRenderer* renderer, engine::Image* image, const engine::SpritePtr& sprite) {
    if (renderer) renderer->SetSprite(sprite);
    else if (image) image->SetSprite(sprite);
    return renderer || image;
}

}  // namespace

void PlayerSkinItemController::Initialize(PlayerSkinController& owner, bool isDefault) {
    skinController = owner.handle<PlayerSkinController>();
    IsDefault = isDefault;
}

void PlayerSkinImageController::ApplyItem(const PlayerSkinItem* item) {
    if (!item) return;
    engine::SpriteRenderer* renderer = Own(spriteRenderer, gameObject());
    // The image is looked up only when there is no renderer, so a part with both draws with the
    // renderer.
    engine::Image* picture = renderer ? nullptr : Own(image, gameObject());
    engine::SpritePtr sprite = item->GetImage(key);
    if (sprite) Show(renderer, picture, sprite);
    // Without a picture the old sprite stays set but hidden, and the object itself remains active.
    if (renderer) renderer->SetEnabled(sprite != nullptr);
    else if (picture) picture->SetEnabled(sprite != nullptr);
}

void PlayerSkinSpriteController::ApplyItem(const PlayerSkinItem* item) {
    if (!item) return;
    engine::SpriteRenderer* renderer = Own(spriteRenderer, gameObject());
    engine::Image* picture = renderer ? nullptr : Own(image, gameObject());
    engine::SpritePtr sprite = item->GetSprite(key);
    if (sprite) Show(renderer, picture, sprite);
    // Unlike the image part, this switches the whole object, children included. A later item that
    // has the sprite turns it on again.
    gameObject().SetActive(sprite != nullptr);
}

engine::GameObject* PlayerSkinTemplateController::ContentRoot() {
    if (engine::GameObject* root = contentRoot.get()) return root;
    return gameObject().parent();
}

void PlayerSkinTemplateController::ApplyItem(const PlayerSkinItem* item) {
    // A default part that was replaced is inactive and must not react; otherwise it would create a
    // second copy beside the live one.
    if (!item || !gameObject().activeInHierarchy()) return;
    if (const std::string* templateName = item->GetTemplate(key)) {
        // The copy is made while this part still exists, because it takes its parent and draw
        // position from it.
        CreateNewController(*templateName);
        RemoveController();
        return;
    }
    // The item has no template for this key, so the authored part returns. If a copy is running
    // this, it wakes the default and then destroys itself; if the default is running it, it simply
    // stays.
    PlayerSkinTemplateController* authored = FindDefaultController();
    if (authored) {
        authored->gameObject().SetActive(true);
        if (authored == this) return;
    }
    RemoveController();
}

PlayerSkinTemplateController* PlayerSkinTemplateController::CreateNewController(const std::string& templateName) {
    PlayerSkinController* owner = skinController.get();
    engine::GameObject* parent = ContentRoot();
    if (!owner || !parent) return nullptr;
    engine::GameObject* copy = engine::Templates::Instantiate(templateName, parent);
    if (!copy) return nullptr;
    auto* created = copy->GetComponent<PlayerSkinTemplateController>();
    if (!created) {
        engine::Log::Error("PlayerSkinTemplateController: the template " + templateName + " has no part controller");
        engine::GameObject::Destroy(copy);
        return nullptr;
    }
    // The copy keeps the template's own placement; it takes this part's place in the draw order.
    if (copy->parent() == gameObject().parent()) copy->SetSiblingIndex(gameObject().GetSiblingIndex() + 1);
    copy->SetName(templateName);
    // Marked as not default, so the copy is destroyed when replaced. The owner handle lets it find
    // the authored part again.
    created->Initialize(*owner, false);
    return created;
}

PlayerSkinTemplateController* PlayerSkinTemplateController::FindDefaultController() {
    PlayerSkinController* owner = skinController.get();
    if (!owner) return nullptr;
    // The search covers the whole figure and needs both slot and key to match, since one slot can
    // have several parts.
    for (PlayerSkinTemplateController* controller :
         owner->gameObject().GetComponentsInChildren<PlayerSkinTemplateController>(true))
        if (controller->IsDefault && controller->itemType == itemType && controller->key == key) return controller;
    return nullptr;
}

void PlayerSkinTemplateController::RemoveController() {
    // The authored part is only hidden because FindDefaultController() must be able to bring it
    // back, while a copy can be instantiated again from its template.
    if (IsDefault) gameObject().SetActive(false);
    else engine::GameObject::Destroy(&gameObject());
}
