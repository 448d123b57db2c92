/*
 * Presents the qualification progress and leads the player into the event's next level.
 * RegisterTemplate builds the controls and stores their handles, OnShow fills them from
 * KPlayer::RankingEvent and binds Play, and Play queues the level through PlayNextLevel before
 * closing the popup. Without an event OnShow stops before it fills the controls or binds Play.
 */
#include "ranking/KPopupReStart.h"

#include <algorithm>

#include "engine/Templates.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Extensions.h"
#include "foundation/KLocalization.h"
#include "gameplay/KMetaData.h"
#include "player/KPlayer.h"
#include "ranking/KReCore.h"
#include "ranking/RePopupKit.h"
#include "shell/popups/PopupText.h"

// The count stops at the threshold: a score of 130 against 100 reads 100/100.
std::string KPopupReStart::ScoreText(int32_t score, int32_t threshold) {
    return std::to_string(std::min(score, threshold)) + "/" + std::to_string(threshold);
}

// 25 of 100 gives 0.25, and a score at or past the threshold gives 1. A threshold of 0 or less
// counts as reached, which also keeps the division away from zero.
float KPopupReStart::ScoreShare(int32_t score, int32_t threshold) {
    if (threshold <= 0) return 1;
    return static_cast<float>(std::min(score, threshold)) / static_cast<float>(threshold);
}

void KPopupReStart::OnShow(const Parameters& params) {
    PopupBase::OnShow(params);
    const auto& event = KPlayer::RankingEvent;
    if (!event) return;
    RePopupKit::SetText(scoreText, ScoreText(event->Score, event->QualificationOrnaments));
    if (engine::Image* fill = fillBar.get()) fill->SetFillAmount(ScoreShare(event->Score, event->QualificationOrnaments));
    RePopupKit::SetText(playText, KLocalization::Get(event->Score > 0 ? "resume" : "play"));
    if (TimerUI* timer = countdown.get()) {
        timer->Initialize(event->DateEnd, 60, true);
        timer->StartTicking();
    }
    RePopupKit::SetText(rewardText, RePopupKit::RewardText(event->QualificationReward, event->QualificationRewardCount));
    // Once ranking the player has nothing to decide here but to play.
    const bool closable = event->State != KReCore::KReState::Rankings;
    // The flag and the close button change together and are set both ways, so a popup shown again
    // in another state gets its button back.
    canBeClosed = closable;
    if (engine::Button* close = closeButton.get()) close->gameObject().SetActive(closable);
    if (engine::Button* play = playButton.get())
        Extensions::SetListenerWithSound(play->onClick, PlainPopupPanel::Call(*this, &KPopupReStart::Play));
}

void KPopupReStart::Play() {
    if (isClosing) return;
    // Guards against a second press during the closing clip, which would queue the level's popup
    // again.
    isClosing = true;
    PlayNextLevel();
    if (engine::Animator* animator = BaseAnimator())
        animator->Play("PopupDefault_out", -1, 0);
    else
        Hide();
}

void KPopupReStart::PlayNextLevel() {
    const auto& event = KPlayer::RankingEvent;
    if (!event) return;
    const int32_t level = event->GetNextPlayablelevel();
    // -1 means that the event is in neither playing state or that no level is left open. Nothing
    // is queued then, and Play still closes the popup.
    if (level == -1) return;
    KMetaData::CurrentLevel(level);
    if (auto* popups = KSingletonePopupController::Instance())
        popups->ShowPopupLater(PopupType::PopupLevelPlay, {std::any(level)});
}

void KPopupReStart::RegisterTemplate() {
    engine::Templates::Register(TemplateName, [](engine::GameObject& root) {
        auto* popup = PlainPopupPanel::MakeRoot<KPopupReStart>(root);
        PlainPopupPanel look;
        look.size = {470, 620};
        look.colour = engine::Color::FromRGBA8(96, 36, 120);
        // The order here fixes the indices used below: 0 title, 1 description, 2 score, 3 time, 4
        // reward.
        look.lines = {{"Title", 36, -50, 0}, {"Description", 22, -120, 90}, {"Score", 28, -250, 0},
                      {"Time", 24, -330, 0}, {"Reward", 28, -420, 0}};
        look.buttons = {{"ButtonPlay", KLocalization::Get("play"), 0, 220, nullptr}};
        const PlainPopupPanel::Parts parts = look.Build(root);
        parts.lines[0]->SetText(KLocalization::Get("jewel_carnival_start_title"));
        parts.lines[1]->SetText(KLocalization::Get("jewel_carnival_start_text"));
        popup->scoreText = parts.lines[2];
        popup->fillBar = RePopupKit::FillBar(*parts.panel, "FillBar", {360, 26}, 30);
        auto* timer = parts.lines[3]->gameObject().AddComponent<TimerUI>();
        timer->text = parts.lines[3];
        popup->countdown = timer->handle<TimerUI>();
        popup->rewardText = parts.lines[4];
        popup->playButton = parts.buttons[0];
        // The label is looked up among the button's children so that OnShow can switch it between
        // "play" and "resume".
        if (engine::Button* play = parts.buttons[0].get())
            if (engine::Text* label = play->gameObject().GetComponentInChildren<engine::Text>())
                popup->playText = label->handle<engine::Text>();
        engine::GameObject* close = PopupText::CloseButton(*parts.panel);
        popup->closeButton = close->GetComponent<engine::Button>()->handle<engine::Button>();
        PopupText::DefaultAnimator(root, RePopupKit::AnimatorName);
    });
}
