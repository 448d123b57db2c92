#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "ranking/KArenaData.h"
#include "shell/startup/KScene.h"

class KArenaPins;
class KFogSlider;
class KPlayerAvatar;

// "SceneArena": the arena's own scrolling map with a pin per arena level, the chests on them,
// the heroine on the next level's pin and a HUD with the arena's lives, gold and time left. The
// same scene serves the marble challenge, with its own background, pins and information popup.
class KSceneArena : public KScene {
public:
    static constexpr const char* kSceneName = "SceneArena";
    // The scene, its art, the pins' and chests' templates.
    static void Register();

    // The arena scene's root while the scene exists; empty otherwise.
    static inline engine::Handle<KSceneArena> instance;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The creation sequence, once the builder has wired the scene's parts.
    void Create();

    int32_t levelsCompleted() const;
    int32_t GetNumberOfOpenedTreasureChests() const;
    // Scrolls the arena's background to a pin's x (the background is drawn at 1.85).
    void SnapTo(float x, bool animation = false);
    void EnableAdsButtons();
    // "life" or "gold".
    void PlayFreeAd(const std::string& type);
    // Makes the current special-arena stage's pin usable (or locks the next gate).
    void SetSpecialArenaPin(bool unlock);
    // Scrolls to the last completed pin and plays the heroine's jump to the next one.
    void SpecialArenaLioraJump();

    // Once a second: the refill of the arena's lives and their display.
    void CheckTimeOfLives();
    void RefreshLivesAndGold();

    KArenaData arenaData;
    engine::Handle<engine::RectTransform> backgroundRect;
    engine::Handle<engine::ScrollRect> scrollRect;
    engine::Handle<engine::GameObject> arenaBckg, arenaButtons;
    engine::Handle<KArenaPins> pins;
    // The caged character's animation on the arena's background; none in the challenge.
    engine::Handle<engine::Animator> groundAnimation;
    std::vector<engine::Handle<engine::GameObject>> listOfTCInMap;
    engine::Handle<engine::GameObject> currentLevelButton;
    // The heroine's box (with its KPlayerAvatar).
    engine::Handle<engine::GameObject> playerBox;
    engine::Handle<KPlayerAvatar> playerAvatar;
    engine::Vector2 avatarOffset{0, 0};

    engine::Handle<engine::Text> livesNumber, livesTime, goldCount, arenaTimer, challengeTimer;
    engine::Handle<engine::GameObject> livesInfinity;
    engine::Handle<engine::Image> livesMask;
    engine::Handle<engine::Button> buyLivesButton, buyGoldButton, settingsButton, gotomapbutton, arenaButton,
        marbleChallengeButton;
    engine::Handle<engine::GameObject> freeLifeAdButton, freeGoldAdButton;
    std::vector<engine::Handle<engine::Animator>> hudAnimators;

    // The special arena's fog; hidden in other arenas.
    engine::Handle<KFogSlider> fogSlider;
    // An arena long enough for every gate of the special arena.
    bool IsSpecialArena() const;

    // The chest popup is open: her walk waits for it.
    bool waitForClaimReward = false;

private:
    bool hasArena_ = false;
    void FirstArenaEnter();
    void CheckArenaTC();
    void SetPlayerToCurrentLevel();
    engine::GameObject* Pin(int32_t index) const;
    engine::Vector2 PinPosition(int32_t index) const;
    void PutPlayerOn(int32_t index);
    engine::Routine LivesAndGoldRoutine();
    engine::Routine LivesCheckRoutine();
    engine::Routine ArenaTimerRoutine();
};
