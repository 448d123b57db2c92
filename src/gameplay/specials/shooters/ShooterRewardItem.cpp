/*
 * Fills a reward cell and, for a timed reward, moves its icon and text into a second set of
 * widgets that the template builds hidden. Init then points the inherited `image` and `countText`
 * at that second set, so later writes through them reach the visible widgets. The move happens
 * once per cell and is not undone here: a cell that has shown a timed reward keeps the offset
 * layout for later rewards.
 */
#include "gameplay/specials/shooters/ShooterRewardItem.h"

#include "engine/Templates.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Reward.h"

void ShooterRewardItem::Init(RewardType type, bool shouldShow, bool overrideImg, engine::SpritePtr overrideTo) {
    // The base class goes first, because the sprite and the text it sets are copied below.
    RewardItem::Init(type, shouldShow, overrideImg, std::move(overrideTo));
    // After the move `image` and `countText` already are the offset widgets. A second pass would
    // take them for the standard ones and switch them off.
    if (!Reward::IsTimed(type) || offsetLayout_) return;
    // Both pointers are taken before the handles change, as the standard widgets are still needed
    // for hiding and copying.
    engine::Image* standardImage = image.get();
    engine::Text* standardText = countText.get();
    if (standardImage) standardImage->gameObject().SetActive(false);
    if (standardText) standardText->gameObject().SetActive(false);
    if (engine::GameObject* bar = TimeBar.get()) bar->SetActive(true);
    if (engine::GameObject* root = OffsetRoot.get()) root->SetActive(true);
    if (engine::Image* place = OffsetImagePlace.get()) {
        if (standardImage) place->SetSprite(standardImage->sprite());
        image = place->handle<engine::Image>();
    }
    if (engine::Text* text = OffsetText.get()) {
        if (standardText) text->SetText(standardText->text());
        countText = text->handle<engine::Text>();
    }
    offsetLayout_ = true;
}

void ShooterRewardItem::RegisterTemplate() {
    engine::Templates::Register(TemplateName, [](engine::GameObject& root) {
        using engine::Color;
        using engine::DefaultControls;
        root.SetActive(false);
        root.AddComponent<engine::RectTransform>()->SetSizeDelta({140, 84});
        engine::GameObject* icon = DefaultControls::CreateImage(&root, "Icon", {56, 56}, Color::White());
        icon->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 10});
        engine::GameObject* count = DefaultControls::CreateText(&root, "Count", "", 18, Color{0.3f, 0.2f, 0.1f, 1});
        count->GetComponent<engine::RectTransform>()->SetSizeDelta({64, 22});
        count->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, -30});
        count->GetComponent<engine::Text>()->SetAlignment(engine::TextAnchor::MiddleCenter);

        // The bar hangs on the root and not on OffsetRoot, so Init switches the two on separately.
        // It shares the height -28 with the offset text, which puts the time on the bar.
        engine::GameObject* timeBar = DefaultControls::CreateImage(&root, "TimeBar", {136, 30}, Color{0.2f, 0.45f, 0.8f, 1});
        timeBar->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, -28});
        timeBar->SetActive(false);
        engine::GameObject* offset = engine::GameObject::Create("OffsetRoot", &root);
        offset->AddComponent<engine::RectTransform>()->SetSizeDelta({140, 84});
        offset->SetActive(false);
        // With centred pivots the icon spans -64 to -8 and the text box -6 to 66, so they sit side
        // by side within the bar's 136.
        engine::GameObject* offsetIcon = DefaultControls::CreateImage(offset, "OffsetImage", {56, 56}, Color::White());
        offsetIcon->GetComponent<engine::RectTransform>()->SetAnchoredPosition({-36, 4});
        engine::GameObject* offsetText = DefaultControls::CreateText(offset, "OffsetText", "", 22, Color::White());
        offsetText->GetComponent<engine::RectTransform>()->SetSizeDelta({72, 30});
        offsetText->GetComponent<engine::RectTransform>()->SetAnchoredPosition({30, -28});
        offsetText->GetComponent<engine::Text>()->SetAlignment(engine::TextAnchor::MiddleCenter);

        auto* item = root.AddComponent<ShooterRewardItem>();
        // The inherited handles start on the standard pair; Init moves them when a timed reward
        // comes.
        item->image = icon->GetComponent<engine::Image>()->handle<engine::Image>();
        item->countText = count->GetComponent<engine::Text>()->handle<engine::Text>();
        item->TimeBar = timeBar->handle();
        item->OffsetRoot = offset->handle();
        item->OffsetImagePlace = offsetIcon->GetComponent<engine::Image>()->handle<engine::Image>();
        item->OffsetText = offsetText->GetComponent<engine::Text>()->handle<engine::Text>();
    });
}
