#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

#include "backend/api/KDBWebService.h"
#include "engine/JsonRecord.h"
#include "foundation/TimeProvider.h"
#include "player/KPlayerPrefs.h"
#include "shell/KDebug.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shop/KShopController.h"

// The dated one-time gifts (SecretSanta, BirthdayGift, WomensDayGift): their delivery from the
// backend and their offer when the home screen or the map opens.
class CollectablesController {
public:
    // Keeps a delivered gift when none is stored or it is a newer version.
    template <class T>
    static void InitializeCollectable(const std::string& json) {
        auto parsed = engine::JsonRecord::Parse<T>(json);
        if (!parsed) {
            KDebug::LogError("Serialization failed: " + parsed.error());
            return;
        }
        auto stored = KPlayerPrefs::GetCollectableData<T>(T::collectedKey);
        if (!stored || stored->Version < parsed->Version) KPlayerPrefs::SetCollectableData(T::collectedKey, *parsed);
    }

    // Queues the gift's popup while it is stored, not collected, strictly inside its window and,
    // with `shouldCheckRemote`, not among the versions claimed on any device.
    template <class T>
    static void CheckGift(bool shouldCheckRemote) {
        auto gift = KPlayerPrefs::GetCollectableData<T>(T::collectedKey);
        if (!gift || gift->IsCollected) return;
        const engine::DateTime now = TimeProvider::Current().UtcNow();
        if (!(now > gift->StartDate && now < gift->EndDate)) return;
        if (shouldCheckRemote && !CheckIfUserClaimedRemote<T>(gift->Version)) return;
        if (auto* popups = KSingletonePopupController::Instance()) popups->ShowPopupLater(gift->popupType());
    }

    // True while the version is NOT in the claimed-gifts record.
    template <class T>
    static bool CheckIfUserClaimedRemote(int32_t version) {
        auto claimed = KPlayerPrefs::GetConsumedGifts();
        if (!claimed) return true;
        auto list = claimed->find(T::className);
        if (list == claimed->end()) return true;
        return std::find(list->second.begin(), list->second.end(), version) == list->second.end();
    }

    // Records the version as claimed: sent to the backend, then kept on the device.
    template <class T>
    static void ClaimGift(int32_t version) {
        KPlayerPrefs::IntListMap claimed = KPlayerPrefs::GetConsumedGifts().value_or(KPlayerPrefs::IntListMap{});
        std::vector<int32_t>& list = claimed[T::className];
        if (std::find(list.begin(), list.end(), version) == list.end()) list.push_back(version);
        if (KDBWebService* client = KDBWebService::Instance()) client->SetCollectedGifts(claimed);
        KPlayerPrefs::SetConsumedGifts(claimed);
    }

    // A gift's Collect: marked and stored first, so that a failed grant cannot offer it again.
    template <class T>
    static void Collect(T& gift) {
        gift.IsCollected = true;
        KPlayerPrefs::SetCollectableData(T::collectedKey, gift);
        KShopController::ClaimRewards(gift.Rewards, T::rewardProduct, T::rewardProduct);
        ClaimGift<T>(gift.Version);
    }

    // Collects the gift stored for T; false when none is stored or it is collected already (a
    // second copy of its popup grants nothing).
    template <class T>
    static bool CollectStored() {
        auto gift = KPlayerPrefs::GetCollectableData<T>(T::collectedKey);
        if (!gift || gift->IsCollected) return false;
        gift->Collect();
        return true;
    }
};
