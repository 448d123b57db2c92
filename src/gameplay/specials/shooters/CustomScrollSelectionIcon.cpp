#include "gameplay/specials/shooters/CustomScrollSelectionIcon.h"

#include "foundation/TimeConverter.h"
#include "foundation/TimeProvider.h"
#include "gameplay/specials/shooters/CustomScroll.h"

void CustomScrollSelectionIcon::UpdateImage(const engine::SpritePtr& iconSprite, engine::DateTime until) {
    if (auto* image = icon.get()) image->SetSprite(iconSprite);
    expiration = until;
    ShowParent(remainingTxt, false);
    ShowParent(dateTimeExpiration, true);
    // One countdown per slot: a refill only moves its end.
    if (!ticking_.IsRunning()) ticking_ = StartCoroutine(TimerTicking());
    ShowRemaining();
}

void CustomScrollSelectionIcon::UpdateImage(const engine::SpritePtr& iconSprite) {
    if (auto* image = icon.get()) image->SetSprite(iconSprite);
    ShowParent(remainingTxt, false);
    ShowParent(dateTimeExpiration, false);
}

void CustomScrollSelectionIcon::Hide() {
    if (auto* r = root.get()) r->SetActive(false);
}

engine::Routine CustomScrollSelectionIcon::TimerTicking() {
    for (;;) {
        ShowRemaining();
        co_await engine::WaitForSecondsRealtime(1);
    }
}

void CustomScrollSelectionIcon::ShowRemaining() {
    if (auto* text = dateTimeExpiration.get())
        text->SetText(TimeConverter::ToTimerString(CustomScroll::Remaining(expiration, TimeProvider::Current().Now())));
}

void CustomScrollSelectionIcon::ShowParent(const engine::Handle<engine::Text>& text, bool shown) {
    if (auto* t = text.get())
        if (engine::GameObject* parent = t->gameObject().parent()) parent->SetActive(shown);
}
