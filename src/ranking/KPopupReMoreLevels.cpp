/*
 * Tells the player which levels remain to be played and offers a button to go on. OnShow puts the
 * level range into the skin's text and wires the button to Play, which starts the next level and
 * closes the popup.
 */
#include "ranking/KPopupReMoreLevels.h"

#include "engine/Templates.h"
#include "foundation/Extensions.h"
#include "foundation/KLocalization.h"
#include "gameplay/KMetaData.h"
#include "player/KPlayer.h"
#include "ranking/KPopupReStart.h"
#include "ranking/KReCore.h"
#include "ranking/RePopupKit.h"
#include "shell/popups/PopupText.h"

// The skin's text carries a sample range that is swapped for the real one. A jewel carnival
// starting at level 300 turns "360-420" into "1-299"; otherwise, with 1000 levels, "360" becomes
// "800-900". Only the first match is replaced, and a text without the sample comes back unchanged.
std::string KPopupReMoreLevels::MoreLevelsText(const std::string& skinText, bool jewelCarnival, int32_t startLevel,
                                               int32_t levelCount) {
    const std::string from = jewelCarnival ? "360-420" : "360";
    const std::string to = jewelCarnival ? "1-" + std::to_string(startLevel - 1)
                                         : std::to_string(levelCount - 200) + "-" + std::to_string(levelCount - 100);
    std::string text = skinText;
    if (const size_t at = text.find(from); at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

void KPopupReMoreLevels::OnShow(const Parameters& params) {
    PopupBase::OnShow(params);
    const auto& event = KPlayer::RankingEvent;
    const bool jewelCarnival = event && event->Type == KReType::JewelCarnival;
    // Without an event jewelCarnival is false, so the fallback start level of 1 never reaches the
    // text.
    RePopupKit::SetText(text, MoreLevelsText(RePopupKit::SkinText("MoreLevels"), jewelCarnival,
                                             event ? event->StartLevel : 1, KMetaData::GetNumberOfAllLevels()));
    if (engine::Button* play = playButton.get())
        Extensions::SetListenerWithSound(play->onClick, PlainPopupPanel::Call(*this, &KPopupReMoreLevels::Play));
}

void KPopupReMoreLevels::Play() {
    // A second press during the closing animation must not start a level again.
    if (isClosing) return;
    isClosing = true;
    KPopupReStart::PlayNextLevel();
    // Hide is called directly just when there is no animator to play the way out.
    if (engine::Animator* animator = BaseAnimator())
        animator->Play("PopupDefault_out", -1, 0);
    else
        Hide();
}

void KPopupReMoreLevels::RegisterTemplate() {
    engine::Templates::Register(TemplateName, [](engine::GameObject& root) {
        auto* popup = PlainPopupPanel::MakeRoot<KPopupReMoreLevels>(root);
        PlainPopupPanel look;
        look.size = {460, 420};
        look.colour = engine::Color::FromRGBA8(96, 36, 120);
        look.lines = {{"Title", 34, -50, 0}, {"Text", 24, -160, 140}};
        // The button gets no action here; OnShow binds it to the shown instance.
        look.buttons = {{"ButtonPlay", KLocalization::Get("play"), 0, 220, nullptr}};
        const PlainPopupPanel::Parts parts = look.Build(root);
        parts.lines[0]->SetText(KLocalization::Get("jewel_carnival_more_levels_title"));
        popup->text = parts.lines[1];
        popup->playButton = parts.buttons[0];
        engine::GameObject* close = PopupText::CloseButton(*parts.panel);
        popup->closeButton = close->GetComponent<engine::Button>()->handle<engine::Button>();
        PopupText::DefaultAnimator(root, RePopupKit::AnimatorName);
    });
}
