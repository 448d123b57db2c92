/*
 * Fills one reward cell and registers the template it is made from. The template places the cell
 * inactive and sets its handles; the full Init calls the shorter one for the picture and
 * activation, then sets the count, the fade and the check mark. That order matters, because the
 * shorter Init hides the count.
 */
#include "shop/RewardItem.h"

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/DefaultControls.h"
#include "engine/anim/Animator.h"
#include "engine/ui/RectTransform.h"
#include "shell/ui/RewardTypeIconResources.h"

void RewardItem::Init(RewardType type, bool shouldShow, bool overrideImg, engine::SpritePtr overrideTo) {
    rewardType_ = type;
    if (auto* i = image.get())
        i->SetSprite(overrideImg ? overrideTo : RewardTypeIconResources::Shipped().GetRewardSprite(type));
    if (auto* t = countText.get()) t->gameObject().SetActive(false);
    if (auto* t = operatorText.get()) t->gameObject().SetActive(false);
    // False leaves the cell's active state as it was; it does not hide the cell.
    if (shouldShow) gameObject().SetActive(true);
}

void RewardItem::Init(const Reward& reward, const std::string& /*skinId*/, bool overrideImg,
                      engine::SpritePtr overrideTo, bool markAsCollected, bool playAnimation) {
    // No skin ships with item pictures yet, so a skin item has no icon of its own.
    const bool skinItem = reward.type == RewardType::SkinItem;
    // A skin item without an override passes a null sprite as its override, so the type's icon is
    // not looked up for it.
    Init(reward.type, true, overrideImg || skinItem, skinItem && !overrideImg ? nullptr : overrideTo);
    // Worked out anew for each reward, so a cell that had no picture gets its image back when it
    // is filled again with one.
    if (auto* i = image.get()) i->SetEnabled(i->sprite() != nullptr);
    if (skinItem) HideCount();
    else SetCount(Reward::IsTimed(reward.type) ? reward.GetAmountString() : std::to_string(reward.amount));
    collected_ = markAsCollected;
    // Set for both cases, so a faded cell filled again with an uncollected reward returns to full
    // alpha.
    const float alpha = markAsCollected ? 0.45f : 1.f;
    if (auto* i = image.get()) i->SetAlpha(alpha);
    if (auto* t = countText.get()) t->SetAlpha(alpha);
    // Found by the child name that RegisterTemplate gives the check mark, so the two names must
    // stay equal.
    if (engine::GameObject* check = gameObject().FindChild("Collected")) check->SetActive(markAsCollected);
    if (!playAnimation)
        if (auto* animator = gameObject().GetComponent<engine::Animator>()) animator->SetEnabled(false);
}

void RewardItem::HideCount() {
    if (auto* t = countText.get()) t->gameObject().SetActive(false);
}

// Also activates the text, which undoes the hiding done by Init or HideCount.
void RewardItem::SetCount(const std::string& text) {
    if (auto* t = countText.get()) {
        t->SetText(text);
        t->gameObject().SetActive(true);
    }
}

void RewardItem::Hide() {
    gameObject().SetActive(false);
}

void RewardItem::RegisterTemplate() {
    engine::Templates::Register(TemplateName, [](engine::GameObject& root) {
        using engine::Color;
        root.SetActive(false);
        root.AddComponent<engine::RectTransform>()->SetSizeDelta({64, 84});
        engine::GameObject* icon =
            engine::DefaultControls::CreateImage(&root, "Icon", {56, 56}, Color::White());
        icon->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 10});
        engine::GameObject* count =
            engine::DefaultControls::CreateText(&root, "Count", "", 18, Color{0.3f, 0.2f, 0.1f, 1});
        auto* countRect = count->GetComponent<engine::RectTransform>();
        countRect->SetSizeDelta({64, 22});
        countRect->SetAnchoredPosition({0, -30});
        count->GetComponent<engine::Text>()->SetAlignment(engine::TextAnchor::MiddleCenter);
        // Shown on a collected cell.
        engine::GameObject* check = engine::DefaultControls::CreateText(&root, "Collected", "\u2714", 30,
                                                                         Color{0.2f, 0.75f, 0.25f, 1});
        check->GetComponent<engine::RectTransform>()->SetAnchoredPosition({20, 24});
        check->SetActive(false);
        // This template has no operator text, so that handle stays empty; Init tests for it.
        auto* item = root.AddComponent<RewardItem>();
        item->image = icon->GetComponent<engine::Image>()->handle<engine::Image>();
        item->countText = count->GetComponent<engine::Text>()->handle<engine::Text>();
        // Placed hidden: Init shows it.
    });
}
