#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/render/Sprite.h"
#include "map/hud/KMapButton.h"
#include "ranking/KArenaData.h"

// The view of one arena pin: the level button inside the pin (whose position the friends'
// pictures follow) with its stars, number, type icon and the pin's locked and unlocked looks.
class ArenaButton : public engine::Component {
public:
    engine::Handle<KMapButton> levelButton;
    engine::Handle<engine::GameObject> OffRoot, OnRoot;

    void ResetAllValues();
    void SetInteractable(bool on);
    void SetLevelType(engine::SpritePtr sprite);
    void SetLevelType(bool shown);
    void SetLevelNumber(bool shown);
    void SetLevelNumber(int32_t number);
    void DisableAdditionalImage();
    void SetStarsImages(int32_t stars);
    void SetAdditionalImage(engine::SpritePtr sprite);
    void SetButtonSprites(engine::SpritePtr normal, engine::SpritePtr pressed, engine::SpritePtr disabled);
    engine::Button* mapButton() const;
    bool interactable() const;
};

// The arena's level pins: child i of the container is the pin of arena level i, its fifth child
// the slot of the level's chest.
class KArenaPins : public engine::Component {
public:
    enum class TCState : int32_t { CLOSED = 0, OPENED = 1 };

    std::vector<engine::Handle<ArenaButton>> buttons;
    std::vector<engine::Handle<engine::GameObject>> currentChests;
    // The type icons of clear-all, timed, dragonfly and boss levels.
    std::array<engine::SpritePtr, 4> pin_symbol;

    // Lays the record's levels on the pins: the first always open, each next one once the level
    // before it has a score; chests from the skin stand on their pins. Pins past the arena's
    // levels are hidden.
    void SetPins(const KArenaData& record);
    // A level that does not load stays locked: it cannot be played.
    void SetPin(ArenaButton& button, int32_t levelNumber, bool enable);
    void AddActionListener(int32_t levelNumber, ArenaButton& button, int32_t position);
    static void SetTC(engine::GameObject& chest, TCState state);

    // With arena lives left (or its infinite lives running) the level becomes current and its
    // start popup is queued; without, the more-lives popup opens at once. The life itself goes
    // when the level starts.
    static void LoadLevel(int32_t levelNumber, int32_t position);
    // The level's thresholds a score reaches, in order, stopping at the first one missed; 0 when
    // the level does not read.
    static int32_t GetScoreStars(int32_t levelNumber, int32_t score);

    // "PathChest" + "WOOD", "SILVER" or "GOLD": the skin's keys of the chests' looks.
    static std::string ChestKey(const std::string& prefix, KArenaData::TCTtype type);

    static constexpr int kChestSlot = 4;
};
