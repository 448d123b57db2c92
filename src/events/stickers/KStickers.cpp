#include "events/stickers/KStickers.h"

#include "engine/DateTime.h"
#include "foundation/TimeProvider.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "shell/popups/KSingletonePopupController.h"

KStickers::State KStickers::StickersState() {
    if (KPlayerPrefs::GetStickersPhaseFinished()) return State::PhaseFinished;
    if (KPlayer::GetLevelScoresCount() <= MinPassedLevels) return State::NotActive;
    // Nothing has started the event for this player yet.
    if (KPlayerPrefs::SpellChaseEventStartedWithSegmentation() < 0) return State::NotActive;
    const int32_t collected = KPlayerPrefs::GetStickersCollected();
    if (collected > 0 && collected % StickersPerGroup == 0) {
        const engine::DateTime completed = KPlayerPrefs::GetStickersChestActive();
        const engine::DateTime now = TimeProvider::Current().Now();
        if (completed != engine::DateTime::MinValue && completed <= now && now < completed.AddHours(ChestHours))
            return collected == StickersPerGroup ? State::FinishedFirstGroup : State::FinishedSecondGroup;
        if (completed != engine::DateTime::MinValue && now >= completed.AddHours(ChestHours)) return State::NotActive;
    }
    return State::Collecting;
}

void KStickers::OpenStickerPopup() {
    using PopupType = KSingletonePopupController::PopupType;
    auto* popups = KSingletonePopupController::Instance();
    if (!popups) return;
    const State state = StickersState();
    if (state == State::Collecting)
        popups->ShowPopupLater(PopupType::PopupStickersCollecting, {static_cast<int32_t>(state)});
    else if (state == State::FinishedFirstGroup || state == State::FinishedSecondGroup)
        popups->ShowPopupLater(PopupType::PopupStickersOffer, {static_cast<int32_t>(state)});
}
