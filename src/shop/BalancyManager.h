#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/Routine.h"
#include "shop/offers/RemoteOffer.h"

// The manager of the remote offers: it wraps the remote live-ops service (the platform's offer
// seam) and fills the offer list it shares with the live-ops service.
class BalancyManager {
public:
    // The remote service's profile of the player.
    struct UserData {
        std::string userId;
        // The service answered the start.
        bool connected = false;
        // The old payer segment was handed over.
        bool segmentTransferred = false;
    };

    explicit BalancyManager(std::vector<std::shared_ptr<RemoteOffer>>& offers) : offers_(offers) {}

    // Online: connects the remote service for the player; offline it does nothing.
    engine::Routine Initialize();
    // The service's live ops (its offers) start once connected; nothing before.
    void InitializeLiveOps();
    // Online and connected: marks the player's segment as handed over, once unless forced.
    void TransferOldSegmentationToBalancyIfNeeded(bool force);
    void ClearBalancyUserData();
    void ClearWelcomePackData();
    void ClearWelcomePackFromCache();

    const UserData& userData() const { return userData_; }
    bool liveOpsStarted() const { return liveOpsStarted_; }

    // The first offer of the list that is a T, or none.
    template <class T>
    static T* FindOffer(const std::vector<std::shared_ptr<RemoteOffer>>& offers) {
        for (const auto& offer : offers)
            if (auto* found = dynamic_cast<T*>(offer.get())) return found;
        return nullptr;
    }
    template <class T>
    T* GetOffer() const {
        return FindOffer<T>(offers_);
    }
    template <class T>
    bool IsOfferActive() const {
        return GetOffer<T>() != nullptr;
    }
    template <class T>
    void DestroyOffer() {
        DestroyOfferOfClass(typeid(T));
    }
    // The first offer of exactly this class leaves the list and is released.
    bool DestroyOfferOfClass(std::type_index type);

    static constexpr const char* kSegmentTransferredKey = "BALANCY_SEGMENT_TRANSFERRED";
    static constexpr const char* kWelcomePackKey = "BALANCY_WELCOME_PACK";

    // The largest payment of the service's payment profile, in US dollars; 0 while none came.
    static inline double LargestPayment = 0;

    // 0 for no payment, then 1 to 5 by the largest payment (up to 2.5, 7, 16, 35, 55); above 55
    // the profile counts as unknown (0).
    static int32_t GetSegmentation();
    static int32_t SegmentOf(double largestPayment);

    // The service's environment for the next start, stored by name (Stage when none or unknown).
    enum class Environment : int32_t { Development = 0, Stage = 1, Production = 2 };
    static Environment DebugEnvironment();
    static void SetDebugEnvironment(Environment environment);
    static const char* EnvironmentName(Environment environment);
    static std::optional<Environment> ParseEnvironment(const std::string& name);

private:
    std::vector<std::shared_ptr<RemoteOffer>>& offers_;
    UserData userData_;
    bool liveOpsStarted_ = false;
};
