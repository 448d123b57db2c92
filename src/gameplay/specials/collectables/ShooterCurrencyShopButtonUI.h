#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

// The gem balance on a screen's header: the balance with the gems still waiting on the device,
// kept up to date while it shows; a tap opens the shooter shop.
class ShooterCurrencyShopButtonUI : public engine::Component {
public:
    engine::Handle<engine::Text> currentAmount;
    engine::Handle<engine::Button> button;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCurrencyChange(const std::string& currency, int32_t newBalance);

    // A gem and its count as a button under `parent`, its left edge `x` from the parent's left,
    // centred on the parent's middle line.
    static ShooterCurrencyShopButtonUI* Build(engine::GameObject& parent, float x);

private:
    void Show();
    uint64_t subscription_ = 0;
};
