/*
 * Builds the offer's reward cell and switches it between two bars, a plain count and a timer
 * style. The template creates both bars and stores handles to them; SetTimerText then hides one
 * and shows the other. The count has to be filled in first, because its text is what the timer
 * takes over.
 */
#include "shop/OfferRewardItem.h"

#include "engine/Templates.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

void OfferRewardItem::SetTimerText() {
    if (auto* bar = amountBar.get()) bar->SetActive(false);
    if (auto* bar = timerBar.get()) bar->SetActive(true);
    // The text is copied once, so a count changed later does not reach the timer until this runs
    // again. Without a count label the timer is blank.
    if (auto* timer = timerText.get()) timer->SetText(countText ? countText->text() : std::string());
}

// Reads the bar's own active flag rather than a separate field, so it cannot disagree with what
// SetTimerText did. A missing bar counts as no timer.
bool OfferRewardItem::ShowsTimer() const {
    const auto* bar = timerBar.get();
    return bar && bar->activeSelf();
}

void OfferRewardItem::RegisterTemplate() {
    engine::Templates::Register(TemplateName, [](engine::GameObject& root) {
        using engine::Color;
        root.SetActive(false);
        root.AddComponent<engine::RectTransform>()->SetSizeDelta({72, 92});
        engine::GameObject* icon =
            engine::DefaultControls::CreateImage(&root, "Icon", {56, 56}, Color::White());
        icon->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 14});

        engine::GameObject* amount = engine::GameObject::Create("AmountBar", &root);
        amount->AddComponent<engine::RectTransform>()->SetSizeDelta({72, 24});
        amount->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, -30});
        engine::GameObject* count =
            engine::DefaultControls::CreateText(amount, "Count", "", 18, Color{0.3f, 0.2f, 0.1f, 1});
        count->GetComponent<engine::RectTransform>()->SetSizeDelta({72, 24});
        count->GetComponent<engine::Text>()->SetAlignment(engine::TextAnchor::MiddleCenter);

        // The timer style: a dark pill with light text.
        engine::GameObject* timer =
            engine::DefaultControls::CreateImage(&root, "TimerBar", {70, 24}, Color{0.25f, 0.2f, 0.45f, 1});
        // Same position as the amount bar, so switching the bars does not move the amount within
        // the cell.
        timer->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, -30});
        engine::GameObject* timerLabel =
            engine::DefaultControls::CreateText(timer, "TimerText", "", 16, Color::White());
        timerLabel->GetComponent<engine::RectTransform>()->SetSizeDelta({70, 24});
        timerLabel->GetComponent<engine::Text>()->SetAlignment(engine::TextAnchor::MiddleCenter);
        // A new cell starts in the count style, with the timer hidden until SetTimerText is
        // called.
        timer->SetActive(false);

        auto* item = root.AddComponent<OfferRewardItem>();
        // image and countText come from the base reward cell; the other three handles belong to
        // the timer style.
        item->image = icon->GetComponent<engine::Image>()->handle<engine::Image>();
        item->countText = count->GetComponent<engine::Text>()->handle<engine::Text>();
        item->amountBar = amount->handle();
        item->timerBar = timer->handle();
        item->timerText = timerLabel->GetComponent<engine::Text>()->handle<engine::Text>();
    });
}
