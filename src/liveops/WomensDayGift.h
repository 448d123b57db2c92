#pragma once

#include "liveops/CollectableEvent.h"
#include "player/KPlayerPrefs.h"

// The women's day gift. Stored device-wide under its key; its class name keys the claimed versions.
class WomensDayGift : public CollectableEvent, public IRemoteGift {
public:
    static constexpr const char* collectedKey = KPlayerPrefs::WOMENS_DAY_GIFT;
    static constexpr const char* className = "WomensDayGift";
    static constexpr const char* rewardProduct = "womens_day";

    void Collect() override;
    // Stored with the popup that offers it, which reading ignores.
    template <class F>
    void JsonFields(F& f) {
        CollectableEvent::JsonFields(f);
        f.writeOnly("popupType", static_cast<int32_t>(popupType()));
    }
    KSingletonePopupController::PopupType popupType() const override {
        return KSingletonePopupController::PopupType::PopupWomensDayGift;
    }
};
