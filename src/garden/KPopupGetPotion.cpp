/*
 * Announces a potion gain with the amount and a counter that climbs for one second. The total is
 * read from the player, so the potions must already be credited before the popup is shown. OnShow
 * stores the parameters and starts the counter. Hide, which the OK button calls, closes the popup
 * first, then runs the stored action, and then continues on the map according to the cause.
 */
#include "garden/KPopupGetPotion.h"

#include "map/scene/KSceneMap.h"

#include <algorithm>
#include <string>

#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/KLocalization.h"
#include "gameplay/KMetaData.h"
#include "map/scene/KPlayerAvatar.h"
#include "player/KPlayer.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupText.h"

void KPopupGetPotion::RegisterTemplate() {
    engine::Templates::Register("PopupGetPotion", [](engine::GameObject& root) {
        auto* popup = PlainPopupPanel::MakeRoot<KPopupGetPotion>(root);
        PlainPopupPanel look;
        look.size = {420, 360};
        look.colour = engine::Color::FromRGBA8(52, 44, 98);
        // The order here fixes the indices used below: lines[0] is the title, lines[1] the amount
        // and lines[2] the counter.
        look.lines = {{"Title", 32, -45, 60}, {"Amount", 40, -210, 60}, {"Counter", 24, -262, 40}};
        look.buttons = {{"ButtonOk", KLocalization::Get("quest_collect"), 0, 190,
                         PlainPopupPanel::Call(*popup, &KPopupGetPotion::Hide)}};
        const PlainPopupPanel::Parts parts = look.Build(root);
        if (auto* t = parts.lines[0].get()) t->SetText(KLocalization::Get("quest_potions_title"));
        popup->amountText = parts.lines[1];
        popup->counterText = parts.lines[2];
        popup->closeButton = parts.buttons[0];
        engine::GameObject* picture =
            engine::DefaultControls::CreateImage(parts.panel, "Potion", {96, 96}, engine::Color::White());
        auto* rt = picture->GetComponent<engine::RectTransform>();
        rt->SetAnchors({0.5f, 1}, {0.5f, 1});
        rt->SetAnchoredPosition({0, -125});
        auto* image = picture->GetComponent<engine::Image>();
        image->SetSprite(engine::Sprite::Load("Resources/Sprites/RewardIcons/potion"));
        image->SetPreserveAspect(true);
    });
}

void KPopupGetPotion::OnShow(const Parameters& params) {
    PopupGetPotion::CauseOfOpening given{};
    int32_t code = 0;
    // The cause may arrive as the enum or as a plain integer, so the enum is tried first and the
    // integer is cast. When neither fits, the cause keeps its earlier value.
    if (Extensions::TryGetElementAtIndex(params, 0, given))
        cause = given;
    else if (Extensions::TryGetElementAtIndex(params, 0, code))
        cause = static_cast<PopupGetPotion::CauseOfOpening>(code);
    Extensions::TryGetElementAtIndex(params, 1, potions);
    Extensions::TryGetElementAtIndex(params, 2, action);
    if (auto* t = amountText.get()) t->SetText("+" + std::to_string(potions));
    StartCoroutine(CountUp());
}

engine::Routine KPopupGetPotion::CountUp() {
    // The counter starts where the player was before the gain.
    const int32_t to = KPlayer::GetPlayerPotions();
    // Holding 30 after a gain of 5 starts the counter at 25. The clamp keeps the start at zero or
    // above when the gain exceeds what the player holds.
    const int32_t from = std::max(0, to - potions);
    constexpr float kSeconds = 1.0f;
    float elapsed = 0;
    while (elapsed < kSeconds) {
        // Halfway from 25 to 30, t is 0.5 and the added 2.5 is cut to 2, so the label reads 27.
        const float t = elapsed / kSeconds;
        if (auto* label = counterText.get())
            label->SetText(std::to_string(from + static_cast<int32_t>(static_cast<float>(to - from) * t)));
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
    }
    // The loop ends before t reaches 1 and its values are rounded down, so the exact total is
    // written here.
    if (auto* label = counterText.get()) label->SetText(std::to_string(to));
}

void KPopupGetPotion::Hide() {
    // A later call returns here, so the action and the follow-up steps run at most once.
    if (hidden_) return;
    hidden_ = true;
    // Both outlive this popup, which the close destroys.
    std::function<void()> then = std::move(action);
    const bool openLevel = cause == PopupGetPotion::CauseOfOpening::QUESTS && !KPlayerAvatar::skipOpenPopup;
    auto* manager = KSingletonePopupController::Instance();
    if (manager) manager->ClosePopupByType(KSingletonePopupController::PopupType::PopupGetPotion);
    if (then) then();
    // The garden stars' potion has reached the garden button: the map's rewards step goes on.
    if (cause == PopupGetPotion::CauseOfOpening::STARS)
        if (KSceneMap* map = KSceneMap::instance.get()) map->CheckRewards();
    if (openLevel && manager) {
        const int32_t scored = KPlayer::GetLevelScoresCount();
        // With 100 levels, 7 scored gives level 8, while 100 scored stays at 100 instead of naming
        // a level past the end.
        const int32_t level = scored < KMetaData::GetNumberOfAllLevels() ? scored + 1 : scored;
        KMetaData::SetCurrentLevel(level);
        manager->ShowPopupLater(KSingletonePopupController::PopupType::PopupLevelPlay, {level}, true);
    }
}
