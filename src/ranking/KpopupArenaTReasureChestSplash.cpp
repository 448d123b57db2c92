/*
 * Introduces the arena's chests: a wooden, a silver and a gold one appear in the popup, then give
 * way to the real ones on the map's pins. OnShow sorts the pins' current chests by type into three
 * lists, which must be ready before the animation starts because its events read them. Each Switch
 * event hides one popup chest and reveals the map chests of that type. Hide closes the popup and
 * starts the arena's first dialogue.
 */
#include "ranking/KpopupArenaTReasureChestSplash.h"

#include "engine/Templates.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Placement.h"
#include "engine/ui/RectTransform.h"
#include "events/chests/KTresureChestMap.h"
#include "foundation/KLocalization.h"
#include "foundation/KSingletoneAudioController.h"
#include "ranking/KArenaPins.h"
#include "ranking/KSceneArena.h"
#include "shell/dialogues/KDialogueManager.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupText.h"

using engine::GameObject;
using PopupType = KSingletonePopupController::PopupType;
using TCT = KArenaData::TCTtype;

// Skips handles whose chest no longer exists. A chest without an animator simply appears, and an
// empty list does nothing.
void RevealArenaChests(const std::vector<engine::Handle<GameObject>>& chests) {
    for (const auto& handle : chests)
        if (GameObject* chest = handle.get()) {
            chest->SetActive(true);
            if (auto* animator = chest->GetComponent<engine::Animator>()) animator->Play("ChestIn", -1, 0);
        }
}

namespace {

void Build(GameObject& root) {
    auto* popup = PlainPopupPanel::MakeRoot<KpopupArenaTReasureChestSplash>(root);
    PlainPopupPanel look;
    look.size = {480, 360};
    look.colour = engine::Color::FromRGBA8(90, 45, 40);
    look.lines = {{"Title", 32, -50, 60}};
    const PlainPopupPanel::Parts parts = look.Build(root);
    parts.lines[0]->SetText(KLocalization::Get("arena_intro_title"));
    GameObject* chests = engine::CreatePlaced(parts.panel, "ChestsRoot", {0.5f, 0.5f}, {420, 140}, {0, -30});
    popup->chestsRoot = chests->handle();
    const engine::Color colours[] = {engine::Color::FromRGBA8(160, 100, 45), engine::Color::FromRGBA8(200, 205, 215),
                                     engine::Color::FromRGBA8(245, 200, 50)};
    const char* names[] = {"WoodChest", "SilverChest", "GoldChest"};
    for (size_t i = 0; i < 3; ++i) {
        // The three chests stand at x = -176, 0 and 176 within ChestsRoot. SetOnScreenChests uses
        // the same 176 to bring the gold one to the middle, so the two numbers must change
        // together.
        const float x = -176.f + 176.f * static_cast<float>(i);
        // Flares go behind the first two places only; the gold chest at index 2 has none.
        if (i < 2) {
            GameObject* flare = engine::DefaultControls::CreateImage(chests, i ? "SilverFlare" : "WoodFlare", {120, 120},
                                                                     engine::Color{1, 0.95f, 0.6f, 0.5f});
            flare->GetComponent<engine::Image>()->SetSprite(engine::Sprite::Disc());
            flare->GetComponent<engine::RectTransform>()->SetAnchoredPosition({x, 0});
            (i ? popup->silverFlare : popup->woodFlare) = flare->handle();
        }
        GameObject* chest = engine::DefaultControls::CreateImage(chests, names[i], {96, 72}, colours[i]);
        chest->GetComponent<engine::Image>()->SetSprite(engine::Sprite::RoundedBox(10));
        chest->GetComponent<engine::RectTransform>()->SetAnchoredPosition({x, 0});
        // Index 0 is wood, 1 silver and 2 gold. The Switch calls and SetOnScreenChests rely on
        // this order.
        popup->popupChests[i] = chest->handle();
    }
    popup->animator = PopupText::DefaultAnimator(root, "ArenaTreasureChestsSplash");
}

}  // namespace

void KpopupArenaTReasureChestSplash::RegisterTemplate() {
    // The template is registered under the PopupArenaIntro type, although its animations are named
    // after ArenaTreasureChestsSplash.
    engine::Templates::Register(std::string(KSingletonePopupController::PopupTypeName(PopupType::PopupArenaIntro)), Build);
}

