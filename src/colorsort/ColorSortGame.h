#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "colorsort/BottleController.h"
#include "colorsort/ColorSegment.h"
#include "colorsort/ColorSortGameLogic.h"
#include "colorsort/Config.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace ColorSort {

// The controller of the scene "ColorSortGame": builds the level's bottles, turns taps into
// pours, plays the pour sequence and carries out the boosts. All it knows of the host is the
// Config given to LoadGame.
class ColorSortGame : public engine::Component {
public:
    static constexpr const char* kSceneName = "ColorSortGame";
    // Pours one bought undo takes back (the host's offer reads "x5").
    static constexpr int32_t kUndoPours = 5;
    static constexpr int32_t kExtraMoves = 5;
    static constexpr float kRaiseHeight = 0.3f;
    static constexpr float kRaiseTime = 0.1f;

    std::string bottleTemplate;
    engine::Handle<engine::Text> movesLeft;
    engine::Handle<engine::GameObject> addVialButton;
    engine::Handle<engine::Button> settingsButton;
    engine::Handle<engine::GameObject> noMoreMovesRoot;
    // The dead-end panel's own extra-bottle button, hidden with `addVialButton`.
    engine::Handle<engine::GameObject> noMoreMovesVialButton;
    engine::Handle<BottleController> _currentlyPressedBottle;
    std::unique_ptr<ColorSortGameLogic> colorSortLogic;

    // Stores the host's configuration and loads the scene.
    static void LoadGame(Config config);
    // The configuration of the next or current game.
    static Config& config() { return _config; }
    static void ResetForTests() { _config = Config{}; }

    // The scene's start: boosts, settings button, bottles, rules engine, moves display.
    void Awake() override;

    // Button actions.
    void AddMoves();
    void AddVial();
    void AddUndo();
    // The dead-end panel's way out: the game ends as lost.
    void GiveUp();

    void BottlePressed(BottleController& b);
    // Whether the pouring bottle goes to the receiver's left side.
    static bool PourFromLeft(const BottleController& out, const BottleController& in);

    // The level played, false when a bottle could not be set up.
    bool playable() const { return playable_; }
    const std::vector<engine::Handle<BottleController>>& allBottles() const { return bottles_; }

private:
    void AddMovesInternal();
    void AddVialInternal();
    void AddUndoInternal();
    BottleController* MakeBottle(const std::vector<ColorSegmentPtr>& segments, int32_t vialLevel);
    void ShowMoves(int32_t moves, bool punch);
    void ResetBottle();
    void RaiseBottle(BottleController& b);
    void SetSequenceForPouring(BottleController& out, BottleController& in, bool left,
                               const ColorSegment& segment, int32_t fillAmount);
    void FrameCamera();

    static Config _config;

    ColorSortLevel level_;
    bool playable_ = true;
    std::vector<engine::Handle<BottleController>> bottles_;
    // The boost callbacks in force: the host's, or this scene's own where the host left them unset.
    std::function<void()> activateVial_, activateExtraMoves_, activateUndo_;
};

}  // namespace ColorSort
