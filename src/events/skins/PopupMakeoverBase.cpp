/*
 * Sets up the heroine, stand and title shared by the makeover popups. OnShow takes the skin id
 * from the parameters, runs the base popup's show and then the virtual InitUI, so a derived layout
 * is applied before the derived OnShow goes on. IsComplete on that id then picks between the
 * default and completed pictures, and GetLiora supplies the one figure that later calls reuse.
 */
#include "events/skins/PopupMakeoverBase.h"

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/RectTransform.h"
#include "events/skins/PlayerSkinController.h"
#include "events/skins/PlayerSkinData.h"
#include "foundation/Extensions.h"
#include "foundation/Utils.h"

void PopupMakeoverBase::OnShow(const Parameters& params) {
    std::string skin;
    // Without a first parameter the id keeps its earlier value. It is set before InitUI, so
    // overrides can rely on it.
    if (Extensions::TryGetElementAtIndex(params, 0, skin)) currentSkinID = skin;
    PopupBase::OnShow(params);
    InitUI();
}

bool PopupMakeoverBase::IsComplete() const {
    return currentSkinID != PlayerSkinData::defaultSkinID && PlayerSkinData::IsSkinSetComplete(currentSkinID);
}

PlayerSkinController* PopupMakeoverBase::GetLiora() {
    engine::GameObject* stand = standPoint.get();
    if (!stand) return nullptr;
    // A figure already under the stand is returned as it is; a new copy is not initialized here,
    // so callers do that. Null means no stand, template, copy or controller.
    if (auto* figure = stand->GetComponentInChildren<PlayerSkinController>(true)) return figure;
    std::string name;
    if (Utils::GetTemplate(templates, lioraKey, name).empty()) return nullptr;
    engine::GameObject* copy = engine::Templates::Instantiate(name, stand);
    if (!copy) return nullptr;
    if (auto* rt = copy->GetComponent<engine::RectTransform>()) rt->SetAnchoredPosition({0, 0});
    return copy->GetComponent<PlayerSkinController>();
}

void PopupMakeoverBase::Refresh() {
    CheckTitle();
    CheckStand();
}

void PopupMakeoverBase::CheckStand() {
    engine::SpritePtr sprite;
    // When the picture isn't found the stand keeps the one it has.
    if (Utils::GetSprite(images, IsComplete() ? completedStandKey : defaultStandKey, sprite))
        if (engine::Image* stand = standImage.get()) stand->SetSprite(sprite);
}

void PopupMakeoverBase::CheckTitle() {
    const bool complete = IsComplete();
    engine::SpritePtr sprite;
    if (Utils::GetSprite(images, complete ? completedTitleKey : defaultTitleKey, sprite))
        if (engine::Image* holder = titleHolder.get()) holder->SetSprite(sprite);
    if (engine::Text* text = titleText.get()) text->SetColor(complete ? completedColor : defaultColor);
}

void PopupMakeoverBase::InitUI() {
    if (engine::Image* holder = titleHolder.get())
        if (auto* rt = holder->gameObject().GetComponent<engine::RectTransform>()) rt->SetAnchoredPosition({0, -36});
    engine::SpritePtr sprite;
    if (Utils::GetSprite(images, headerPortraitKey, sprite))
        if (engine::Image* banner = titleBanner.get()) banner->SetSprite(sprite);
}

void PopupMakeoverBase::Place(engine::Component* part, engine::Vector2 anchored, float scale) {
    if (!part) return;
    if (auto* rt = part->gameObject().GetComponent<engine::RectTransform>()) rt->SetAnchoredPosition(anchored);
    part->gameObject().transform().SetLocalScale({scale, scale, 1});
}

// Two decimals make the aspect fit for comparing with fixed steps: 0.5625 becomes 0.56.
float PopupMakeoverBase::RoundedAspect() {
    return Extensions::RoundToDec(CalculateAspect(), 2);
}