void KpopupArenaTReasureChestSplash::Awake() {
    // These names are the link to the animation: an event finds its handler by the exact string,
    // so renaming one here means renaming it in the clips as well.
    engine::AnimationEvents::Register(*this, "Hide", std::function<void()>([this] { Hide(); }));
    engine::AnimationEvents::Register(*this, "SetOnScreenChests", std::function<void()>([this] { SetOnScreenChests(); }));
    engine::AnimationEvents::Register(*this, "SwitchWoodChest", std::function<void()>([this] { SwitchWoodChest(); }));
    engine::AnimationEvents::Register(*this, "SwitchSilverChest", std::function<void()>([this] { SwitchSilverChest(); }));
    engine::AnimationEvents::Register(*this, "SwitchGoldChest", std::function<void()>([this] { SwitchGoldChest(); }));
    engine::AnimationEvents::Register(*this, "showVodeOnMap", std::function<void()>([this] { showVodeOnMap(); }));
    engine::AnimationEvents::Register(*this, "PlaySoundFile",
                                      [this](const engine::AnimationEvent& event) { PlaySoundFile(event.stringParameter); });
}

void KpopupArenaTReasureChestSplash::OnShow(const Parameters&) {
    // Emptied first, so that showing the popup again doesn't add the same chests twice or keep
    // those of an earlier arena.
    _woodChests.clear();
    _silverChests.clear();
    _goldChests.clear();
    KSceneArena* scene = KSceneArena::instance.get();
    KArenaPins* pins = scene ? scene->pins.get() : nullptr;
    if (pins)
        for (const auto& chest : pins->currentChests) {
            // A handle may be dead or its object may lack the chest component; such entries are
            // left out and are not revealed by this popup.
            auto* pinChest = chest.get() ? chest->GetComponent<KTresureChestMap>() : nullptr;
            if (!pinChest) continue;
            switch (pinChest->tcType) {
                case TCT::WOOD: _woodChests.push_back(chest); break;
                case TCT::SILVER: _silverChests.push_back(chest); break;
                case TCT::GOLD: _goldChests.push_back(chest); break;
            }
        }
    if (engine::Animator* a = animator.get())
        a->Play("ArenaTreasureChestsSplash_in", -1, 0);
    else {
        // Without an animator no events arrive, so the steps run here at once and in order. The
        // map's chests are still revealed and the dialogue still follows; the sounds and the caged
        // character's entrance are left out.
        SetOnScreenChests();
        SwitchWoodChest();
        SwitchSilverChest();
        SwitchGoldChest();
        Hide();
    }
}

void KpopupArenaTReasureChestSplash::SetOnScreenChests() {
    if (!OnlyGold()) return;
    // Moves the row left by 176, which puts the gold chest, at 176 within the row, at 176 - 176 =
    // 0, the middle of the panel. The wooden and silver chests are then hidden and their flares
    // destroyed.
    if (GameObject* root = chestsRoot.get())
        if (auto* rect = root->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({-176, 4.76f});
    for (size_t i = 0; i < 2; ++i)
        if (GameObject* chest = popupChests[i].get()) chest->SetActive(false);
    for (auto* flare : {&woodFlare, &silverFlare})
        if (GameObject* f = flare->get()) GameObject::Destroy(f);
}

// Swaps a popup chest for its counterparts on the map in one step. With no map chests of that
// type, the popup's chest just disappears.
void KpopupArenaTReasureChestSplash::Switch(size_t index, const std::vector<engine::Handle<GameObject>>& chests) {
    if (GameObject* chest = popupChests[index].get()) chest->SetActive(false);
    RevealArenaChests(chests);
}

void KpopupArenaTReasureChestSplash::SwitchWoodChest() { Switch(0, _woodChests); }
void KpopupArenaTReasureChestSplash::SwitchSilverChest() { Switch(1, _silverChests); }
void KpopupArenaTReasureChestSplash::SwitchGoldChest() { Switch(2, _goldChests); }

// Brings the caged character in on the arena's background. Does nothing without an arena scene or
// a ground animation, as in the challenge.
void KpopupArenaTReasureChestSplash::showVodeOnMap() {
    KSceneArena* scene = KSceneArena::instance.get();
    if (engine::Animator* ground = scene ? scene->groundAnimation.get() : nullptr) ground->Play("VodeZatvorenik_in", 1, 0);
}

// The three names filtered here are skipped for a lone gold chest; other sounds play as usual.
void KpopupArenaTReasureChestSplash::PlaySoundFile(const std::string& name) {
    // An arena of a gold chest alone has no chests flying in one after the other.
    if (OnlyGold() && (name == "ChestPopup" || name == "collectStar2" || name == "collectStar3")) return;
    if (auto* audio = KSingletoneAudioController::Instance()) audio->PlaySound(name, 1, 1);
}

// Reached from the animation's event or directly from OnShow when there is no animator, so the
// first dialogue follows in both cases.
void KpopupArenaTReasureChestSplash::Hide() {
    if (auto* popups = KSingletonePopupController::Instance()) popups->HidePopup();
    if (auto* dialogues = KDialogueManager::Instance()) dialogues->StartDialogue(1, KDialogueManager::DialogueType::ArenaDialogue);
}
