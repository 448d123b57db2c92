/*
 * Works out the track's state from the record's cumulative XP: goals are added up in list order to
 * find the milestone being filled, and the lock, progress and badge answers follow from it. A
 * change edits the shared record first, then starts SaveDataAsync, whose answer either carries on
 * or undoes the edit. Claims and premium rebuild the milestone list before they notify the bus, so
 * listeners that read it see the new flags. The save callbacks hold the alive flag and the record
 * themselves, because the service may be disposed before the answer arrives.
 */
#include "monthlypass/MonthlyPassMilestoneService.h"

#include <algorithm>
#include <string>
#include <utility>

#include "foundation/Notifier.h"
#include "monthlypass/MonthlyPassAnalyticsTracker.h"
#include "monthlypass/MonthlyPassDao.h"
#include "monthlypass/MonthlyPassMessages.h"
#include "monthlypass/MonthlyPassService.h"
#include "monthlypass/MonthlyPassUIController.h"
#include "player/KPlayer.h"
#include "shop/KShopController.h"

namespace MonthlyPass::Logic {

namespace ces = CustomEventSystem;

// The service must already have its config and player data, since both are read here. The lives
// cap is static in KPlayer and is raised again from the saved premium flag; std::max leaves a
// higher cap as it is.
MonthlyPassMilestoneService::MonthlyPassMilestoneService(MonthlyPassService& service) : _service(service) {
    InitializeMilestones();
    if (PremiumActivated()) KPlayer::maxLives = std::max(KPlayer::maxLives, LivesRewardAmount);
    _claimCreature = ces::Notifier::Instance().Subscribe<ces::MonthlyPassClaimCreatureMessage>(
        [this](const ces::MonthlyPassClaimCreatureMessage& m) { OnClaimCreature(m.CreatureIndex); });
}

MonthlyPassMilestoneService::~MonthlyPassMilestoneService() { Dispose(); }

// Pending callbacks check the flag before they touch this object, and the reset ends the creature
// subscription. The destructor calls this too, so it may run twice.
void MonthlyPassMilestoneService::Dispose() {
    *_alive = false;
    _claimCreature.Reset();
}

// The Dao must exist whenever the methods below run. A null UIController() is allowed and only
// means that no popup is shown or closed.
MonthlyPassDao* MonthlyPassMilestoneService::Dao() const { return _service.Dao().get(); }
MonthlyPassUIController* MonthlyPassMilestoneService::UIController() const { return _service.UIController(); }
int32_t MonthlyPassMilestoneService::CumulativeXp() const { return Dao()->Data()->CumulativeXp; }
bool MonthlyPassMilestoneService::PremiumActivated() const { return Dao()->Data()->PremiumActivated; }

// Matches player entries by number, not by position, and keeps the configuration's order. The
// milestones are copies, so this has to run after a saved claim, or ShouldEnableCta() would still
// count the old flags. References into Milestones() do not survive it.
void MonthlyPassMilestoneService::InitializeMilestones() {
    _milestones.clear();
    const auto& played = Dao()->Data()->MilestoneTrackPlayerData.Milestones;
    for (const MonthlyPassMilestoneConfig& config : _service.Config()->MilestoneTrackConfig.Milestones) {
        auto entry = std::find_if(played.begin(), played.end(), [&](const MonthlyPassMilestonePlayerData& p) {
            return p.MilestoneNumber == config.MilestoneNumber;
        });
        // A record missing an entry (an older track) reads as nothing claimed.
        _milestones.emplace_back(config, entry != played.end() ? *entry
                                                              : MonthlyPassMilestonePlayerData{config.MilestoneNumber});
    }
}

int32_t MonthlyPassMilestoneService::TotalXp() const {
    int32_t total = 0;
    for (const auto& m : _milestones) total += m.XpGoal;
    return total;
}

// The milestone being filled is the first whose running total exceeds the XP, so a goal met
// exactly moves on. With goals 10, 20 and 30 for numbers 0 to 2, 9 XP gives 0, 10 gives 1 and 30
// gives 2. From 60 on the last number is kept; an empty track gives 0.
int32_t MonthlyPassMilestoneService::GetCurrentMilestoneNumber(int32_t cumulativeXp) const {
    if (_milestones.empty()) return 0;
    int32_t sum = 0;
    for (const auto& m : _milestones) {
        sum += m.XpGoal;
        if (sum > cumulativeXp) return m.MilestoneNumber;
    }
    return _milestones.back().MilestoneNumber;
}

// Leaves out the milestone's own goal: with goals 10, 20 and 30 for numbers 0 to 2, number 2
// starts at 30 XP. A number past the end gives the whole track's total, which GetProgressInfo()
// relies on at the last milestone.
int32_t MonthlyPassMilestoneService::GetXpToReachMilestone(int32_t milestoneNumber) const {
    int32_t sum = 0;
    for (const auto& m : _milestones)
        if (m.MilestoneNumber < milestoneNumber) sum += m.XpGoal;
    return sum;
}

int32_t MonthlyPassMilestoneService::GetXpInCurrentMilestone(int32_t cumulativeXp, int32_t milestoneNumber) const {
    return cumulativeXp - GetXpToReachMilestone(milestoneNumber);
}

// With goals 10, 20 and 30 for numbers 0 to 2, 15 XP is in milestone 1, which starts at 10, so the
// result is {2, 5, 20}.
MonthlyPassMilestoneService::ProgressInfo MonthlyPassMilestoneService::GetProgressInfo(int32_t cumulativeXp) const {
    const int32_t n = GetCurrentMilestoneNumber(cumulativeXp);
    const int32_t reach = GetXpToReachMilestone(n);
    return {n + 1, cumulativeXp - reach, GetXpToReachMilestone(n + 1) - reach};
}

// A reward opens once its milestone is filled, so the one being filled is still locked.
bool MonthlyPassMilestoneService::IsRegularMilestoneRewardLocked(const MonthlyPassMilestone& milestone) const {
    const int32_t xp = CumulativeXp();
    const int32_t current = GetCurrentMilestoneNumber(xp);
    // The last milestone stays current even when it is full, so the comparison below would keep it
    // locked. With goals 10, 20 and 30, this line opens the whole track from 60 XP on.
    if (!_milestones.empty() && current == _milestones.back().MilestoneNumber && xp >= TotalXp()) return false;
    return milestone.MilestoneNumber >= current;
}

bool MonthlyPassMilestoneService::IsPremiumMilestoneRewardLocked(const MonthlyPassMilestone& milestone) const {
    return !PremiumActivated() || IsRegularMilestoneRewardLocked(milestone);
}

// With goals 10, 20 and 30 for numbers 0 to 2, 35 XP is filling number 2, so 0 and 1 are open and
// the result is 1.
int32_t MonthlyPassMilestoneService::LastUnlockedMilestoneNumber() const {
    int32_t last = 0;
    for (const auto& m : _milestones)
        if (!IsRegularMilestoneRewardLocked(m)) last = m.MilestoneNumber;
    return last;
}

// One open, unclaimed reward is enough, and a premium reward counts only with premium active. The
// claim flags come from the copied milestones but the XP straight from the record, so new XP
// counts before its save is answered.
bool MonthlyPassMilestoneService::ShouldEnableCta() const {
    const bool premium = PremiumActivated();
    for (const auto& m : _milestones) {
        if (IsRegularMilestoneRewardLocked(m)) continue;
        if (!m.RegularRewardClaimed || (premium && !m.PremiumRewardClaimed)) return true;
    }
    return false;
}

// The record has the XP at once. A failed save subtracts the same amount and does not restore an
// old total, so other gains stay: 100 plus 20 plus 5, with the 20 failing, ends at 105.
void MonthlyPassMilestoneService::AddXp(int32_t amount, std::function<void(bool)> callback,
                                        bool showErrorPopupIfFailed) {
    std::shared_ptr<MonthlyPassData> record = Dao()->Data();
    record->AddXp(amount);
    auto alive = _alive;
    Dao()->SaveDataAsync([this, alive, record, amount, callback = std::move(callback),
                          showErrorPopupIfFailed](bool completed, bool saved) {
        const bool success = completed && saved;
        // Called even after Dispose(), so the callback must not count on this service still being
        // there.
        if (callback) callback(success);
        if (success) return;
        // Taken back on the record it was added to, even if the pass moved on meanwhile.
        record->AddXp(-amount);
        if (*alive && showErrorPopupIfFailed)
            if (auto* ui = UIController()) ui->ShowErrorPopup("monthly_pass_failed_to_add_xp");
    });
}

// Number and rewards are passed on as values, so the caller's milestone may be replaced by a
// rebuild before the save is answered.
void MonthlyPassMilestoneService::ClaimRegularMilestoneReward(const MonthlyPassMilestone& milestone) {
    ClaimMilestoneReward(milestone.MilestoneNumber, false, milestone.RegularRewards());
}

void MonthlyPassMilestoneService::ClaimPremiumMilestoneReward(const MonthlyPassMilestone& milestone) {
    ClaimMilestoneReward(milestone.MilestoneNumber, true, milestone.PremiumRewards());
}

// Marks the claim, saves it and only then hands out the rewards, so a claim that failed to save
// grants nothing. The milestone must have an entry in the player's record; without one the error
// popup is shown and nothing changes.
void MonthlyPassMilestoneService::ClaimMilestoneReward(int32_t milestoneNumber, bool isPremium,
                                                       std::vector<Reward> rewards) {
    if (CurrentMilestoneNumber() < milestoneNumber) {
        if (auto* ui = UIController()) ui->ShowErrorPopup("monthly_pass_duplicate_claim_milestone");
        return;
    }
    std::shared_ptr<MonthlyPassData> record = Dao()->Data();
    auto& entries = record->MilestoneTrackPlayerData.Milestones;
    auto entry = std::find_if(entries.begin(), entries.end(),
                              [&](const MonthlyPassMilestonePlayerData& p) { return p.MilestoneNumber == milestoneNumber; });
    if (entry == entries.end()) {
        if (auto* ui = UIController()) ui->ShowErrorPopup("monthly_pass_failed_to_claim_milestone");
        return;
    }
    // An iterator would dangle if the vector reallocated before the save is answered; the index
    // holds as long as entries are not removed or reordered. The captured record lets a failed
    // claim be undone where it was made.
    const size_t index = static_cast<size_t>(entry - entries.begin());
    auto setFlag = [record, index, isPremium](bool value) {
        auto& e = record->MilestoneTrackPlayerData.Milestones[index];
        if (isPremium)
            e.TogglePremiumRewardClaimed(value);
        else
            e.ToggleRegularRewardClaimed(value);
    };
    setFlag(true);
    auto alive = _alive;
    Dao()->SaveDataAsync([this, alive, setFlag, milestoneNumber, isPremium, rewards = std::move(rewards)](
                             bool completed, bool saved) {
        if (!(completed && saved)) {
            setFlag(false);
            if (*alive)
                if (auto* ui = UIController()) ui->ShowErrorPopup("monthly_pass_failed_to_claim_milestone");
            return;
        }
        if (!*alive) return;
        InitializeMilestones();
        ces::Notifier::Instance().Notify(ces::MonthlyPassMilestoneClaimedMessage(milestoneNumber, isPremium));
        const std::string kind = isPremium ? "Premium" : "Regular";
        // For the premium reward of milestone 3 the product is MonthlyPassMilestone3Premium and
        // the reason MonthlyPassMilestonePremium: only the product carries the number.
        const std::string product = "MonthlyPassMilestone" + std::to_string(milestoneNumber) + kind;
        const std::string reason = "MonthlyPassMilestone" + kind;
        // The completion may come after Dispose(), so it checks the flag again and carries its own
        // copy of the rewards.
        KShopController::ClaimRewards(rewards, product, reason, {}, [this, alive, rewards] {
            if (*alive) AfterClaimMilestoneReward(rewards);
        });
        if (auto* tracker = _service.AnalyticsTracker()) tracker->MilestoneClaimed(product, reason);
    });
}

// Reached only through the shop's completion callback, so the claim buttons are released after the
// granting and not already after the save.
void MonthlyPassMilestoneService::AfterClaimMilestoneReward(const std::vector<Reward>& rewards) {
    ces::Notifier::Instance().Notify(ces::MonthlyPassUnblockClaimButtonsMessage{});
    if (auto* ui = UIController()) ui->ShowRewardPopup(rewards);
}

// PremiumActivated() is already true while the save is pending, and a failed save sets it back to
// false. The popup, lives, message and analytics wait for a successful save.
void MonthlyPassMilestoneService::ActivatePremium() {
    std::shared_ptr<MonthlyPassData> record = Dao()->Data();
    record->TogglePremium(true);
    auto alive = _alive;
    Dao()->SaveDataAsync([this, alive, record](bool completed, bool saved) {
        if (!(completed && saved)) {
            record->TogglePremium(false);
            if (*alive)
                if (auto* ui = UIController()) ui->ShowErrorPopup("monthly_pass_failed_to_activate_premium");
            return;
        }
        if (!*alive) return;
        InitializeMilestones();
        if (auto* ui = UIController()) ui->ShowPremiumActivatedPopup();
        // The cap is raised before the lives are set, so that 10 lives fit under it.
        KPlayer::maxLives = std::max(KPlayer::maxLives, LivesRewardAmount);
        KPlayer::SetPlayerLives(LivesRewardAmount, "Monthly Pass Premium");
        ces::Notifier::Instance().Notify(ces::MonthlyPassPremiumActivatedMessage{});
        if (auto* tracker = _service.AnalyticsTracker()) tracker->PremiumActivated();
    });
}

// The reveal is queued on the reward popup's hiding before the save starts, so it is in place even
// if the popup hides before the answer comes.
void MonthlyPassMilestoneService::OnClaimCreature(int32_t creatureIndex) {
    std::shared_ptr<MonthlyPassData> record = Dao()->Data();
    record->UnlockCreature(creatureIndex);
    auto alive = _alive;
    const uint64_t action = MonthlyPassUIController::AddRewardPopupHideAction([this, alive, creatureIndex] {
        if (!*alive) return;
        if (auto* ui = UIController()) ui->CloseMainPopup();
        ces::Notifier::Instance().Notify(ces::MonthlyPassShowCreatureMessage(creatureIndex));
        if (ShouldEnableCta()) ces::Notifier::Instance().Notify(ces::MonthlyPassCtaEnableMessage{});
    });
    Dao()->SaveDataAsync([this, alive, record, creatureIndex, action](bool completed, bool saved) {
        if (completed && saved) {
            if (*alive)
                if (auto* tracker = _service.AnalyticsTracker()) tracker->CreatureClaimed(creatureIndex);
            return;
        }
        // Needs no alive check: the callback holds the record and the hide action is removed
        // through a static call, so both are undone even after Dispose().
        record->RevertUnlockCreature(creatureIndex);
        MonthlyPassUIController::RemoveRewardPopupHideAction(action);
    });
}

}  // namespace MonthlyPass::Logic
