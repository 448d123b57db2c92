/*
 * Keeps one booster toggle in step with the player's stored choices. SetBoosterButton sets the
 * booster, level and lock state, and RefreshCount then derives every visible part from the stored
 * list, the owned count and the clock. A tap goes through ActivatePreLevelBooster, which changes
 * the stored choice and refreshes again, or starts the countdown if an unlimited period is
 * running. That countdown blocks taps and, once the period is over, sets the button up anew and
 * drops the choice.
 */
#include "gameplay/specials/boosters/PreLevelBoosterButton.h"

#include <algorithm>
#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/Notifier.h"
#include "foundation/TimeConverter.h"
#include "foundation/TimeProvider.h"
#include "foundation/messages/PLBActivatedMessage.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "ranking/KArenaData.h"
#include "shell/popups/KSingletonePopupController.h"

namespace {

void Show(const engine::Handle<engine::GameObject>& part, bool on) {
    if (engine::GameObject* object = part.get()) object->SetActive(on);
}

engine::DateTime Now() { return TimeProvider::Current().Now(); }

size_t Index(PreLevelBoosterType type) { return static_cast<size_t>(type) - 1; }

int32_t Owned(PreLevelBoosterType type) {
    const size_t i = Index(type);
    return i < KPlayer::preLevelboosters.size() ? KPlayer::preLevelboosters[i] : 0;
}

}  // namespace

bool PreLevelBoosterButton::Arena() { return KArenaData::arenaPlaying; }

bool PreLevelBoosterButton::UnlimitedRunning() const { return _unlimitedEndTime > Now(); }

void PreLevelBoosterButton::OnEnable() {
    // Until SetBoosterButton has marked the toggle active there is no booster or level to show.
    if (_active) RefreshCount();
}

void PreLevelBoosterButton::SetBoosterButton(PreLevelBoosterType plbt, int32_t level, bool active,
                                             engine::DateTime unlimitedDateTime) {
    _plbt = plbt;
    _level = level;
    _active = active;
    _unlimitedEndTime = unlimitedDateTime;
    engine::Button* tap = button.get();
    // Removes just the listener added by an earlier call, found by its id, so repeated setup
    // leaves one tap handler and other listeners stay.
    if (tap && tapListener_) tap->onClick.RemoveListener(tapListener_);
    tapListener_ = 0;
    if (active) {
        Show(locked, false);
        Show(unlimitedRoot, false);
        if (tap) tapListener_ = tap->onClick.AddListener([this] { ActivatePreLevelBooster(true, false); });
        RefreshCount();
        return;
    }
    Show(locked, true);
    for (const auto* part : {&buyRoot, &numOfBoostersRoot, &checkmark, &selectedBackground, &unlimitedRoot})
        Show(*part, false);
}

void PreLevelBoosterButton::RefreshCount() {
    if (_level < 1) return;
    // With the unlimited period over and nothing owned, a choice still stored for this level has
    // nothing to pay for it, so it is dropped before the list is read.
    if (_unlimitedEndTime < Now() && Owned(_plbt) < 1) DeactivatePreLevelBooster();
    const auto list = KPlayerPrefs::GetPreLevelBoostersActivated();
    // Counts choices for every level, not just this one, because each holds back one owned
    // booster; those from ads cost nothing. Owning 3 with one chosen here and one for another
    // level leaves 1 available.
    const auto inUse = std::count_if(list.begin(), list.end(), [this](const PreLevelBoosterActiveData& e) {
        return e.Type == _plbt && !e.IsBoosterFromAd;
    });
    const int32_t available = Owned(_plbt) - static_cast<int32_t>(inUse);
    if (engine::Text* count = numOfBoosters.get()) count->SetText(std::to_string(available));
    const bool arena = Arena();
    const bool chosen = std::any_of(list.begin(), list.end(), [&](const PreLevelBoosterActiveData& e) {
        return e.Level == _level && e.Arena == arena && e.Type == _plbt;
    });
    // A chosen toggle shows neither badge: owning 1 and choosing it here leaves 0 available, yet
    // the buy badge must stay hidden.
    Show(buyRoot, available < 1 && !chosen);
    Show(checkmark, chosen);
    Show(selectedBackground, chosen);
    Show(numOfBoostersRoot, !chosen && available > 0);
    if (!UnlimitedRunning()) return;
    Show(unlimitedRoot, true);
    Show(checkmark, true);
    Show(selectedBackground, true);
    Show(locked, false);
    Show(buyRoot, false);
    Show(numOfBoostersRoot, false);
    if (engine::Text* left = unlimitedTime.get()) left->SetText(TimeConverter::ToTimerString(_unlimitedEndTime - Now()));
    // This does not loop: while the period runs, ActivatePreLevelBooster starts the timer instead
    // of calling RefreshCount.
    ActivatePreLevelBooster(false, true);
}

void PreLevelBoosterButton::ActivatePreLevelBooster(bool canDeactivate, bool blockToggleOff) {
    const std::optional<bool> on = KPlayer::TogglePreLevelBooster(_plbt, _level, Arena(), canDeactivate, blockToggleOff);
    if (!on) {
        // An empty result means the booster could not be toggled, so the shop opens at the
        // booster's index: MineField (2) gives "booster5".
        if (auto* popups = KSingletonePopupController::Instance())
            popups->ShowPopupNow(KSingletonePopupController::PopupType::PopupBuyBoosters,
                                 {std::string("booster") + std::to_string(static_cast<int32_t>(_plbt) + 3)});
        return;
    }
    CustomEventSystem::Notifier::Instance().Notify(PLBActivatedMessage{});
    if (!UnlimitedRunning())
        RefreshCount();
    else
        StartCoroutine(UnlimitedTimer());
}

engine::Routine PreLevelBoosterButton::UnlimitedTimer() {
    for (;;) {
        // Checked twice a second; exactly zero time left still counts as running here.
        const engine::TimeSpan left = _unlimitedEndTime - Now();
        if (left.Ticks() < 0) break;
        if (engine::Button* tap = button.get()) tap->SetInteractable(false);
        if (engine::Text* text = unlimitedTime.get()) text->SetText(TimeConverter::ToTimerString(left));
        co_await engine::WaitForSeconds(0.5f);
    }
    if (engine::Button* tap = button.get()) tap->SetInteractable(true);
    SetBoosterButton(_plbt, _level, _active, _unlimitedEndTime);
    DeactivatePreLevelBooster();
}

// Removes the stored choice for this level, mode and type. One that came from an ad is left in
// place, and the list is written back only if an entry was removed.
void PreLevelBoosterButton::DeactivatePreLevelBooster() {
    auto list = KPlayerPrefs::GetPreLevelBoostersActivated();
    const bool arena = Arena();
    const auto found = std::find_if(list.begin(), list.end(), [&](const PreLevelBoosterActiveData& e) {
        return e.Level == _level && e.Arena == arena && e.Type == _plbt && !e.IsBoosterFromAd;
    });
    if (found == list.end()) return;
    list.erase(found);
    KPlayerPrefs::SetPreLevelBoostersActivated(list);
}
