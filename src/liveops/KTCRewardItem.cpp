/*
 * Shows one reward as a row of icon, name and amount. SetRewardItemData takes a Reward, gets the
 * texts by way of NameKey and AmountText and starts the row's entry animation; the handles it
 * writes through are set in RegisterTemplate. Empty handles are skipped, so a row lacking one of
 * the parts still shows the rest.
 */
#include "liveops/KTCRewardItem.h"

#include "engine/Templates.h"
#include "engine/anim/Animator.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"
#include "foundation/KLocalization.h"
#include "ranking/KArenaData.h"
#include "shell/ui/RewardTypeIconResources.h"

std::string KTCRewardItem::NameKey(RewardType type) {
    switch (type) {
        case RewardType::none:
            // The empty key tells SetRewardItemData to show no name instead of looking one up.
            return "";
        case RewardType::infinity_lives:
            return KArenaData::arenaPlaying ? "magic_clover" : Reward::GetRewardName(type);
        case RewardType::potion:
            return "magic_potion";
        default:
            return Reward::GetRewardName(type);
    }
}

std::string KTCRewardItem::AmountText(const Reward& reward) {
    if (reward.type != RewardType::infinity_lives) return "x" + std::to_string(reward.amount);
    if (reward.amount < 60) return std::to_string(reward.amount) + KLocalization::Get("minutes");
    // Integer division keeps whole hours: 60 gives 1, 90 gives 1 as well, and 120 gives 2.
    return std::to_string(reward.amount / 60) + KLocalization::Get("hours");
}

void KTCRewardItem::SetRewardItemData(const Reward& reward) {
    if (auto* i = icon.get()) i->SetSprite(RewardTypeIconResources::Shipped().GetRewardSprite(reward.type));
    const std::string key = NameKey(reward.type);
    if (auto* t = rewardName.get()) t->SetText(key.empty() ? std::string() : KLocalization::Get(key));
    if (auto* t = amount.get()) t->SetText(AmountText(reward));
    if (auto* a = gameObject().GetComponent<engine::Animator>()) a->Play("DeepLinkRewardItem_in", -1, 0);
}

void KTCRewardItem::RegisterTemplate() {
    engine::Templates::Register(TemplateName, [](engine::GameObject& root) {
        auto* rt = root.AddComponent<engine::RectTransform>();
        rt->SetSizeDelta({300, 64});
        auto* item = root.AddComponent<KTCRewardItem>();
        // Anchors and pivot sit at the middle of the left edge, so x is the distance to the part's
        // own left side. The icon covers 4 to 60, the name 70 to 220 and the amount 224 to 296 of
        // the row's 300.
        auto place = [](engine::GameObject* o, float x, engine::Vector2 size) {
            auto* r = o->GetComponent<engine::RectTransform>();
            r->SetAnchors({0, 0.5f}, {0, 0.5f});
            r->SetPivot({0, 0.5f});
            r->SetSizeDelta(size);
            r->SetAnchoredPosition({x, 0});
        };
        engine::GameObject* image =
            engine::DefaultControls::CreateImage(&root, "Icon", {56, 56}, engine::Color::White());
        place(image, 4, {56, 56});
        item->icon = image->GetComponent<engine::Image>()->handle<engine::Image>();
        engine::GameObject* name = engine::DefaultControls::CreateText(&root, "Name", "", 24);
        place(name, 70, {150, 56});
        name->GetComponent<engine::Text>()->SetAlignment(engine::TextAnchor::MiddleLeft);
        item->rewardName = name->GetComponent<engine::Text>()->handle<engine::Text>();
        engine::GameObject* count = engine::DefaultControls::CreateText(&root, "Amount", "", 28);
        place(count, 224, {72, 56});
        item->amount = count->GetComponent<engine::Text>()->handle<engine::Text>();
        // With an animator of its own, the row is not given the default one in
        // GiftRewardRows::Add.
        root.AddComponent<engine::Animator>()->LoadController("DeepLinkRewardItem");
    });
}
