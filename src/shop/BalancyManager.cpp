/*
 * Starts the live-ops service for the player, keeps the outcome in userData_, and removes offers
 * from a list held by reference, so a removal also shows to the list's owner. Initialize has to
 * finish before InitializeLiveOps or the segment transfer has an effect, because both depend on
 * userData_.connected. The payer segment and debug environment helpers are static and need no
 * started service.
 */
#include "shop/BalancyManager.h"

#include <array>
#include <cstddef>

#include "engine/Log.h"
#include "foundation/InternetConnectivity.h"
#include "platform/LiveOpsOffers.h"
#include "player/KPlayerPrefs.h"
#include "player/UserUniqueId.h"

engine::Routine BalancyManager::Initialize() {
    if (!InternetConnectivity::Check()) co_return;
    userData_.userId = UserUniqueId::Get();
    engine::Task<void> started = platform::LiveOpsOffers().Start(userData_.userId);
    auto answered = [started] { return started.IsDone(); };
    co_await engine::WaitUntil(answered);
    userData_.connected = started.IsSuccessful();
    // Read whether or not the start succeeded, so userData_ also reflects a hand-over from an
    // earlier session.
    userData_.segmentTransferred = KPlayerPrefs::GetInt(kSegmentTransferredKey, 0) != 0;
    if (!userData_.connected)
        engine::Log::Warning("The live-ops offer service did not start: " + started.ErrorMessage());
}

void BalancyManager::InitializeLiveOps() {
    liveOpsStarted_ = userData_.connected;
}

void BalancyManager::TransferOldSegmentationToBalancyIfNeeded(bool force) {
    if (!InternetConnectivity::Check() || !userData_.connected) return;
    if (KPlayerPrefs::GetInt(kSegmentTransferredKey, 0) != 0 && !force) return;
    KPlayerPrefs::SetInt(kSegmentTransferredKey, 1);
    userData_.segmentTransferred = true;
}

void BalancyManager::ClearBalancyUserData() {
    userData_ = UserData{};
    liveOpsStarted_ = false;
}

void BalancyManager::ClearWelcomePackData() {
    for (auto it = offers_.begin(); it != offers_.end();) {
        if (!(*it)->IsWelcomePack()) {
            ++it;
            continue;
        }
        // The offer leaves the list before Release runs, and this pointer keeps it alive until
        // then. erase returns the following entry, so this branch must not advance the iterator
        // itself.
        std::shared_ptr<RemoteOffer> released = std::move(*it);
        it = offers_.erase(it);
        released->Release();
    }
}

void BalancyManager::ClearWelcomePackFromCache() {
    KPlayerPrefs::DeleteKey(KPlayerPrefs::BALANCY_EVENTS_CACHE);
}

bool BalancyManager::DestroyOfferOfClass(std::type_index type) {
    for (auto it = offers_.begin(); it != offers_.end(); ++it) {
        const RemoteOffer& offer = **it;
        // Compares the object's dynamic class, so an offer derived from the wanted class is passed
        // over, although FindOffer would return it.
        if (std::type_index(typeid(offer)) != type) continue;
        std::shared_ptr<RemoteOffer> released = std::move(*it);
        offers_.erase(it);
        released->Release();
        return true;
    }
    return false;
}

int32_t BalancyManager::GetSegmentation() {
    return SegmentOf(LargestPayment);
}

int32_t BalancyManager::SegmentOf(double largestPayment) {
    // Written as a negation so that NaN also ends here with 0.
    if (!(largestPayment > 0)) return 0;
    constexpr std::array<double, 5> kUpTo = {2.5, 7, 16, 35, 55};
    // Upper bounds are inclusive: 7 stops at index 1 and gives 2, 7.01 gives 3, and 60 passes
    // every bound and gives 0.
    for (std::size_t i = 0; i < kUpTo.size(); ++i)
        if (largestPayment <= kUpTo[i]) return static_cast<int32_t>(i + 1);
    return 0;
}

const char* BalancyManager::EnvironmentName(Environment environment) {
    switch (environment) {
        case Environment::Development: return "Development";
        case Environment::Production: return "Production";
        case Environment::Stage: break;
    }
    return "Stage";
}

std::optional<BalancyManager::Environment> BalancyManager::ParseEnvironment(const std::string& name) {
    // Matches against EnvironmentName, so the names written and read stay the same; the comparison
    // is case-sensitive.
    for (Environment e : {Environment::Development, Environment::Stage, Environment::Production})
        if (name == EnvironmentName(e)) return e;
    return std::nullopt;
}

BalancyManager::Environment BalancyManager::DebugEnvironment() {
    const std::string stored = KPlayerPrefs::GetString(KPlayerPrefs::BALANCY_DEBUG_ENVIRONMENT, "Stage", true);
    return ParseEnvironment(stored).value_or(Environment::Stage);
}

void BalancyManager::SetDebugEnvironment(Environment environment) {
    KPlayerPrefs::SetString(KPlayerPrefs::BALANCY_DEBUG_ENVIRONMENT, EnvironmentName(environment), true);
}
