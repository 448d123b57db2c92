#include "liveops/KTCRewardItem.h"

#include "engine/Templates.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"
#include "foundation/KLocalization.h"
#include "ranking/KArenaData.h"
#include "shell/ui/RewardTypeIconResources.h"

void KTCRewardItem::SetRewardItemData(const Reward& reward) {
    if (auto* i = icon.get()) i->SetSprite(RewardTypeIconResources::Shipped().GetRewardSprite(reward.type));
    // Inside the arena infinite lives are the arena's own.
    const bool arenaLives = KArenaData::arenaPlaying && reward.type == RewardType::infinity_lives;
    if (auto* t = rewardName.get())
        t->SetText(KLocalization::Get(arenaLives ? "arena_infinite_lives" : Reward::GetRewardName(reward.type)));
    if (auto* t = amount.get()) t->SetText("x" + reward.GetAmountString());
}

void KTCRewardItem::RegisterTemplate() {
    engine::Templates::Register(TemplateName, [](engine::GameObject& root) {
        auto* rt = root.AddComponent<engine::RectTransform>();
        rt->SetSizeDelta({300, 64});
        auto* item = root.AddComponent<KTCRewardItem>();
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
    });
}
