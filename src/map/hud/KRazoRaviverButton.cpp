/*
 * Shows a countdown button while its event is active and hides it otherwise. Initialize finds or
 * loads the event, copies its end time and starts a coroutine that redraws until the time runs
 * out; a click queues the popup.
 */
#include "map/hud/KRazoRaviverButton.h"

#include <memory>

#include "foundation/TimeConverter.h"
#include "foundation/TimeProvider.h"
#include "liveops/LiveOpsService.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shop/AdPlacement.h"
#include "shop/AdsManager.h"

void KRazoRaviverButton::Start() { Initialize(); }

void KRazoRaviverButton::Initialize() {
    LiveOpsService* liveOps = LiveOpsService::Instance();
    // The loaded event is stored in the service, so a later Initialize reuses it instead of
    // loading again.
    if (liveOps && !liveOps->RazoRaviver_)
        liveOps->RazoRaviver_ = std::make_shared<RazoRaviver>(RazoRaviver::LoadEventFromPlayerPrefs());
    RazoRaviver* event = liveOps ? liveOps->RazoRaviver_.get() : nullptr;
    if (!event || !event->isActive) {
        refresh_.Stop();
        gameObject().SetActive(false);
        return;
    }
    endOfEvent = event->GetEndTimeAdjusted();
    gameObject().SetActive(true);
    // Initialize may run again while a loop is alive; without this stop, two loops could update
    // the same button.
    refresh_.Stop();
    refresh_ = StartCoroutine(Refresh());
}

engine::Routine KRazoRaviverButton::Refresh() {
    for (;;) {
        const AdsManager* ads = AdsManager::Instance();
        if (engine::GameObject* mark = adIndicator.get()) mark->SetActive(ads && ads->IsAdReady<RazoRaviverAd>(true));
        const engine::TimeSpan left = endOfEvent - TimeProvider::Current().Now();
        // Zero counts as over: with an end at 12:00:00, the pass at 11:59:59 still draws one
        // second and the pass at 12:00:00 hides the button. Time left is recomputed from the clock
        // on each pass, so waiting errors do not add up.
        if (left <= engine::TimeSpan()) {
            gameObject().SetActive(false);
            co_return;
        }
        if (engine::Text* label = timeText.get()) label->SetText(TimeConverter::ToTimerString(left));
        co_await engine::WaitForSeconds(RefreshSeconds);
    }
}

void KRazoRaviverButton::btnClick() {
    if (auto* popups = KSingletonePopupController::Instance())
        popups->ShowPopupLater(KSingletonePopupController::PopupType::PopupRazoRaviverCollection);
}
