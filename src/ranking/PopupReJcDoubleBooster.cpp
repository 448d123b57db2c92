/*
 * Announces the ranking event's double booster and tries to activate it on showing. OnShow
 * activates first, then writes the text from the remaining time and starts a countdown that
 * refreshes about once a second. With no event, or during a resync, it activates nothing and
 * closes itself at the end of the frame.
 */
#include "ranking/PopupReJcDoubleBooster.h"

#include <algorithm>
#include <cmath>

#include "engine/Templates.h"
#include "foundation/KLocalization.h"
#include "foundation/TimeConverter.h"
#include "player/KPlayer.h"
#include "ranking/KReCore.h"
#include "ranking/RePopupKit.h"
#include "shell/popups/PopupText.h"

std::string PopupReJcDoubleBooster::InfoText(const std::string& skinText, engine::TimeSpan remaining) {
    const double hours = std::ceil(remaining.TotalHours());
    // With 10.2 hours left, ceil gives 11 and "12" turns into "11". Half an hour, zero or a
    // negative span all show 2.
    const int64_t shown = std::max<int64_t>(2, static_cast<int64_t>(hours));
    std::string text = skinText;
    // The first "12" is replaced and later ones stay. A text without it is returned unchanged.
    if (const size_t at = text.find("12"); at != std::string::npos) text.replace(at, 2, std::to_string(shown));
    return text;
}

void PopupReJcDoubleBooster::OnShow(const Parameters& params) {
    PopupBase::OnShow(params);
    const auto& event = KPlayer::RankingEvent;
    // The backend may be rewriting the booster right now: the announcement waits for a later visit.
    if (!event || event->IsReSyncInProgress) {
        // Closing waits for the end of the frame, so the popup is not taken down while its own
        // OnShow is still running.
        StartCoroutine(CloseAtEndOfFrame());
        return;
    }
    // Must come before the text and the countdown, which both read the remaining time of the
    // booster activated here.
    event->reJcDoubleBoosterCore.TryActivate();
    RePopupKit::SetText(mainText, InfoText(RePopupKit::SkinText("DboosterInfoTime"),
                                           event->reJcDoubleBoosterCore.RemainingTime()));
    StartCoroutine(TimeLeft());
}

engine::Routine PopupReJcDoubleBooster::CloseAtEndOfFrame() {
    co_await engine::EndOfFrame();
    if (auto* popups = KSingletonePopupController::Instance()) popups->ClosePopupByType(popupType());
}

// Writes before it waits, so the time appears without a second's delay. The event is looked up
// again on each round, and if it has gone the last text stays.
engine::Routine PopupReJcDoubleBooster::TimeLeft() {
    for (;;) {
        if (const auto& event = KPlayer::RankingEvent)
            RePopupKit::SetText(timeText, TimeConverter::ToTimerString(event->reJcDoubleBoosterCore.RemainingTime()));
        co_await engine::WaitForSeconds(1);
    }
}

void PopupReJcDoubleBooster::RegisterTemplate() {
    engine::Templates::Register(TemplateName, [](engine::GameObject& root) {
        auto* popup = PlainPopupPanel::MakeRoot<PopupReJcDoubleBooster>(root);
        PlainPopupPanel look;
        look.size = {460, 520};
        look.colour = engine::Color::FromRGBA8(150, 40, 110);
        look.lines = {{"Title", 36, -50, 0}, {"MainText", 24, -200, 150}, {"Time", 30, -320, 0}};
        look.buttons = {{"ButtonOk", KLocalization::Get("ok"), 0, 220, nullptr}};
        const PlainPopupPanel::Parts parts = look.Build(root);
        parts.lines[0]->SetText(KLocalization::Get("jewel_carnival_dbooster_title"));
        popup->mainText = parts.lines[1];
        popup->timeText = parts.lines[2];
        if (engine::Button* ok = parts.buttons[0].get())
            ok->onClick.AddListener([self = popup->handle<PopupBase>()] {
                if (auto* p = self.get()) p->Close();
            });
        engine::GameObject* close = PopupText::CloseButton(*parts.panel);
        popup->closeButton = close->GetComponent<engine::Button>()->handle<engine::Button>();
        PopupText::DefaultAnimator(root, RePopupKit::AnimatorName);
    });
}
