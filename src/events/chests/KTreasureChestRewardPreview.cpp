/*
 * Shows one chest reward as a small card, a picture beside an amount, and removes the card once
 * its time is up. The template builder creates the picture and text and fills in the handles and
 * sprites; SetReward later picks one of those sprites by reward kind. Whoever creates a card must
 * set its lifetime before Start runs, because Start reads it once to decide on the removal timer.
 */
#include "events/chests/KTreasureChestRewardPreview.h"

#include <algorithm>
#include <iterator>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Placement.h"
#include "engine/ui/RectTransform.h"
#include "shell/ui/RewardTypeIconResources.h"

void KTreasureChestRewardPreview::Start() {
    // A lifetime of 0 still starts the timer; only a negative one keeps the card. The value is
    // handed over here, so changing lifetime afterwards does not move the removal.
    if (lifetime >= 0) StartCoroutine(DestroyAfter(lifetime));
}

engine::Routine KTreasureChestRewardPreview::DestroyAfter(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    // Takes down the whole card with its back, picture and text, not just this component.
    engine::GameObject::Destroy(&gameObject());
}

void KTreasureChestRewardPreview::SetReward(const Reward& reward, KArenaData::TCTtype chestType) {
    using Sprite = engine::SpritePtr KTreasureChestRewardPreview::*;
    // Pairs a reward kind with the member that holds its picture rather than with the picture
    // itself, so one constant table serves each card, whatever sprites it was given.
    static constexpr struct {
        RewardType type;
        Sprite sprite;
    } kCounted[] = {
        {RewardType::superstorm, &KTreasureChestRewardPreview::superstorm},
        {RewardType::thunderbolt, &KTreasureChestRewardPreview::thunderbolt},
        {RewardType::shockwave, &KTreasureChestRewardPreview::shockwave},
        {RewardType::potion, &KTreasureChestRewardPreview::potion},
        {RewardType::gold, &KTreasureChestRewardPreview::gold},
        {RewardType::life, &KTreasureChestRewardPreview::life},
    };
    engine::SpritePtr sprite;
    std::string text;
    // Unlimited lives stay out of the table because their picture depends on the chest type and
    // their amount counts minutes: 20 reads "20min", while 3 potions read "x3".
    if (reward.type == RewardType::infinity_lives) {
        sprite = chestType == KArenaData::TCTtype::GOLD ? infiniteLives : infiniteLivesArena;
        text = std::to_string(reward.amount) + "min";
    } else {
        const auto* row = std::find_if(std::begin(kCounted), std::end(kCounted),
                                       [&](const auto& r) { return r.type == reward.type; });
        if (row == std::end(kCounted)) return;
        sprite = this->*(row->sprite);
        text = "x" + std::to_string(reward.amount);
    }
    // Picture and text are set independently, so a missing image does not keep the amount from
    // showing.
    if (auto* image = rewardImage.get()) image->SetSprite(sprite);
    if (auto* label = amountText.get()) label->SetText(text);
}

void KTreasureChestRewardPreview::RegisterTemplate() {
    engine::Templates::Register(TemplateName, [](engine::GameObject& root) {
        root.AddComponent<engine::RectTransform>()->SetSizeDelta({120, 44});
        auto* preview = root.AddComponent<KTreasureChestRewardPreview>();
        engine::GameObject* back = engine::DefaultControls::CreateImage(
            &root, "Back", {120, 44}, engine::Color::FromRGBA8(40, 30, 60, 210));
        back->GetComponent<engine::Image>()->SetRaycastTarget(false);
        engine::GameObject* image =
            engine::DefaultControls::CreateImage(&root, "RewardImage", {36, 36}, engine::Color::White());
        // With centred pivots the picture spans -54 to -18 and the amount below -16 to 56, so the
        // two do not overlap and both fit the 120 wide back.
        engine::PlaceAtKeepingPivot(image, {0.5f, 0.5f}, {36, 36}, {-36, 0});
        image->GetComponent<engine::Image>()->SetRaycastTarget(false);
        preview->rewardImage = image->GetComponent<engine::Image>()->handle<engine::Image>();
        engine::GameObject* amount = engine::DefaultControls::CreateText(&root, "Amount", "", 20);
        engine::PlaceAtKeepingPivot(amount, {0.5f, 0.5f}, {72, 40}, {20, 0});
        preview->amountText = amount->GetComponent<engine::Text>()->handle<engine::Text>();

        const RewardTypeIconResources& icons = RewardTypeIconResources::Shipped();
        preview->superstorm = icons.GetRewardSprite(RewardType::superstorm);
        preview->thunderbolt = icons.GetRewardSprite(RewardType::thunderbolt);
        preview->shockwave = icons.GetRewardSprite(RewardType::shockwave);
        preview->potion = icons.GetRewardSprite(RewardType::potion);
        preview->infiniteLives = icons.GetRewardSprite(RewardType::infinity_lives);
        preview->infiniteLivesArena = engine::Sprite::Load("Resources/Sprites/Lives/LivesInfinity");
        preview->gold = icons.GetRewardSprite(RewardType::gold);
        preview->life = icons.GetRewardSprite(RewardType::life);
    });
}
