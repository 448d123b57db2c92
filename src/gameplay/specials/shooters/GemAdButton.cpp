#include "gameplay/specials/shooters/GemAdButton.h"

#include "backend/economy/EconomyWrapper.h"
#include "engine/Templates.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Extensions.h"
#include "gameplay/specials/shooters/ShooterManager.h"
#include "shop/AdsManager.h"

using CustomEventSystem::InternetConnectivityChangedMessage;
using CustomEventSystem::Notifier;

namespace {
constexpr float kWaitCheckSeconds = 1.0f;

engine::TimeSpan GemAdWait() {
    const AdsManager* ads = AdsManager::Instance();
    return ads ? ads->AdAvailableIn<GemAd>() : engine::TimeSpan();
}
}  // namespace

void GemAdButton::Start() {
    if (engine::Text* amount = adRewardAmount.get())
        amount->SetText("x" + std::to_string(ShooterManager::Instance().GemAdCount));
    RefreshTimer();
}

void GemAdButton::OnEnable() {
    Notifier::Instance().Subscribe(this, &GemAdButton::OnInternetConnectionChanged);
}

void GemAdButton::OnDisable() {
    Notifier::Instance().Unsubscribe(this, &GemAdButton::OnInternetConnectionChanged);
}

void GemAdButton::OnInternetConnectionChanged(const InternetConnectivityChangedMessage&) {
    RefreshTimer();
}

void GemAdButton::RefreshTimer() {
    StopCoroutine(_timerCoroutine);
    engine::Button* button = watchAdButton.get();
    AdsManager* ads = AdsManager::Instance();
    if (ads && ads->IsAdReady<GemAd>(true)) {
        if (button)
            Extensions::SetListenerWithSound(button->onClick, std::function<void()>([self = handle<GemAdButton>()] {
                                                 if (AdsManager* a = AdsManager::Instance())
                                                     a->PlayAd<GemAd>(
                                                         [self] {
                                                             if (GemAdButton* b = self.get()) b->GiveReward();
                                                         },
                                                         true, "gem");
                                             }));
        if (engine::GameObject* r = root.get()) r->SetActive(true);
        return;
    }
    if (GemAdWait() <= engine::TimeSpan()) {
        // Neither a video nor a wait: no offer at all rather than a dead button.
        if (button)
            if (engine::GameObject* container = button->gameObject().parent()) container->SetActive(false);
        return;
    }
    if (button) button->onClick.RemoveAllListeners();
    if (engine::GameObject* r = root.get()) r->SetActive(false);
    _timerCoroutine = StartCoroutine(UpdateTimer());
}

engine::Routine GemAdButton::UpdateTimer() {
    for (;;) {
        if (GemAdWait() <= engine::TimeSpan()) break;
        co_await engine::WaitForSeconds(kWaitCheckSeconds);
    }
    // Ends this routine's handle first so RefreshTimer does not stop the routine it runs from.
    _timerCoroutine = {};
    RefreshTimer();
}

void GemAdButton::GiveReward() {
    EconomyWrapper::Instance().AddCoin(EconomyWrapper::Gem, ShooterManager::Instance().GemAdCount, "ShooterShopAD");
    RefreshTimer();
}

void GemAdButton::RegisterTemplate() {
    engine::Templates::Register(TemplateName, [](engine::GameObject& object) {
        using engine::Color;
        using engine::DefaultControls;
        object.AddComponent<engine::RectTransform>()->SetSizeDelta({180, 80});
        // The container that hides when nothing can be offered.
        engine::GameObject* container = engine::GameObject::Create("Container", &object);
        container->AddComponent<engine::RectTransform>()->SetSizeDelta({180, 80});
        engine::GameObject* button = DefaultControls::CreateButton(container, "WatchAdButton", "", {170, 72});
        engine::GameObject* offer = engine::GameObject::Create("Root", button);
        offer->AddComponent<engine::RectTransform>()->SetSizeDelta({170, 72});
        engine::GameObject* amount = DefaultControls::CreateText(offer, "AdRewardAmount", "", 30, Color::White());
        amount->GetComponent<engine::RectTransform>()->SetSizeDelta({170, 40});
        amount->GetComponent<engine::Text>()->SetAlignment(engine::TextAnchor::MiddleCenter);
        auto* gem = object.AddComponent<GemAdButton>();
        gem->watchAdButton = button->GetComponent<engine::Button>()->handle<engine::Button>();
        gem->adRewardAmount = amount->GetComponent<engine::Text>()->handle<engine::Text>();
        gem->root = offer->handle();
    });
}
