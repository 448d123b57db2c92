/*
 * Runs a splash that is driven by its animation: events in the clip call LerpChest to send a chest
 * flying to the map and the Switch methods to swap it for the map's own. Hide then replaces the
 * splash with the journey popup or the chest overview. The splash's chests are counted from 0 but
 * mapChests from 1, so lookups between them add one.
 */
#include "events/chests/KPopupTreasureChestsSplash.h"

#include "engine/Templates.h"
#include "engine/anim/AnimationEvents.h"
#include "events/chests/ChestPopupArt.h"
#include "events/chests/TCData.h"
#include "events/chests/TreasureChest.h"
#include "foundation/Extensions.h"
#include "foundation/KLocalization.h"
#include "gameplay/KItemLerper.h"
#include "map/hud/KMapButton.h"
#include "map/scene/KSceneMap.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupText.h"

// These names must match the events in the clip exactly. LerpChest gets its chest index from the
// event's integer parameter.
void KPopupTreasureChestsSplash::Awake() {
    engine::AnimationEvents::Register(*this, "Hide", std::function<void()>([this] { Hide(); }));
    engine::AnimationEvents::Register(*this, "LerpChest",
                                      [this](const engine::AnimationEvent& e) { LerpChest(e.intParameter); });
    engine::AnimationEvents::Register(*this, "SwitchWoodChest", std::function<void()>([this] { SwitchWoodChest(); }));
    engine::AnimationEvents::Register(*this, "SwitchSilverChest",
                                      std::function<void()>([this] { SwitchSilverChest(); }));
    engine::AnimationEvents::Register(*this, "SwitchGoldChest", std::function<void()>([this] { SwitchGoldChest(); }));
}

void KPopupTreasureChestsSplash::OnEnable() {
    PlayIn();
}

// Sets started_ only when there was an animator to play, so OnShow starts the clip if OnEnable
// came too early and does not restart it otherwise.
void KPopupTreasureChestsSplash::PlayIn() {
    if (auto* a = animator.get()) {
        a->Play("TreasureChestsSplash_in", -1, 0);
        started_ = true;
    }
}

void KPopupTreasureChestsSplash::OnShow(const Parameters& params) {
    TreasureChest::Instance().showFlag = false;
    Extensions::TryGetElementAtIndex(params, 0, mapChests);
    // The template's animator is set after the popup first woke.
    if (!started_) PlayIn();
}

// Picks a pin in this order: the second in key order, the map's vizozud_mapPin, then the last.
// With a single pin the first test fails, so that pin is used only when vizozud_mapPin is gone
// too.
engine::GameObject* KPopupTreasureChestsSplash::FallbackTarget() {
    KSceneMap* map = KSceneMap::instance.get();
    if (!map) return nullptr;
    auto& pins = map->buttonsMap;
    if (pins.size() > 1)
        if (KMapButton* second = std::next(pins.begin())->second.get()) return &second->gameObject();
    if (engine::GameObject* boss = map->vizozud_mapPin.get()) return boss;
    if (!pins.empty())
        if (KMapButton* last = pins.rbegin()->second.get()) return &last->gameObject();
    return nullptr;
}

void KPopupTreasureChestsSplash::LerpChest(int chest) {
    // The index comes from animation data, so it is checked before it is used on the array.
    if (chest < 0 || chest >= static_cast<int>(chests.size())) return;
    engine::GameObject* flying = chests[static_cast<size_t>(chest)].get();
    if (!flying) return;
    engine::GameObject* target = nullptr;
    // Chest 2, the gold one, is looked up under key 3. A missing entry and a dead handle both lead
    // to the fallback.
    if (auto it = mapChests.find(chest + 1); it != mapChests.end()) target = it->second.get();
    if (!target) target = FallbackTarget();
    auto* lerper = flying->GetComponent<KItemLerper>();
    if (!lerper || !target) return;
    lerper->startPosition = flying->handle();
    lerper->endPosition = target->handle();
    lerper->lerpScale = true;
    lerper->startScale = flying->transform().localScale();
    // Shrinks the chest to nothing on the way, so it has vanished by the time it reaches the
    // target.
    lerper->endScale = {0, 0, 0};
    lerper->_time = lerpSeconds;
    lerper->ItemLerp();
}

