/*
 * Celebrates reaching the qualification score and leads to its reward. OnShow fills in score,
 * reward and countdown and routes both the close and the collect button to OpenReward. Fill and
 * TimeLeft then run side by side as coroutines, while rewardOpened_ makes sure the reward popup is
 * opened at most once per show.
 */
#include "ranking/KPopupReQualify.h"

#include <algorithm>
#include <vector>

#include "engine/Templates.h"
#include "engine/Time.h"
#include "foundation/Extensions.h"
#include "foundation/KLocalization.h"
#include "foundation/Reward.h"
#include "foundation/TimeConverter.h"
#include "player/KPlayer.h"
#include "ranking/KPopupReStart.h"
#include "ranking/KReCore.h"
#include "ranking/RePopupKit.h"
#include "shell/popups/PopupText.h"

// Stays at 0 until FillDelay has passed, then speeds up with the square of the time share. Halfway
// through FillDuration a target of 0.8 has reached 0.8 * 0.25 = 0.2; after the end it holds at the
// target.
float KPopupReQualify::FillAt(float elapsed, float target) {
    const float share = std::clamp((elapsed - FillDelay) / FillDuration, 0.f, 1.f);
    return target * share * share;
}

void KPopupReQualify::OnShow(const Parameters& params) {
    PopupBase::OnShow(params);
    rewardOpened_ = false;
    if (engine::Button* close = closeButton.get()) {
        // Runs after the base OnShow and clears the close button's listeners, so closing leads to
        // the reward too and not past it.
        close->onClick.RemoveAllListeners();
        Extensions::SetListenerWithSound(close->onClick, PlainPopupPanel::Call(*this, &KPopupReQualify::OpenReward));
    }
    if (engine::Button* collect = collectButton.get())
        Extensions::SetListenerWithSound(collect->onClick, PlainPopupPanel::Call(*this, &KPopupReQualify::OpenReward));
    const auto& event = KPlayer::RankingEvent;
    if (!event) return;
    // Score text and bar share use the start popup's helpers, so both popups present the same
    // progress alike.
    RePopupKit::SetText(scoreText, KPopupReStart::ScoreText(event->Score, event->QualificationOrnaments));
    RePopupKit::SetText(rewardText, RePopupKit::RewardText(event->QualificationReward, event->QualificationRewardCount));
    const float target = KPopupReStart::ScoreShare(event->Score, event->QualificationOrnaments);
    // The bar grows only while the event is in the Rankings state; in other states it stands at
    // its target at once.
    if (event->State == KReCore::KReState::Rankings)
        StartCoroutine(Fill(target));
    else if (engine::Image* fill = fillBar.get())
        fill->SetFillAmount(target);
    StartCoroutine(TimeLeft());
}

engine::Routine KPopupReQualify::Fill(float target) {
    float elapsed = 0;
    for (;;) {
        if (engine::Image* fill = fillBar.get()) fill->SetFillAmount(FillAt(elapsed, target));
        // Checked after the fill is set, so the final pass leaves the bar exactly on the target.
        if (elapsed >= FillDelay + FillDuration) co_return;
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
    }
}

// Loops without an exit and reads the event afresh each second, so the text keeps its last value
// while there is none.
engine::Routine KPopupReQualify::TimeLeft() {
    for (;;) {
        if (const auto& event = KPlayer::RankingEvent)
            RePopupKit::SetText(timeText, TimeConverter::ToTimerString(event->RemainingTime()));
        co_await engine::WaitForSeconds(1);
    }
}

void KPopupReQualify::OpenReward() {
    // Both buttons end up here, and this lets just the first press through.
    if (rewardOpened_) return;
    rewardOpened_ = true;
    const auto& event = KPlayer::RankingEvent;
    auto* popups = KSingletonePopupController::Instance();
    if (!event || !popups) return;
    const std::vector<Reward> rewards{
        Reward(static_cast<RewardType>(event->QualificationReward), event->QualificationRewardCount)};
    popups->ShowPopupNow(PopupType::PopupDeepLinkReward,
                         {std::any(rewards), std::any(true), std::any(std::string("jewelCarnivalQualification")),
                          std::any(1)});
    // Comes last because it destroys the popup this method belongs to; no member may be used after
    // it.
    popups->DestroyPopup(PopupType::PopupReQualify);
}

void KPopupReQualify::RegisterTemplate() {
    engine::Templates::Register(TemplateName, [](engine::GameObject& root) {
        auto* popup = PlainPopupPanel::MakeRoot<KPopupReQualify>(root);
        PlainPopupPanel look;
        look.size = {470, 600};
        look.colour = engine::Color::FromRGBA8(40, 96, 70);
        look.lines = {{"Title", 36, -50, 0}, {"Description", 22, -115, 80}, {"Score", 28, -230, 0},
                      {"Time", 24, -320, 0}, {"Reward", 30, -400, 0}};
        look.buttons = {{"ButtonCollect", KLocalization::Get("collect"), 0, 220, nullptr}};
        // The indices below follow the order of look.lines, from Title at 0 to Reward at 4, so a
        // line inserted there shifts the ones after it.
        const PlainPopupPanel::Parts parts = look.Build(root);
        parts.lines[0]->SetText(KLocalization::Get("jewel_carnival_qualified_title"));
        parts.lines[1]->SetText(KLocalization::Get("jewel_carnival_qualified_text"));
        popup->scoreText = parts.lines[2];
        popup->fillBar = RePopupKit::FillBar(*parts.panel, "FillBar", {360, 26}, 50);
        popup->timeText = parts.lines[3];
        popup->rewardText = parts.lines[4];
        popup->collectButton = parts.buttons[0];
        engine::GameObject* close = PopupText::CloseButton(*parts.panel);
        popup->closeButton = close->GetComponent<engine::Button>()->handle<engine::Button>();
        PopupText::DefaultAnimator(root, RePopupKit::AnimatorName);
    });
}
