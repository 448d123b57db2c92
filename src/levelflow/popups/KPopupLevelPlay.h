#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "gameplay/LevelType.h"
#include "gameplay/specials/boosters/PreLevelBoosterAddon.h"
#include "map/hud/BoosterRootDifficultyChange.h"
#include "map/hud/ShooterRootDifficultyChange.h"
#include "shell/popups/KPopup.h"
#include "shell/ui/HalloweenGhostsFade.h"

class MinesLuckyStreakPlayRoot;
class ReJCdoubleBoosterCardSkinController;

class PreLevelBoosterButton;
struct PlayButtonPressedMessage;
namespace CustomEventSystem {
struct ShooterSelectedMessage;
struct ColorChaseStreakMessage;
}  // namespace CustomEventSystem

// The popup between choosing a level and playing it: the level's number and type, the pre-level
// boosters and the shooter carousel, and a Play button that starts the level, or asks for lives
// when none is left. Every way out plays an out state whose end runs `bAction`.
class KPopupLevelPlay : public KPopup {
public:
    // The level shown and started; kept from one opening to the next.
    static inline int32_t numberOfLevel = 1;
    // From the moment the popup is active until it is destroyed.
    static inline bool isPopupOnScreen = false;

    static void RegisterTemplate();
    // The template's panel and its widgets under `root` (KPopupLevelPlayTemplate.cpp).
    static void BuildTemplate(engine::GameObject& root);
    // "0" below zero, "m:ss" up to ten minutes, "mm:ss" above.
    static std::string FloatSecondsToTimeFormat(float seconds);
    // How Play starts a level when the game gives one (it checks that the level can be played
    // first); else the level scene is loaded for it directly.
    static inline std::function<void(int32_t)> startLevel;

    // The popup for the level the player should play next: a master level once every level is
    // scored, else the next one of the main map. `showNext` opens it ahead of waiting popups.
    static void OpenWithNextPlayableLevel(bool showNext);

    // Parameters: [0] the level (clamped to 1 .. the number of levels), [1] retry, [2] master.
    void OnShow(const Parameters& params) override;
    void Hide() override { ClosePopup(); }
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // The end of an out state: runs what the leaving path chose.
    void OnEndAnimation() override;
    void OnDestroy() override { isPopupOnScreen = false; }

    // Play: without lives the more-lives popup with the level (this one stays), else the level.
    void PlayButtonAction();
    // Starts the level shown.
    void BtnGoToGameScene();
    void ClosePopup();
    // Back to where levels are chosen, from a popup opened over a level.
    void LoadMap();
    // The type's picture and description.
    void LevelTypeInfo(LevelType type);
    // The entrance or exit state for the level shown: special and master, hard, or normal.
    std::string EntranceState() const;
    std::string ExitState() const;

    // The first pre-level booster of a kind is free on the level where that kind unlocks: a gift
    // and its booster information, once.
    void CheckPrelevels();
    // The chakra-charge advertisement offer for the level shown; a premium shooter hides it.
    void CheckChakraAd(bool premium);
    // The chakra advertisement was watched: the level starts with a full chakra meter.
    void ChakraAdCallback();
    // The pre-level boosters' information, over this popup.
    void PreLevelBoostersInfo();
    // "In" or "Out" to the Halloween ghosts, when they are there.
    void FadeGhosts(const std::string& inOut);

    engine::Handle<engine::Button> okPopupButton;
    engine::Handle<engine::Text> levelNum;
    engine::Handle<engine::Text> okButtonText;
    engine::Handle<engine::Text> descriptionText;
    engine::Handle<engine::Animator> popUpAnimator;
    engine::Handle<engine::Image> levelTypeImage;
    // Indexed by LevelType.
    std::array<engine::SpritePtr, 5> levelTypeSprites;
    engine::Handle<PreLevelBoosterAddon> prelevelBoosters;
    // The booster and shooter panels, in the hard look for a hard level.
    engine::Handle<BoosterRootDifficultyChange> boosterRoot;
    engine::Handle<ShooterRootDifficultyChange> shooterRoot;
    // The chakra-charge advertisement: its button, the offer and its charged and ready marks.
    engine::Handle<engine::Button> chakraAdButton;
    engine::Handle<engine::GameObject> chakraAdRoot;
    engine::Handle<engine::GameObject> chakraChargedIndicator;
    engine::Handle<engine::GameObject> chakraAdReadyIndicator;
    bool isHardLvl = false;
    bool _masterLevel = false;
    // What runs when the current out state ends.
    std::function<void()> bAction;

    // ---- The template's panels (KPopupLevelPlayTemplate.cpp) ----
    // The four buttons' listeners; the connect button follows the sign-in once a second.
    void SetButtons();
    // The play button's caption: "retry" after a lost level, else "play".
    void SetPlayCaption(bool retry);
    // The panels that follow the level shown: its stars, its time on a timed level, the master
    // objects, the hard look of the frame, the lucky-streak panel and the double-booster card.
    void ShowLevelPanels();
    // The colour chase's win streak: the badge for 2 and more.
    void ShowColorChaseMultiplier(int32_t winStreak);

    engine::Handle<engine::Button> fbConnectButton;
    engine::Handle<engine::Button> masterLevelInfoButton;
    // Opens the pre-level boosters' information.
    engine::Handle<engine::Button> preLevelBoostersInfoButton;
    engine::Handle<engine::GameObject> masterLevelFrame;
    engine::Handle<engine::GameObject> masterLevelInfoAddOn;
    // The stars stored for the level, left to right.
    std::array<engine::Handle<engine::Image>, 3> levelStars;
    engine::SpritePtr starFull, starEmpty;
    // The time of a timed level.
    engine::Handle<engine::Text> timeText;
    // The frame's image, in the hard look on a hard level.
    engine::Handle<engine::Image> frameImage;
    engine::Handle<engine::Image> colorChaseMultiplier;
    // For win streaks of 2, 3, ...
    std::vector<engine::SpritePtr> multiplierIcons;
    // Only while the Halloween skin is on.
    engine::Handle<HalloweenGhostsFade> ghostsFader;
    engine::Handle<MinesLuckyStreakPlayRoot> minesLuckyStreakRoot;
    engine::Handle<ReJCdoubleBoosterCardSkinController> reJcDoubleBoosterCard;
    bool fbLoggedIn = false;

private:
    // Plays the exit state; its end runs `action`.
    void PlayOut(std::function<void()> action);
    void RemoveSelf();
    engine::Routine DelayedGift(std::string tutorialName, PreLevelBoosterType type,
                                engine::Handle<PreLevelBoosterButton> button);
    void OnPlayButtonPressed(const PlayButtonPressedMessage&);
    void OnShooterSelected(const CustomEventSystem::ShooterSelectedMessage& message);
    void OnColorChaseStreak(const CustomEventSystem::ColorChaseStreakMessage& message);
    bool leaving_ = false;
    engine::RoutineHandle connectCheck_;
};
