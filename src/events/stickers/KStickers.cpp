/*
 * Works out where the player stands in the sticker event from stored values and the clock, and
 * opens the popup that fits. StickersState is the hub: it checks eligibility, starts the event,
 * closes an expired chest through resetEvent and only then names the state. Asking for the state
 * can therefore write to the store, and OpenStickerPopup asks too.
 */
#include "events/stickers/KStickers.h"

#include "engine/DateTime.h"
#include "foundation/TimeProvider.h"
#include "gameplay/KMetaData.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shop/KShopBundle.h"

namespace {

engine::DateTime ChestEnd(engine::DateTime chest) {
    return chest.AddHours(KStickers::ChestHours);
}

}  // namespace

KStickers::State KStickers::StickersState() {
    const int32_t collected = KPlayerPrefs::GetStickersCollected();
    const engine::DateTime chest = KPlayerPrefs::GetStickersChestActive();
    const engine::DateTime now = TimeProvider::Current().UtcNow();
    const bool noChest = chest == engine::DateTime::MinValue;

    // Comes before the start below, so the event is not started for a player with too few hard
    // levels ahead.
    if (notEnoughHardlevels()) return State::Disabled;
    const int32_t started = KPlayerPrefs::SpellChaseEventStartedWithSegmentation();
    const int32_t segmentation = KPlayer::Segmentation();
    const bool notStarted = started == KPlayerPrefs::SPELLCHASE_NOT_STARTED;
    // Segmentation is checked only until the start is stored; afterwards a changed value no longer
    // shuts the event.
    if (notStarted && (segmentation < 0 || segmentation > 2)) return State::Disabled;
    if (KPlayer::GetLevelScoresCount() < MinCompletedLevels) return State::NotActive;
    if (notStarted) {
        KPlayerPrefs::SpellChaseEventStartedWithSegmentation(segmentation);
        // The local count keeps the value read on entry, so the new group of 4 is first seen by
        // the next call.
        if (segmentation == 2) KPlayerPrefs::SetStickersCollected(StickersPerGroup);
    }
    // An expired chest at 8 stickers calls resetEvent(2), at 4 resetEvent(1). This must precede
    // the next line, which picks up the finished flag in the same call.
    if ((collected == 4 || collected == 8) && !noChest && ChestEnd(chest) < now) resetEvent(collected / 4);
    if (KPlayerPrefs::GetStickersPhaseFinished()) return State::PhaseFinished;
    if (collected == 8) return ChestEnd(chest) > now ? State::FinishedSecondGroup : State::NotActive;
    if (collected == 4) {
        // Four stickers without a chest mean the second group is open to collect.
        if (noChest) return State::Collecting;
        return ChestEnd(chest) > now ? State::FinishedFirstGroup : State::NotActive;
    }
    return State::Collecting;
}

void KStickers::OpenStickerPopup() {
    using PopupType = KSingletonePopupController::PopupType;
    auto* popups = KSingletonePopupController::Instance();
    if (!popups) return;
    const State state = StickersState();
    if (state == State::Collecting)
        popups->ShowPopupLater(PopupType::PopupStickersCollecting);
    else if (state == State::FinishedFirstGroup || state == State::FinishedSecondGroup)
        popups->ShowPopupLater(PopupType::PopupStickersOffer);
}

std::vector<Reward> KStickers::GetReward(bool includeGold) {
    const char* product =
        KPlayerPrefs::GetStickersCollected() == StickersPerGroup ? "stickeroffer_1" : "stickeroffer_3";
    std::vector<Reward> rewards;
    const auto gifts = KShopBundle::ProductGifts.find(product);
    if (gifts == KShopBundle::ProductGifts.end()) return rewards;
    for (const auto& [key, amount] : gifts->second) {
        RewardType type = RewardType::none;
        if (key == "gold")
            type = RewardType::gold;
        else if (key == "booster1")
            type = RewardType::superstorm;
        else if (key == "booster2")
            type = RewardType::thunderbolt;
        else if (key == "booster3")
            type = RewardType::shockwave;
        else if (key == "infinitylives")
            type = RewardType::infinity_lives;
        if (type == RewardType::gold && !includeGold) continue;
        rewards.push_back(Reward::AsStored(type, amount));
    }
    return rewards;
}

void KStickers::resetEvent(int32_t phase) {
    // Phase 2 gives 2 * 4 - 4 = 4 and phase 1 gives 0, so only the group just completed is taken
    // back.
    KPlayerPrefs::SetStickersCollected(phase * StickersPerGroup - StickersPerGroup);
    KPlayerPrefs::SetStickersChestActive(engine::DateTime::MinValue);
    KPlayerPrefs::SetStickerPhaseFinished(true);
}

bool KStickers::notEnoughHardlevels() {
    const int32_t collected = KPlayerPrefs::GetStickersCollected();
    // The check applies only at the start of a group; with 1 to 3 or 5 to 7 stickers, a group
    // already begun stays open.
    if (collected != 0 && collected != StickersPerGroup) return false;
    if (KPlayerPrefs::GetStickersChestActive() != engine::DateTime::MinValue) return false;
    return Hardlevelsleft() < 4;
}

int32_t KStickers::Hardlevelsleft() {
    const int32_t all = KMetaData::GetNumberOfAllLevels();
    int32_t found = 0;
    // With 30 of 100 levels completed this looks at 31 to 99, and it stops at the fourth hard
    // level.
    for (int32_t level = KPlayer::GetLevelScoresCount() + 1; level < all && found < 4; ++level)
        if (KMetaData::IslevelHard(level)) ++found;
    return found;
}