// Hides the splash's chest even when the map has none to show in its place. The index is not
// checked, so callers must pass 0 to 2.
void KPopupTreasureChestsSplash::Switch(int chest) {
    if (engine::GameObject* own = chests[static_cast<size_t>(chest)].get()) own->SetActive(false);
    auto it = mapChests.find(chest + 1);
    engine::GameObject* onMap = it != mapChests.end() ? it->second.get() : nullptr;
    if (!onMap) return;
    onMap->SetActive(true);
    if (auto* a = onMap->GetComponentInChildren<engine::Animator>()) a->Play("ChestIn", -1, 0);
}

// The wood chest also ends the splash, though it has the lowest index; silver and gold only swap.
void KPopupTreasureChestsSplash::SwitchWoodChest() {
    Switch(0);
    Hide();
}

void KPopupTreasureChestsSplash::SwitchSilverChest() {
    Switch(1);
}

void KPopupTreasureChestsSplash::SwitchGoldChest() {
    Switch(2);
}

void KPopupTreasureChestsSplash::Hide() {
    // Both the clip's Hide event and the wood switch end up here. Without this guard the second
    // call would hide another popup and show the follow-up again.
    if (hidden_) return;
    hidden_ = true;
    auto* manager = KSingletonePopupController::Instance();
    if (!manager) return;
    manager->HidePopup();
    const std::optional<TCData> data = TreasureChest::Instance().GetEventData();
    // The journey popup gets no parameters, while the overview needs exactly one, the reason it
    // was opened.
    if (data && data->workingData && data->workingData->isUserJourney)
        manager->ShowPopupNow(KSingletonePopupController::PopupType::PopupTresureChestsUserJourney, {}, true);
    else
        manager->ShowPopupNow(KSingletonePopupController::PopupType::PopupTresureChests, {TCOpenedFrom::firstTime}, true);
}

void KPopupTreasureChestsSplash::RegisterTemplate() {
    using Popups = KSingletonePopupController;
    engine::Templates::Register(
        std::string(Popups::PopupTypeName(Popups::PopupType::PopupTresureChestsSplash)), [](engine::GameObject& root) {
            auto* popup = PlainPopupPanel::MakeRoot<KPopupTreasureChestsSplash>(root);
            PlainPopupPanel look;
            look.size = {480, 420};
            look.colour = engine::Color::FromRGBA8(70, 45, 30);
            look.lines = {{"Title", 34, -45, 60}, {"Text", 24, -120, 70}};
            const PlainPopupPanel::Parts parts = look.Build(root);
            if (auto* t = parts.lines[0].get()) t->SetText(KLocalization::Get("treasure_chests_title"));
            if (auto* t = parts.lines[1].get()) t->SetText(KLocalization::Get("treasure_chests_splash_text"));
            const engine::Color bodies[] = {engine::Color::FromRGBA8(140, 85, 40), engine::Color::FromRGBA8(150, 160, 175),
                                            engine::Color::FromRGBA8(235, 185, 40)};
            const char* names[] = {"WoodChest", "MetalChest", "GoldChest"};
            for (size_t i = 0; i < 3; ++i) {
                // Gives x positions of -130, 0 and 130, wood to gold.
                const float x = -130.0f + 130.0f * static_cast<float>(i);
                engine::GameObject* chest = ChestPopupArt::Chest(parts.panel, names[i], {100, 84}, {x, -40}, bodies[i]);
                // LerpChest gives up on a chest that has no lerper.
                chest->AddComponent<KItemLerper>();
                popup->chests[i] = chest->handle();
            }
            popup->animator = PopupText::DefaultAnimator(root, "TreasureChestsSplash");
        });
}
