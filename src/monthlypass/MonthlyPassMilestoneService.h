/*
 * Declares the object through which the pass's milestone state is asked and changed. Questions are
 * answered from the XP in the player's record and the copies built by InitializeMilestones(). A
 * changing method may return before its save is answered, so the outcome arrives through bus
 * messages, popups or, for AddXp(), the callback. It cannot be copied, because its subscription
 * and pending callbacks hold its address.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "foundation/Reward.h"
#include "foundation/Subscription.h"
#include "monthlypass/MonthlyPassMilestone.h"

namespace MonthlyPass::Logic {

class MonthlyPassService;
class MonthlyPassDao;
class MonthlyPassUIController;

// The milestone track: which milestone the season's XP is filling, which rewards are open, and
// the changes to them (XP, claims, premium, creatures), each saved at once and taken back exactly
// when the save fails.
class MonthlyPassMilestoneService {
public:
    // Serves both as the least lives cap under premium and as the lives set on activation.
    static constexpr int32_t LivesRewardAmount = 10;

    struct ProgressInfo {
        int32_t NextMilestoneNumber = 0;
        int32_t XpInCurrentMilestone = 0;
        int32_t XpNeededToAdvance = 0;
        bool operator==(const ProgressInfo&) const = default;
    };

    explicit MonthlyPassMilestoneService(MonthlyPassService& service);
    ~MonthlyPassMilestoneService();
    MonthlyPassMilestoneService(const MonthlyPassMilestoneService&) = delete;
    MonthlyPassMilestoneService& operator=(const MonthlyPassMilestoneService&) = delete;
    void Dispose();

    // The reference stays valid, but its elements are replaced whenever InitializeMilestones()
    // runs, so do not keep pointers to them.
    const std::vector<MonthlyPassMilestone>& Milestones() const { return _milestones; }
    void InitializeMilestones();

    int32_t CumulativeXp() const;
    bool PremiumActivated() const;
    MonthlyPassDao* Dao() const;
    MonthlyPassUIController* UIController() const;
    int32_t CurrentMilestoneNumber() const { return GetCurrentMilestoneNumber(CumulativeXp()); }
    // 0 while no milestone is reached.
    int32_t LastUnlockedMilestoneNumber() const;
    bool ShouldEnableCta() const;

    // These four work on the numbers passed in and not on the record's XP, so a caller can ask
    // about another total, such as one from before a gain.
    int32_t GetCurrentMilestoneNumber(int32_t cumulativeXp) const;
    int32_t GetXpToReachMilestone(int32_t milestoneNumber) const;
    int32_t GetXpInCurrentMilestone(int32_t cumulativeXp, int32_t milestoneNumber) const;
    ProgressInfo GetProgressInfo(int32_t cumulativeXp) const;

    bool IsRegularMilestoneRewardLocked(const MonthlyPassMilestone& milestone) const;
    bool IsPremiumMilestoneRewardLocked(const MonthlyPassMilestone& milestone) const;

    void AddXp(int32_t amount, std::function<void(bool success)> callback, bool showErrorPopupIfFailed);
    void ClaimRegularMilestoneReward(const MonthlyPassMilestone& milestone);
    void ClaimPremiumMilestoneReward(const MonthlyPassMilestone& milestone);
    void ClaimMilestoneReward(int32_t milestoneNumber, bool isPremium, std::vector<Reward> rewards);
    void ActivatePremium();

private:
    void OnClaimCreature(int32_t creatureIndex);
    void AfterClaimMilestoneReward(const std::vector<Reward>& rewards);
    int32_t TotalXp() const;

    // Held by reference, so the service has to outlive this object.
    MonthlyPassService& _service;
    std::vector<MonthlyPassMilestone> _milestones;
    CustomEventSystem::Subscription _claimCreature;
    // Shared with pending callbacks, which can still read it once this object is gone.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace MonthlyPass::Logic
