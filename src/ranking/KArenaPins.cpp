/*
 * Turns an arena record into playable map pins and starts a level when one is tapped. SetPins
 * walks the container's children, has SetPin lock or unlock them, wires their taps through
 * AddActionListener and places the chests of the levels that have one. A tap stores the chosen
 * level in KArenaData's static fields and hands over to LoadLevel, which decides by the arena
 * lives. ArenaButton is a thin layer that passes calls on to the KMapButton behind its handle.
 * SetPins refills both handle lists, so buttons and currentChests mean something only after it has
 * run.
 */
#include "ranking/KArenaPins.h"

#include <string>

#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "events/chests/KTresureChestMap.h"
#include "foundation/KSingletoneAudioController.h"
#include "gameplay/KMetaData.h"
#include "player/KPlayer.h"
#include "ranking/KArena.h"
#include "ranking/KArenaData.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/ui/KSkin.h"
#include "shell/ui/KSkinEvent.h"

// ---- ArenaButton ------------------------------------------------------------------------------

void ArenaButton::ResetAllValues() {
    // The handle is resolved anew on each call, here and in the forwarders below, so an unset or
    // destroyed level button makes the call do nothing.
    if (KMapButton* b = levelButton.get()) b->ResetAllValues();
}
void ArenaButton::SetInteractable(bool on) {
    if (KMapButton* b = levelButton.get()) b->SetInteractable(on);
}
void ArenaButton::SetLevelType(engine::SpritePtr sprite) {
    if (KMapButton* b = levelButton.get()) b->SetLevelType(std::move(sprite));
}
void ArenaButton::SetLevelType(bool shown) {
    if (KMapButton* b = levelButton.get()) b->SetLevelType(shown);
}
void ArenaButton::SetLevelNumber(bool shown) {
    if (KMapButton* b = levelButton.get()) b->SetLevelNumber(shown);
}
void ArenaButton::SetLevelNumber(int32_t number) {
    if (KMapButton* b = levelButton.get()) b->SetLevelNumber(number);
}
void ArenaButton::DisableAdditionalImage() {
    if (KMapButton* b = levelButton.get()) b->DisableAdditionalImage();
}
void ArenaButton::SetStarsImages(int32_t stars) {
    if (KMapButton* b = levelButton.get()) b->SetStarsImages(stars);
}
void ArenaButton::SetAdditionalImage(engine::SpritePtr sprite) {
    if (KMapButton* b = levelButton.get()) b->SetAdditionalImage(std::move(sprite));
}
void ArenaButton::SetButtonSprites(engine::SpritePtr normal, engine::SpritePtr pressed, engine::SpritePtr disabled) {
    if (KMapButton* b = levelButton.get()) b->SetButtonSprites(std::move(normal), std::move(pressed), std::move(disabled));
}
// Null both when the level button is gone and when that button has no engine button;
// interactable() and AddActionListener cover both cases with one check.
engine::Button* ArenaButton::mapButton() const {
    KMapButton* b = levelButton.get();
    return b ? b->mapButton.get() : nullptr;
}
bool ArenaButton::interactable() const {
    engine::Button* button = mapButton();
    return button && button->interactable();
}

// ---- KArenaPins -------------------------------------------------------------------------------

namespace {

const char* ChestTypeName(KArenaData::TCTtype type) {
    switch (type) {
        case KArenaData::TCTtype::WOOD: return "WOOD";
        case KArenaData::TCTtype::SILVER: return "SILVER";
        case KArenaData::TCTtype::GOLD: return "GOLD";
    }
    // Reached only by a value outside the three enumerators, such as one cast from a number; it
    // counts as wood.
    return "WOOD";
}

}  // namespace

std::string KArenaPins::ChestKey(const std::string& prefix, KArenaData::TCTtype type) {
    return prefix + ChestTypeName(type);
}

