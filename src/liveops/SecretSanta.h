#pragma once

#include "liveops/CollectableEvent.h"
#include "player/KPlayerPrefs.h"

// The Secret Santa gift, offered to players past level 10. Stored device-wide under its key; its class name keys the claimed versions.
class SecretSanta : public CollectableEvent, public IRemoteGift {
public:
    static constexpr const char* collectedKey = KPlayerPrefs::SECRET_SANTA_COLLECTED;
    static constexpr const char* className = "SecretSanta";
    static constexpr const char* rewardProduct = "secret_santa";

    void Collect() override;
    // Stored with the popup that offers it, which reading ignores.
    template <class F>
    void JsonFields(F& f) {
        CollectableEvent::JsonFields(f);
        f.writeOnly("popupType", static_cast<int32_t>(popupType()));
    }
    KSingletonePopupController::PopupType popupType() const override {
        return KSingletonePopupController::PopupType::PopupSecretSantaGift;
    }
};
