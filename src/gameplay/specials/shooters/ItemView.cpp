#include "gameplay/specials/shooters/ItemView.h"

#include "engine/Templates.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"
#include "shell/ui/RewardTypeIconResources.h"

void ItemView::Init(const Reward& reward) {
    const RewardTypeIconResources& icons = references ? *references : RewardTypeIconResources::Shipped();
    if (engine::Image* i = image.get())
        if (engine::SpritePtr sprite = icons.GetRewardSprite(reward.type)) i->SetSprite(std::move(sprite));
    SetCount(reward.GetAmountString());
    if (Reward::IsTimed(reward.type)) SetTimerText();
}

void ItemView::SetCount(const std::string& text) {
    if (engine::Text* t = amountText.get()) {
        t->SetText(text);
        t->gameObject().SetActive(true);
    }
}

void ItemView::SetTimerText() {
    if (engine::GameObject* bar = amountBar.get()) bar->SetActive(false);
    if (engine::GameObject* bar = timerBar.get()) bar->SetActive(true);
    if (engine::Text* t = timerText.get()) t->SetText(amountText.get() ? amountText.get()->text() : std::string());
}

void ItemView::RegisterTemplate() {
    engine::Templates::Register(TemplateName, [](engine::GameObject& root) {
        using engine::Color;
        using engine::DefaultControls;
        root.AddComponent<engine::RectTransform>()->SetSizeDelta({96, 120});
        engine::GameObject* icon = DefaultControls::CreateImage(&root, "Icon", {72, 72}, Color::White());
        icon->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 16});
        auto bar = [&](const char* name, Color colour) {
            engine::GameObject* made = DefaultControls::CreateImage(&root, name, {88, 28}, colour);
            made->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, -40});
            engine::GameObject* label = DefaultControls::CreateText(made, "Text", "", 20, Color::White());
            label->GetComponent<engine::RectTransform>()->SetSizeDelta({88, 28});
            label->GetComponent<engine::Text>()->SetAlignment(engine::TextAnchor::MiddleCenter);
            return std::pair{made, label->GetComponent<engine::Text>()};
        };
        auto [amount, amountLabel] = bar("AmountBar", Color{0.45f, 0.3f, 0.15f, 1});
        auto [timer, timerLabel] = bar("TimerBar", Color{0.2f, 0.45f, 0.8f, 1});
        timer->SetActive(false);
        auto* view = root.AddComponent<ItemView>();
        view->image = icon->GetComponent<engine::Image>()->handle<engine::Image>();
        view->amountBar = amount->handle();
        view->amountText = amountLabel->handle<engine::Text>();
        view->timerBar = timer->handle();
        view->timerText = timerLabel->handle<engine::Text>();
    });
}
