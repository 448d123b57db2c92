/*
 * Starts the home header: it announces the banner and event rows, wires the life buttons and keeps
 * the lives display current through a coroutine. The counting itself is left to LivesRefill, which
 * gets the header's handles at each refresh.
 */
#include "map/hud/HUDMap.h"

#include "foundation/Notifier.h"
#include "foundation/messages/MainScreenBannerRootReadyMessage.h"
#include "foundation/messages/SceneMapHUDEventIconMessage.h"
#include "shell/popups/KSingletonePopupController.h"

void HUDMap::Start() {
    auto& bus = CustomEventSystem::Notifier::Instance();
    bus.Notify(CustomEventSystem::MainScreenBannerRootReadyMessage(bannerRoot));
    bus.Notify(CustomEventSystem::SceneMapHUDEventIconMessage(eventsRoot, eventIcon));
    StartCoroutine(LivesRoutine());
    // Both buttons are optional; an absent one is skipped and the start still reaches
    // IsInitialized.
    if (engine::Button* buy = buyLivesButton.get()) {
        buy->onClick.AddListener([] {
            if (auto* popups = KSingletonePopupController::Instance())
                popups->ShowPopupNow(KSingletonePopupController::PopupType::PopupMoreLives);
        });
    }
    if (engine::GameObject* freeLife = freeLifeAdButton.get()) {
        if (auto* button = freeLife->GetComponentInChildren<engine::Button>(true))
            button->onClick.AddListener([] { LivesRefill::PlayFreeLife(false); });
    }
    IsInitialized = true;
}

engine::Routine HUDMap::LivesRoutine() {
    for (;;) {
        RefreshLives();
        co_await engine::WaitForSeconds(1.0f);
    }
}

void HUDMap::RefreshLives() {
    // The buy button is held as a component but passed as its object; an absent one becomes an
    // empty handle, since it can't be dereferenced.
    LivesRefill::Refresh({lives, timeLives, livesInfinity, addMoreLives,
                          buyLivesButton.get() ? buyLivesButton->gameObject().handle() : engine::Handle<engine::GameObject>{},
                          freeLifeAdButton});
}
