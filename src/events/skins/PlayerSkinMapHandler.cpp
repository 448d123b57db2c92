/*
 * Ties the map's makeover button to the running event. Start looks at the live ops makeover once,
 * then wires the button and starts the countdown; after that either the countdown running out or
 * the makeover's end event switches the object off. The end listener lives from OnEnable to
 * OnDisable, matched by its token.
 */
#include "events/skins/PlayerSkinMapHandler.h"

#include "engine/GameObject.h"
#include "events/skins/PlayerSkinData.h"
#include "foundation/TimeConverter.h"
#include "foundation/TimeProvider.h"
#include "liveops/LiveOpsService.h"
#include "shell/popups/KSingletonePopupController.h"

namespace {

constexpr float kTickSeconds = 0.5f;

}  // namespace

void PlayerSkinMapHandler::OnEnable() {
    auto self = handle<PlayerSkinMapHandler>();
    endToken_ = LiveEvent::OnEventEnd.AddListener([self](const LiveEvent& event) {
        PlayerSkinMapHandler* handler = self.get();
        if (handler && event.liveEventType == LiveEventType::LioraMakeover && handler->makeoverButton.get())
            handler->gameObject().SetActive(false);
    });
}

void PlayerSkinMapHandler::OnDisable() {
    LiveEvent::OnEventEnd.RemoveListener(endToken_);
    endToken_ = 0;
}

void PlayerSkinMapHandler::Start() {
    LiveOpsService* liveOps = LiveOpsService::Instance();
    const LioraMakeover* makeover = liveOps ? liveOps->LioraMakeover_.get() : nullptr;
    if (!makeover || !makeover->isActive) {
        gameObject().SetActive(false);
        return;
    }
    if (engine::Button* button = makeoverButton.get()) {
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([] {
            auto* popups = KSingletonePopupController::Instance();
            if (!popups) return;
            // The offer is read at the click, not when the button is wired; without an active
            // offer the popup receives an empty skin id.
            const std::optional<std::string>& offer = PlayerSkinData::SkinData().ActiveSkinOffer;
            popups->ShowPopupNow(KSingletonePopupController::PopupType::PopupMakeoverPurchase,
                                 {offer.value_or(std::string())});
        });
    }
    gameObject().SetActive(true);
    StartCoroutine(Countdown(makeover->eventEndTime));
}

engine::Routine PlayerSkinMapHandler::Countdown(engine::DateTime end) {
    while (true) {
        // Measured afresh from the clock on each pass, so late wake-ups don't add up. With 0.3 s
        // left the text is set once more, and the next pass, about 0.5 s later, hides the object.
        const engine::TimeSpan remaining = end - TimeProvider::Current().Now();
        if (remaining <= engine::TimeSpan::Zero) {
            gameObject().SetActive(false);
            co_return;
        }
        if (engine::Text* text = eventDurationText.get()) text->SetText(TimeConverter::ToTimerString(remaining));
        co_await engine::WaitForSeconds(kTickSeconds);
    }
}