void KArenaPins::SetPins(const KArenaData& record) {
    buttons.clear();
    currentChests.clear();
    const std::optional<KSkin> skin =
        KPlayer::GetSkin(record.IsMarbleChallenge() ? KSkinEvent::Challenge : KSkinEvent::Arena);
    engine::GameObject& container = gameObject();
    const size_t levels = record.arenaLevels.size();
    const auto pins = static_cast<size_t>(container.childCount());
    // Having too few pins is logged but does not stop the layout: the loop runs over pins, so 12
    // levels on 10 pins still give the first 10.
    if (pins < levels)
        engine::Log::Error("The arena has " + std::to_string(levels) + " levels and its map " +
                           std::to_string(pins) + " pins: the rest are not shown");
    for (size_t i = 0; i < pins; ++i) {
        engine::GameObject* pin = container.GetChild(static_cast<int>(i));
        if (i >= levels) {
            pin->SetActive(false);
            continue;
        }
        pin->SetActive(true);
        ArenaButton* button = pin->GetComponent<ArenaButton>();
        if (!button) continue;
        // A pin without an ArenaButton was skipped just above, so an index into buttons equals the
        // level's index only while no earlier pin lacks the component.
        buttons.push_back(button->handle<ArenaButton>());
        const KArenaData::KArenaLevel& level = record.arenaLevels[i];
        SetPin(*button, level.levelIndex, i == 0 || record.arenaLevels[i - 1].score > 0);
        // Locked pins get the listener too; it is SetInteractable(false) in SetPin that locks
        // them.
        AddActionListener(level.levelIndex, *button, static_cast<int32_t>(i));

        if (!level.treasureChest) continue;
        const std::string key = ChestKey("PathChest", level.treasureChest->tcType);
        const std::string name = skin ? skin->GetTemplate(key) : std::string();
        engine::GameObject* slot = pin->childCount() > kChestSlot ? pin->GetChild(kChestSlot) : nullptr;
        // The chest stays null without a skin, without a template name for the key, or when the
        // pin has fewer than five children; the pin itself remains usable.
        engine::GameObject* chest = !name.empty() && slot ? engine::Templates::Instantiate(name, slot) : nullptr;
        if (!chest) {
            engine::Log::Error("The arena's chest \"" + key + "\" has no template");
            continue;
        }
        if (auto* pinChest = chest->GetComponent<KTresureChestMap>()) pinChest->tcType = level.treasureChest->tcType;
        if (auto* canvas = chest->GetComponent<engine::Canvas>()) canvas->SetSortingOrder(9);
        currentChests.push_back(chest->handle());
        // A chest without reward items is shown open from the start, one with items only once its
        // level has a score above 0.
        const bool opened = !level.treasureChest->rewardItems || level.score > 0;
        SetTC(*chest, opened ? TCState::OPENED : TCState::CLOSED);
    }
}

void KArenaPins::SetPin(ArenaButton& button, int32_t levelNumber, bool enable) {
    button.ResetAllValues();
    const std::optional<LevelData> level = KArena::GetLevelData(levelNumber);
    button.SetLevelNumber(levelNumber);
    button.SetLevelNumber(true);
    // The number has been set by now, so a locked pin still gets it; only the tap and the type
    // icon are turned off.
    if (!level || !enable) {
        button.SetInteractable(false);
        button.SetLevelType(false);
        return;
    }
    button.SetInteractable(true);
    button.SetLevelType(true);
    button.DisableAdditionalImage();
    // Types 1 to 4 pick pin_symbol[0] to pin_symbol[3], so type 3 takes pin_symbol[2]. For other
    // types, or an empty slot in the array, no sprite is assigned.
    const int32_t type = static_cast<int32_t>(level->levelType);
    if (type >= 1 && type <= 4 && pin_symbol[static_cast<size_t>(type - 1)])
        button.SetLevelType(pin_symbol[static_cast<size_t>(type - 1)]);
}

void KArenaPins::AddActionListener(int32_t levelNumber, ArenaButton& button, int32_t position) {
    engine::Button* target = button.mapButton();
    if (!target) return;
    // Pins are reused when SetPins runs again; without this, listeners would pile up and one tap
    // would call LoadLevel several times.
    target->onClick.RemoveAllListeners();
    // Captures two numbers by value and no this, so the listener does not depend on the KArenaPins
    // or the ArenaButton staying alive.
    target->onClick.AddListener([levelNumber, position] {
        KArenaData::arenaLevelNumber = levelNumber;
        KArenaData::arenaLevelIndex = position;
        LoadLevel(levelNumber, position);
        if (auto* audio = KSingletoneAudioController::Instance()) audio->PlaySound("Click0", 1, 1);
    });
}

void KArenaPins::SetTC(engine::GameObject& chest, TCState state) {
    if (auto* animator = chest.GetComponent<engine::Animator>())
        animator->Play(state == TCState::OPENED ? "ChestOpen" : "ChestIdle", -1, 0);
}

void KArenaPins::LoadLevel(int32_t levelNumber, int32_t /*position*/) {
    using PopupType = KSingletonePopupController::PopupType;
    auto* popups = KSingletonePopupController::Instance();
    if (KArenaData::arenaLives() > 0 || KArenaData::ArenaInfinityLivesPlayON()) {
        KMetaData::CurrentLevel(levelNumber);
        if (popups) popups->ShowPopupLater(PopupType::PopupLevelPlay, {levelNumber});
    } else if (popups) {
        popups->ShowPopupNow(PopupType::PopupMoreLives, {levelNumber});
    }
}

int32_t KArenaPins::GetScoreStars(int32_t levelNumber, int32_t score) {
    const std::optional<LevelData> level = KArena::GetLevelData(levelNumber);
    if (!level) return 0;
    int32_t stars = 0;
    // A score equal to a threshold earns its star, and counting ends at 3 even if the list is
    // longer. With thresholds 100, 200 and 300, a score of 250 passes two and stops at the third,
    // giving 2.
    for (int32_t threshold : level->scoreStars) {
        if (score < threshold || stars == 3) break;
        ++stars;
    }
    return stars;
}
