#pragma once

#include "liveops/CollectableEvent.h"
#include "player/KPlayerPrefs.h"

// The birthday gift. Stored device-wide under its key; its class name keys the claimed versions.
class BirthdayGift : public CollectableEvent, public IRemoteGift {
public:
    static constexpr const char* collectedKey = KPlayerPrefs::BIRTHDAY_GIFT_COLLECTED;
    static constexpr const char* className = "BirthdayGift";
    static constexpr const char* rewardProduct = "birthday_gift";

    void Collect() override;
    // Stored with the popup that offers it, which reading ignores.
    template <class F>
    void JsonFields(F& f) {
        CollectableEvent::JsonFields(f);
        f.writeOnly("popupType", static_cast<int32_t>(popupType()));
    }
    KSingletonePopupController::PopupType popupType() const override {
        return KSingletonePopupController::PopupType::PopupBirthdayGift;
    }
};
