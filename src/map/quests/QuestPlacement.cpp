/*
 * Shows one hunt collectable as lit or unlit and turns a tap on it into the opening popup. The
 * template builds both looks and wires them to the component, starting unlit. Init then sets the
 * state that the tap handler reads: a completed collectable ignores taps, and an open one hands
 * its type and lit flag to the popup.
 */
#include "map/quests/QuestPlacement.h"

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/physics/BoxCollider2D.h"
#include "foundation/KGameSettings.h"
#include "player/KPlayer.h"
#include "ranking/KReCore.h"

using PopupType = KSingletonePopupController::PopupType;

void QuestPlacement::Init(bool completed, int32_t activePhase) {
    isCompleted = completed;
    if (isCompleted) {
        // Under the Halloween skin a completed collectable stays unlit in phase 1 and is lit from
        // phase 2 on; under other skins the phase does not matter.
        shouldLit = KGameSettings::Skin != KSpecialSkinEdition::SkinType::HALLOWEEN || activePhase > 1;
        if (auto* lit = on.get()) lit->SetActive(shouldLit);
        if (auto* unlit = off.get()) unlit->SetActive(!shouldLit);
    } else if (unPassedPumpkin) {
        // An open collectable changes only the unlit sprite. Which look is active stays as it was,
        // and shouldLit is not recalculated.
        if (auto* renderer = offSpriteRenderer.get()) renderer->SetSprite(unPassedPumpkin);
    }
}

PopupType QuestPlacement::OpeningPopup() {
    return KGameSettings::Skin == KSpecialSkinEdition::SkinType::HALLOWEEN ? PopupType::PopupSHPumpkinOpening
                                                                           : PopupType::PopupMGMaskOpening;
}

void QuestPlacement::OnMouseDown() {
    const auto& event = KPlayer::RankingEvent;
    if (!event || event->State != KReCore::KReState::Rankings) return;
    auto* popups = KSingletonePopupController::Instance();
    const PopupType popup = OpeningPopup();
    // A second tap while the popup is already up is ignored.
    if (!popups || popups->IsPopupOpened(popup) || isCompleted) return;
    popups->ShowPopupOver(popup, {pumpkinType, true, shouldLit});
}

void QuestPlacement::RegisterTemplate() {
    engine::Templates::Register(TemplateName, [](engine::GameObject& root) {
        using engine::Color;
        auto look = [&root](const char* name, Color colour) {
            engine::GameObject* o = engine::GameObject::Create(name, &root);
            auto* renderer = o->AddComponent<engine::SpriteRenderer>();
            renderer->SetSprite(engine::Sprite::Disc());
            renderer->SetColor(colour);
            o->transform().SetLocalScale({0.6f, 0.5f, 1});
            return o;
        };
        engine::GameObject* lit = look("On", Color::FromRGBA8(255, 140, 20));
        // As a child of the lit look, the ring appears and disappears with it and inherits its
        // scale, giving 0.78 by 0.65 overall.
        engine::GameObject* glow = engine::GameObject::Create("Glow", lit);
        auto* ring = glow->AddComponent<engine::SpriteRenderer>();
        ring->SetSprite(engine::Sprite::Ring(0.15f));
        ring->SetColor(Color::FromRGBA8(255, 230, 120));
        glow->transform().SetLocalScale({1.3f, 1.3f, 1});
        engine::GameObject* unlit = look("Off", Color::FromRGBA8(90, 70, 60));
        // Until Init runs, an instance therefore looks unlit.
        lit->SetActive(false);
        root.AddComponent<engine::BoxCollider2D>()->size = {0.6f, 0.5f};
        auto* placement = root.AddComponent<QuestPlacement>();
        placement->on = lit->handle();
        placement->off = unlit->handle();
        placement->offSpriteRenderer = unlit->GetComponent<engine::SpriteRenderer>()->handle<engine::SpriteRenderer>();
        // An open one shows only its outline until its task is done.
        placement->unPassedPumpkin = engine::Sprite::Ring(0.25f);
    });
}
