// The map's header: lives and their timer, gold, the free life and the header's buttons.
#include <algorithm>
#include <string>

#include "analytics/KAnalyticsController.h"
#include "engine/Input.h"
#include "backend/levels/LevelDownloader.h"
#include "engine/Screen.h"
#include "events/stickers/KStickers.h"
#include "foundation/KSingletoneAudioController.h"
#include "foundation/TimeConverter.h"
#include "foundation/TimeProvider.h"
#include "garden/GardenUnlocker.h"
#include "garden/KSceneGarden.h"
#include "gameplay/KMetaData.h"
#include "map/chapters/UserJourneyConfig.h"
#include "map/hud/LivesRefill.h"
#include "map/quests/KQuests.h"
#include "map/scene/KSceneMap.h"
#include "map/scene/WelcomeBack.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "player/Quest.h"
#include "ranking/KArena.h"
#include "ranking/KArenaButton.h"
#include "ranking/KArenaData.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/startup/KSceneLoading.h"
#include "shell/startup/KScenePlay.h"
#include "shop/AdPlacement.h"
#include "shop/AdsManager.h"
#include "shop/FreeContentHandler.h"
#include "shop/ShopManager.h"

using engine::GameObject;
using Popups = KSingletonePopupController;
using PopupType = Popups::PopupType;

namespace {

// Opens the popup without arguments and passes the flag through unchanged; without a popup
// controller nothing happens.
void ShowNow(PopupType type, bool newPopupType) {
    if (auto* popups = Popups::Instance()) popups->ShowPopupNow(type, {}, newPopupType);
}

void Click() {
    if (auto* audio = KSingletoneAudioController::Instance()) audio->PlaySound("Click1");
}

// Adds to the listeners already on the button and clears none, so wiring the same button twice
// makes one tap act twice. When the button is missing the action is dropped.
void AddClick(const engine::Handle<engine::Button>& button, std::function<void()> action) {
    if (engine::Button* b = button.get()) b->onClick.AddListener(std::move(action));
}

}  // namespace

void KSceneMap::Start() { StartSequence(); }

void KSceneMap::CheckTimeOfLives() {
    // Settled before the lives are read: while set the player reads as having every life.
    infinityLivesActive = KPlayer::InfinityLivesPlayON();
    // The buy button is kept as a Button handle, but its GameObject is what is passed here. The
    // get() test comes first because a missing button has no object to ask; an empty handle then
    // takes its place.
    LivesRefill::Refresh({lives, timeLives, livesInfinity, addMoreLives,
                          buyLivesButton.get() ? buyLivesButton->gameObject().handle() : engine::Handle<GameObject>{},
                          freeLifeAdButton});
}

// Refreshes before the first wait, so the header shows the right lives at once and then follows
// each second. The loop has no end of its own.
engine::Routine KSceneMap::LivesTimer() {
    for (;;) {
        CheckTimeOfLives();
        co_await engine::WaitForSeconds(1.0f);
    }
}

void KSceneMap::EnableFreeLifeButton() {
    GameObject* button = freeLifeAdButton.get();
    // FreeLifeCheck calls this twice a second while the offer stands. Leaving early for a button
    // already shown makes the animation play once per appearance instead of restarting every half
    // second.
    if (!button || button->activeSelf()) return;
    button->SetActive(true);
    // The animation belongs to the first animator in the list; with an empty list the button
    // appears without it.
    if (!hudAnimators.empty())
        if (engine::Animator* animator = hudAnimators.front().get()) animator->Play("FreeLivesHudAnimation", 2);
}

engine::Routine KSceneMap::FreeLifeCheck() {
    for (;;) {
        // Showing goes through EnableFreeLifeButton for the sake of its animation, while hiding
        // needs none and acts directly.
        if (LivesRefill::IsFreeLifeOffered())
            EnableFreeLifeButton();
        else if (GameObject* button = freeLifeAdButton.get())
            button->SetActive(false);
        co_await engine::WaitForSeconds(0.5f);
    }
}

void KSceneMap::PlayFreeAd(const std::string& type) {
    // Just "life" and "gold" are known; any other text does nothing.
    if (type == "life")
        LivesRefill::PlayFreeLife(true);
    else if (type == "gold")
        ShopManager::OpenShop({std::string("MapFreeGold")}, false, true, true);
}

