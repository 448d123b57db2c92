/*
 * Builds the reward row's pin and gift from registered templates and lets a pin change its sprite
 * in the middle of a clip. Homescreen instantiates the templates, hands each pin its passed sprite
 * and plays the clips; the clip's event then comes back to SwapSprite. RegisterTemplates has to
 * run before the row is populated.
 */
#include "shell/startup/HomescreenRewardPin.h"

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

void HomescreenRewardPin::Awake() {
    // The name has to match the event in the clip, or the pin shrinks without changing its sprite.
    engine::AnimationEvents::Register(*this, "SwapSprite", [this] { SwapSprite(); });
}

void HomescreenRewardPin::SwapSprite() {
    // Without a passed sprite the pin keeps its current one.
    if (!passedSprite) return;
    if (auto* image = gameObject().GetComponent<engine::Image>()) image->SetSprite(passedSprite);
}

void HomescreenRewardPin::RegisterTemplates() {
    engine::Templates::Register(PinTemplateName, [](engine::GameObject& root) {
        root.AddComponent<engine::RectTransform>()->SetSizeDelta({44, 44});
        auto* image = root.AddComponent<engine::Image>();
        image->SetSprite(engine::Sprite::Disc());
        image->SetColor(engine::Color{0.55f, 0.55f, 0.62f, 1});
        auto* animator = root.AddComponent<engine::Animator>();
        animator->LoadController("LevelPins");
        // The code sets the pins' sizes; the clips take over only when one is played.
        animator->SetEnabled(false);
        root.AddComponent<HomescreenRewardPin>();
    });
    engine::Templates::Register(GiftTemplateName, [](engine::GameObject& root) {
        root.AddComponent<engine::RectTransform>()->SetSizeDelta({84, 84});
        auto* box = root.AddComponent<engine::Image>();
        box->SetSprite(engine::Sprite::RoundedBox(14));
        box->SetColor(engine::Color{0.86f, 0.25f, 0.36f, 1});
        engine::GameObject* ribbon = engine::GameObject::Create("Ribbon", &root);
        ribbon->AddComponent<engine::RectTransform>()->SetSizeDelta({16, 84});
        ribbon->AddComponent<engine::Image>()->SetColor(engine::Color{1, 0.84f, 0.3f, 1});
        engine::GameObject* lid = engine::GameObject::Create("Lid", &root);
        auto* lidRect = lid->AddComponent<engine::RectTransform>();
        lidRect->SetSizeDelta({96, 24});
        // Half the box's height of 84, which centres the lid on the top edge.
        lidRect->SetAnchoredPosition({0, 42});
        auto* lidImage = lid->AddComponent<engine::Image>();
        lidImage->SetSprite(engine::Sprite::RoundedBox(8));
        lidImage->SetColor(engine::Color{0.95f, 0.35f, 0.45f, 1});
        // Unlike the pin's, this animator stays enabled: AnimateGiftAndGiveRewards plays its clip
        // without enabling it.
        root.AddComponent<engine::Animator>()->LoadController("LevelGift");
    });
}
