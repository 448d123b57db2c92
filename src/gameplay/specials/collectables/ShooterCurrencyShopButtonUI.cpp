/*
 * Shows the gem balance and keeps it current by listening to EconomyWrapper while the component is
 * enabled. OnEnable and OnDisable pair the subscription, and each route to the label goes through
 * Show, which asks the wrapper for the balance afresh. The tap is wired separately in Start.
 */
#include "gameplay/specials/collectables/ShooterCurrencyShopButtonUI.h"

#include "backend/economy/EconomyWrapper.h"
#include "engine/GameObject.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Placement.h"
#include "gameplay/MarbleArt.h"
#include "gameplay/specials/shooters/ShooterManager.h"

void ShooterCurrencyShopButtonUI::Start() {
    engine::Button* tap = button.get();
    if (!tap) return;
    // Clearing first keeps a single listener on the button, so one tap opens the shop once.
    tap->onClick.RemoveAllListeners();
    tap->onClick.AddListener([] { ShooterManager::Instance().OpenShooterShop(false); });
}

void ShooterCurrencyShopButtonUI::OnEnable() {
    // Changes made while the button was disabled were not heard, so the balance is read again on
    // each enable.
    Show();
    if (subscription_) return;
    // The listener holds a handle instead of `this`; once the component is gone the handle yields
    // null and the call does nothing.
    engine::Handle<ShooterCurrencyShopButtonUI> self = handle<ShooterCurrencyShopButtonUI>();
    subscription_ = EconomyWrapper::Instance().onCurrencyChange.AddListener(
        [self](const std::string& currency, int32_t balance) {
            if (auto* ui = self.get()) ui->OnCurrencyChange(currency, balance);
        });
}

void ShooterCurrencyShopButtonUI::OnDisable() {
    if (!subscription_) return;
    EconomyWrapper::Instance().onCurrencyChange.RemoveListener(subscription_);
    // Zero means "not subscribed"; without this reset the next OnEnable would return early and
    // never listen again.
    subscription_ = 0;
}

void ShooterCurrencyShopButtonUI::OnCurrencyChange(const std::string& currency, int32_t) {
    // The service's new balance alone would drop the gems still queued on the device.
    if (currency == EconomyWrapper::Gem) Show();
}

void ShooterCurrencyShopButtonUI::Show() {
    if (auto* text = currentAmount.get())
        text->SetText(std::to_string(EconomyWrapper::Instance().GetBalance(EconomyWrapper::Gem)));
}

ShooterCurrencyShopButtonUI* ShooterCurrencyShopButtonUI::Build(engine::GameObject& parent, float x) {
    constexpr engine::Vector2 size{128, 56};
    engine::GameObject* object =
        engine::DefaultControls::CreateImage(&parent, "ShooterCurrencyButton", size, engine::Color::FromRGBA8(12, 18, 40, 220));
    engine::PlaceAt(object, {0, 0.5f}, size, {x, 0});
    auto* face = object->GetComponent<engine::Image>();
    face->SetRaycastTarget(true);
    auto* tap = object->AddComponent<engine::Button>();
    tap->SetTargetGraphic(face);
    engine::GameObject* icon = engine::CreatePlaced(object, "Gem", {0, 0.5f}, {46, 46}, {4, 0});
    auto* image = icon->AddComponent<engine::Image>();
    image->SetSprite(MarbleArt::HudIcon("gem"));
    image->SetPreserveAspect(true);
    // Picture and label let the pointer through, so the face, the button's target graphic, takes
    // the tap.
    image->SetRaycastTarget(false);
    engine::GameObject* label = engine::DefaultControls::CreateText(object, "Amount", "0", 30, engine::Color::White());
    engine::PlaceAt(label, {1, 0.5f}, {76, 50}, {-6, 0});
    auto* text = label->GetComponent<engine::Text>();
    text->SetAlignment(engine::TextAnchor::MiddleRight);
    text->SetRaycastTarget(false);
    // Added last, so its first show finds the label.
    auto* ui = object->AddComponent<ShooterCurrencyShopButtonUI>();
    ui->currentAmount = text->handle<engine::Text>();
    ui->button = tap->handle<engine::Button>();
    // Show skips an empty text handle, so any call made before the handles were set wrote nothing;
    // this one fills in the number.
    ui->Show();
    return ui;
}