void KSceneMap::GiveRewardLife() { LivesRefill::GiveRewardLife(); }

void KSceneMap::BtnShowMoreLivesPopup() { ShowNow(PopupType::PopupMoreLives, true); }

// Opens nothing: it answers whether a free reward is available, the same value the gold button
// passes to OpenShop.
bool KSceneMap::OpenLongShop() { return FreeContentHandler::IsFreeRewardAvailable(); }

int32_t KSceneMap::GetCompletedQuestsNumber() {
    // The list may not exist yet, as SetButtons creates it only from the quest level on. That
    // counts as no finished quest.
    if (!KPlayer::quests) return 0;
    const std::vector<Quest>& list = *KPlayer::quests;
    // Only the first three quests count, and the smaller of 3 and the list's size keeps the range
    // inside a shorter list: of five quests the first three are looked at, of two both.
    return static_cast<int32_t>(
        std::count_if(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(std::min<size_t>(3, list.size())),
                      [](const Quest& quest) { return quest.isCompleted(); }));
}

void KSceneMap::ShowCompletedQuestFlag() {
    const int32_t completed = GetCompletedQuestsNumber();
    // Both badges go by the same count, so they appear and vanish together; at zero they are
    // hidden.
    if (GameObject* badge = CompletedQuestsIndicator.get()) badge->SetActive(completed > 0);
    if (GameObject* badge = sidebarQuestFlag.get()) badge->SetActive(completed > 0);
    if (engine::Text* count = sidebarQuestFlagText.get()) count->SetText(std::to_string(completed));
}

void KSceneMap::SetButtons() {
    // The number of scored levels, read once, decides below whether the garden, the quests and the
    // arena are open.
    const int32_t scored = KPlayer::GetLevelScoresCount();

    // The garden.
    const int32_t gardenLevel = GardenUnlocker::GardenUnlockLevelIndex();
    // If the garden opens at 10, then 9 scored levels hide it, exactly 10 show it with the star
    // bar held back unless showGardenButtonBar is set, and 11 show it with the bar.
    if (scored < gardenLevel) {
        if (GameObject* root = gardenRoot.get()) root->SetActive(false);
    } else {
        if (GameObject* root = gardenRoot.get()) root->SetActive(true);
        if (engine::Button* button = gardenButton.get()) {
            button->SetInteractable(true);
            // The star bar waits for its first stars on the visit the garden opens.
            if (GameObject* bar = button->gameObject().GetChild(2))
                bar->SetActive(!(scored == gardenLevel && !showGardenButtonBar));
        }
        // GardenAdCheck loops without end, so the flag keeps a second call from starting a second
        // loop.
        if (!gardenAdCheckRunning_) {
            gardenAdCheckRunning_ = true;
            StartCoroutine(GardenAdCheck());
        }
    }

    // The quests. With the check, a send-lives quest is added once rather than on every visit.
    if (scored >= UserJourneyConfig::Current().QuestLevelUnlockIndex()) {
        // An existing list is only added to; a fresh one is fetched when the player has none.
        if (KPlayer::quests)
            KQuests::AddFacebookQuests(*KPlayer::quests, true);
        else
            KPlayer::quests = KQuests::GetQuestList();
        // Has to follow the lines above, since the count is taken from KPlayer::quests.
        ShowCompletedQuestFlag();
    }

    StartCoroutine(SendLivesButtonEverySecond());

    // The header's clicks.
    AddClick(settingsButton, [] {
        ShowNow(PopupType::SettingsPopup, true);
        Click();
    });
    AddClick(chaptersButton, [] {
        ShowNow(PopupType::PopupChapters, false);
        Click();
    });
    AddClick(buyGoldButtonImage, [] {
        // Availability is asked at the tap, so a reward that came up after the map opened is taken
        // into account.
        ShopManager::OpenShop({std::string("Map")}, false, FreeContentHandler::IsFreeRewardAvailable(), true);
    });
    AddClick(gardenButton, [] {
        KSceneGarden::LoadGardenScene();
        Click();
    });
    AddClick(buyLivesButton, [] { ShowNow(PopupType::PopupMoreLives, true); });

    SetTribesButtonFromHud();

    // The arena.
    if (scored >= KArena::GetArenaMinLevel()) {
        // The button works from the minimum level on, even with no arena stored on the device; the
        // stored data below matters just for the icon and its countdown.
        AddClick(ArenaButton, [] {
            if (auto* analytics = KAnalyticsController::Instance()) analytics->EvArenaEntered();
            KSceneLoading::LoadScene(KArena::GetSceneToLoad("SceneArena"));
        });
        if (const std::optional<KArenaData> arena = KArenaData::GetArenaDataFromDevice()) {
            const KArena::ArenaState state = KArena::GetArenaState(arena);
            if (state == KArena::ArenaState::LOADEDFROMWEB || state == KArena::ArenaState::ACTIVEANDCOUNTING) {
                // Set before the timer starts: ArenaTimer compares it with the clock on its first
                // pass and ends at once if it has gone by.
                endTime = arena->end;
                // Stops the timer of an earlier call, which would otherwise go on writing to the
                // same label.
                StopCoroutine(arenaRoutine_);
                engine::Button* button = ArenaButton.get();
                GameObject* icon = button ? button->gameObject().parent() : nullptr;
                // The icon's own entry counts down when it has one; two clocks on one label would flicker.
                if (auto* entry = icon ? icon->GetComponent<KArenaButton>() : nullptr)
                    entry->SetEnd(endTime);
                else
                    arenaRoutine_ = StartCoroutine(ArenaTimer());
                if (icon) icon->SetActive(true);
            }
        }
    }

    // The stickers: a finished phase starts again when a hard level is next.
    using Stickers = KStickers::State;
    const int32_t collected = KPlayerPrefs::GetStickersCollected();
    // A finished phase is reopened just at 0 or 4 collected stickers; with any other count it
    // stays finished.
    if (KStickers::StickersState() == Stickers::PhaseFinished && (collected == 0 || collected == 4)) {
        const auto& levels = KMetaData::GetAllLevelsData();
        // Levels are keyed by number: after 17 scored levels, 18 is looked up. Past the last level
        // nothing is found and the phase stays as it is.
        auto next = levels.find(scored + 1);
        if (next != levels.end() && next->second.hardLevel) {
            KPlayerPrefs::ShouldShowStickerCollectingPopup(true);
            KPlayerPrefs::SetStickerPhaseFinished(false);
        }
    }
    if (GameObject* entry = StickerEvent.get()) {
        // Read again rather than reused, because the step above may have just cleared the finished
        // mark.
        const Stickers state = KStickers::StickersState();
        entry->SetActive(state == Stickers::Collecting || state == Stickers::FinishedFirstGroup ||
                         state == Stickers::FinishedSecondGroup);
    }
}

engine::Routine KSceneMap::GardenAdCheck() {
    for (;;) {
        // Looked up on each pass, so a manager that appears later is noticed. Without one the mark
        // is hidden.
        const AdsManager* ads = AdsManager::Instance();
        if (GameObject* mark = gardenAdIndicator.get()) mark->SetActive(ads && ads->IsAdReady<GardenPotionsAd>(true));
        co_await engine::WaitForSeconds(1.0f);
    }
}

engine::Routine KSceneMap::ArenaTimer() {
    for (;;) {
        // Worked out from the clock on each pass instead of counted down, so late or uneven waits
        // do not add up to an error.
        const engine::TimeSpan remaining = endTime - TimeProvider::Current().Now();
        // At the end or past it the label is set to zero, not to a negative time, and the routine
        // finishes.
        if (remaining <= engine::TimeSpan()) {
            if (engine::Text* label = arenaIconTimer.get())
                label->SetText(TimeConverter::GetFormattedTime(engine::TimeSpan(), false));
            co_return;
        }
        if (engine::Text* label = arenaIconTimer.get()) label->SetText(TimeConverter::GetFormattedTime(remaining, false));
        // Five passes a second, so a change of the shown second appears about a fifth of a second
        // late at most instead of a whole one.
        co_await engine::WaitForSeconds(0.2f);
    }
}
